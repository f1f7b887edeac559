// The setup supporter on a host window of its own: what its build makes of the product's names
// and of a card-text provider, the installed-cards window filled through the driver library
// (slow, hung or answering late included), the help window's scaling, the tour's start, and the
// timer that opens the help.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver/LLMVWDMTesting.h"
#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/RichEdit.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/supporter/SupportForms.h"
#include "tests/NamedRows.h"
#include "tests/driver/FakeDrivers.h"

namespace {

// A board program's main window in miniature: a File menu and a supporter whose card texts come
// from a list, with every request recorded.
class TSupportedForm : public TForm {
    CLASS_NAME(TSupportedForm)
public:
    explicit TSupportedForm(TComponent* AOwner) : TForm(AOwner) {}
    // HostLayout names this method and the fields below as text, so an entry missing here could
    // not be joined when the layout is read.
    std::vector<TMethodEntry> PublishedMethods() override { return {Method("CardText", this, &TSupportedForm::CardText)}; }
    std::vector<TFieldEntry> PublishedFields() override
    {
        return {Field("MainMenu1", MainMenu1), Field("File1", File1), Field("Sup", Sup)};
    }

    // The request is recorded before the lookup, so indexes beyond the list show up in Requests
    // too. For those the answer is an empty string, which the supporter treats as a card with
    // nothing to say.
    std::string CardText(TObject*, std::int32_t CardIndex)
    {
        Requests.push_back(CardIndex);
        return std::size_t(CardIndex) < Cards.size() ? Cards[std::size_t(CardIndex)] : std::string();
    }

    // These three are filled by ReadLayout from the names in the layout. The components belong to
    // the form and go with it, so the tests do not delete them, except for the one that removes
    // Sup on purpose.
    TMainMenu* MainMenu1{nullptr};
    TMenuItem* File1{nullptr};
    TSetupSupporter* Sup{nullptr};
    std::vector<std::string> Cards;
    std::vector<std::int32_t> Requests;
};

// The File menu starts with one item, Exit, so a count of 2 after the build means that the cards
// entry was added. Both card names are given but no choice between them, so KT-VARNE stands until
// a test calls SetUseCardNameB.
const char* const HostLayout = R"(
object Host: TSupportedForm
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
      end
    end
  end
  object Sup: TSetupSupporter
    CompanyName = 'Marvost'
    CardNameA = 'KT-VARNE'
    CardNameB = 'KT-HOLTE'
    OnGetCardString = CardText
  end
end
)";

class SetupSupporterTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterComponentClass<TSetupSupporter>();
        RegisterComponentClass<TSupportedForm>();
        Host = new TSupportedForm(nullptr);
        // The component classes have to be registered before this call, because the reader creates
        // the objects from the class names in the text.
        ReadLayout(Host, HostLayout, "host");
        Application->SetMainForm(Host);
        Host->Show();
        LLMVWDM::ResetDriverBinding();
    }
    void TearDown() override
    {
        // A query still binding would race with the reset below.
        if (Host != nullptr && Host->Sup != nullptr && Host->Sup->CardQuery() != nullptr) {
            // EXPECT and not ASSERT: a failed ASSERT would leave TearDown at once, and the host
            // would stay alive and be the application's main form in the next test.
            EXPECT_TRUE(Host->Sup->CardQuery()->WaitAnswered(std::chrono::seconds(10)));
        }
        Application->SetMainForm(nullptr);
        delete Host;
        LLMVWDM::ResetDriverBinding();
    }

    // The first idle moment, as the host's creation handler would have hooked it.
    void Build()
    {
        // The build hangs on the idle event and not on the creation of the supporter, so a test
        // can still change names, events and the timeout between SetUp and this call.
        Application->OnIdle = TIdleEvent(Host->Sup, &TSetupSupporter::AppIdle);
        Driver.RunIdle();
    }
    // The build, then the tick that takes the driver library's answer (and opens the help).
    void BuildAndAnswer()
    {
        Build();
        ASSERT_NE(Host->Sup->CardQuery(), nullptr);
        // Waiting comes first because the tick only picks up an answer that is already there; a
        // tick run too early would leave the window in its waiting state.
        ASSERT_TRUE(Host->Sup->CardQuery()->WaitAnswered(std::chrono::seconds(10)));
        Driver.ElapseTimers();
    }
    // Usable only after a build with a card-text provider, since PCIForm stays null without one.
    // HeaderLabel in the next helper likewise needs a build, but no provider.
    std::vector<std::string> CardLines() { return Host->Sup->PCIForm->PCIMemo->Lines()->Lines(); }
    std::string Header() { return Host->Sup->HeaderLabel->Caption(); }

    TTestDriver Driver;
    TSupportedForm* Host{nullptr};
};

}  // namespace

TEST_F(SetupSupporterTest, DefaultsAreTheClassesOwn)
{
    // This one is made without a layout, so it shows the bare defaults; the fixture's own
    // supporter already has its names and its provider set.
    TSetupSupporter Plain(nullptr);
    EXPECT_EQ(Plain.CompanyName(), "");
    EXPECT_FALSE(Plain.UseCardNameB());
    EXPECT_FALSE(Plain.MultiPort());
    EXPECT_EQ(Plain.Channels(), 8);
    EXPECT_TRUE(Plain.ChangeButtons());
    EXPECT_TRUE(Plain.bSeries());
    EXPECT_FALSE(Plain.OnGetCardString.Assigned());
    EXPECT_EQ(Plain.HelpForm, nullptr);
    EXPECT_EQ(Plain.DriverTimeout(), std::chrono::seconds(3));
    EXPECT_EQ(Plain.CardQuery(), nullptr);
}

TEST_F(SetupSupporterTest, WithoutAProviderNoCardsWindowEntryOrSentence)
{
    // The event has to be cleared before the build, which looks at it to decide on the cards
    // window, the menu entry and the sentence in the help.
    Host->Sup->OnGetCardString.Clear();
    Build();
    EXPECT_EQ(Host->Sup->PCIForm, nullptr);
    EXPECT_EQ(Host->File1->Count(), 1);
    // With no provider there is no count to wait for, so the title stands right after the build,
    // without a tick.
    EXPECT_EQ(Header(), "KT-VARNE Series Settings Program");
    EXPECT_EQ(Host->Sup->HelpForm->HelpRich->Text().find("Cards Installed"), std::string::npos);
}

TEST_F(SetupSupporterTest, ProviderAddsTheFileEntryAndTheCardsWindowAtOnce)
{
    Build();
    TPCIForm* Cards = Host->Sup->PCIForm;
    ASSERT_NE(Cards, nullptr);
    EXPECT_TRUE(Cards->Visible()) << "shown at the build";
    EXPECT_EQ(Cards->Caption(), "KT-VARNE Cards installed");
    ASSERT_EQ(Host->File1->Count(), 2);
    // The new entry goes in above Exit, at index 0.
    TMenuItem* Entry = Host->File1->Items(0);
    EXPECT_EQ(Entry->Name(), "DisplayPCI");
    EXPECT_EQ(Entry->Caption(), "Display KT-VARNE Cards Installed");
    EXPECT_NE(Host->Sup->HelpForm->HelpRich->Text().find(
                  "To see a list of KT-VARNE cards installed, click \"Display KT-VARNE Cards Installed\" under the File menu."),
              std::string::npos);
    // Close hides it; the entry shows it again unchanged.
    // The help window opens at the tick and would lie above; it goes first.
    Driver.ElapseTimers();
    Host->Sup->HelpForm->Hide();
    // The place is kept from before the close, to show that the entry brings back the same window
    // where it was and does not lay out a new one.
    const TRect Place = Cards->BoundsRect();
    Driver.ClickControl(Cards->CloseButton);
    EXPECT_FALSE(Cards->Visible());
    // Closing the cards window must hide only that window; the main window stays.
    EXPECT_TRUE(Host->Visible());
    Entry->Click();
    EXPECT_TRUE(Cards->Visible());
    EXPECT_EQ(Cards->BoundsRect(), Place);
}

// What the cards window and the header say for the count the driver reports and the texts the
// provider gives.
struct TCardsCase : TNamedRow {
    const char* Count;  // the fake library's answer; nullptr: no library at all
    std::vector<std::string> Texts;
    bool bSeries;
    std::vector<std::string> Lines;
    const char* Header;
    // The indexes the provider must be asked for, in order. An empty list means that it must not
    // be asked at all.
    std::vector<std::int32_t> Requests;
};

// Card indexes 0 to Count - 1.
std::vector<std::int32_t> FirstIndexes(std::int32_t Count)
{
    std::vector<std::int32_t> Result(std::size_t(Count), 0);
    for (std::int32_t Index = 0; Index < Count; ++Index)
        Result[std::size_t(Index)] = Index;
    return Result;
}

// A count of zero or less asks for no text. Otherwise each card is asked for, and an empty text
// gives no line: of three cards with the second empty, 0, 1 and 2 are requested and two lines
// appear. If no line is left, the result is the same as for no card. The absurd count is cut to
// MaxCards, so the requests stop there, although only the first two texts exist. Without the
// series flag the title loses the word Card as well as Series.
const TCardsCase CardsCases[] = {
    {"none installed", "0", {}, true, {"No Card Found"}, "No KT-VARNE Series Card Found", {}},
    {"none installed, no series", "0", {}, false, {"No Card Found"}, "No KT-VARNE Found", {}},
    {"negative count", "-3", {}, true, {"No Card Found"}, "No KT-VARNE Series Card Found", {}},
    {"three, the second empty", "3", {"Card 0 at 300", "", "Card 2 at 310"}, true, {"Card 0 at 300", "Card 2 at 310"},
     "KT-VARNE Series Settings Program", {0, 1, 2}},
    {"two with nothing to say", "2", {"", ""}, true, {"No Card Found"}, "No KT-VARNE Series Card Found", {0, 1}},
    {"most negative count", "-2147483648", {}, true, {"No Card Found"}, "No KT-VARNE Series Card Found", {}},
    {"absurd count", "2147483647", {"Card 0 at 300", "Card 1 at 320"}, true, {"Card 0 at 300", "Card 1 at 320"},
     "KT-VARNE Series Settings Program", FirstIndexes(TSetupSupporter::MaxCards)},
    {"no driver library", nullptr, {"never asked"}, true, {"No Card Found"}, "No KT-VARNE Series Card Found", {}},
};

class SupporterCardsTest : public SetupSupporterTest, public testing::WithParamInterface<TCardsCase> {};

TEST_P(SupporterCardsTest, ListsTheCardsOrSaysNoneWasFound)
{
    const TCardsCase& Case = GetParam();
    TFakeCardCount Count(Case.Count);
    TTrustedDirectory Library(Case.Count != nullptr ? FullDriverDirectory : std::string());
    // The texts and the series flag are set before the build, because BuildAndAnswer already runs
    // the tick that asks the provider and writes the title.
    Host->Cards = Case.Texts;
    Host->Sup->SetbSeries(Case.bSeries);
    BuildAndAnswer();
    EXPECT_EQ(CardLines(), Case.Lines);
    EXPECT_EQ(Header(), Case.Header);
    EXPECT_EQ(Host->Requests, Case.Requests);
    // A missing library or a senseless count is told in the cards window and the title only, never
    // by a message box.
    EXPECT_TRUE(Driver.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, SupporterCardsTest, testing::ValuesIn(CardsCases), RowName);

// Were the variable's address taken for the function, asking for the count would jump into data.
TEST_F(SetupSupporterTest, ALibraryWhoseGetNumCardsIsAVariableFindsNoCard)
{
    TTrustedDirectory Library(DataExportDriverDirectory);
    Host->Cards = {"never asked"};
    BuildAndAnswer();
    EXPECT_EQ(CardLines(), std::vector<std::string>{"No Card Found"});
    // The provider is asked only for cards that were counted, so an unusable export must lead to
    // no request.
    EXPECT_TRUE(Host->Requests.empty());
    EXPECT_TRUE(Driver.MessageBoxes().empty());
}

// A count that takes long holds up nothing: the build ends, and the help opens at its tick while
// the cards window and the title wait. Past the driver timeout the window says the library has
// not answered, under the title of no card found; the answer, whenever it comes, fills both.
struct TSlowCountCase : TNamedRow {
    std::chrono::milliseconds Timeout;
    std::vector<std::string> LinesWhileWaiting;
    const char* HeaderWhileWaiting;
};

// The two timeouts make the cases independent of the machine's speed: an hour cannot run out
// during the test, and zero has run out by the first tick. The waiting text names the timeout
// itself, hence "0 seconds". Before the timeout the title is still empty, because it is not yet
// known which of the two titles applies.
const TSlowCountCase SlowCountCases[] = {
    {"answers within the timeout", std::chrono::hours(1), {"Asking the driver library which cards are installed..."},
     ""},
    {"answers after the timeout", std::chrono::milliseconds(0),
     {"The driver library has not answered for 0 seconds."}, "No KT-VARNE Series Card Found"},
};

class SlowCountTest : public SetupSupporterTest, public testing::WithParamInterface<TSlowCountCase> {};

TEST_P(SlowCountTest, HoldsUpNothingAndTheAnswerFillsTheWindowWhenItComes)
{
    const TSlowCountCase& Case = GetParam();
    // The library is held before the build, so the query that the build starts cannot be answered
    // before LetGo.
    THeldDriver Held;
    Host->Cards = {"Card 0 at 300", "Card 1 at 320"};
    Host->Sup->SetDriverTimeout(Case.Timeout);
    Build();
    ASSERT_NE(Host->Sup->PCIForm, nullptr);
    EXPECT_TRUE(Host->Sup->PCIForm->Visible());
    // The second tick shows that waiting is a steady state: the help stays open, the lines are not
    // added twice, and the provider is still not asked.
    for (int Tick = 0; Tick < 2; ++Tick) {
        SCOPED_TRACE(Tick);
        Driver.ElapseTimers();
        EXPECT_TRUE(Host->Sup->HelpForm->Visible()) << "the ticks go on";
        EXPECT_EQ(CardLines(), Case.LinesWhileWaiting);
        EXPECT_EQ(Header(), Case.HeaderWhileWaiting);
        EXPECT_TRUE(Host->Requests.empty());
    }

    Held.LetGo();
    ASSERT_TRUE(Host->Sup->CardQuery()->WaitAnswered(std::chrono::seconds(10)));
    // In the late case this tick has to replace both the message about the timeout and the title
    // of no card found, which shows that a timeout does not give up the query.
    Driver.ElapseTimers();
    EXPECT_EQ(CardLines(), (std::vector<std::string>{"Card 0 at 300", "Card 1 at 320"}));
    EXPECT_EQ(Header(), "KT-VARNE Series Settings Program");
    EXPECT_EQ(Host->Requests, (std::vector<std::int32_t>{0, 1}));
    // Card indexes start at 0 and the held library counts two cards, so index 1 is the last with a
    // base and index 2 has none.
    EXPECT_EQ(Host->Sup->CardBase(1), 0x320u) << "the held fake's second card";
    EXPECT_EQ(Host->Sup->CardBase(2), std::nullopt) << "a card not counted";
}

INSTANTIATE_TEST_SUITE_P(Driver, SlowCountTest, testing::ValuesIn(SlowCountCases), RowName);

// The program's end destroys the main window and the supporter with it: a count that does not
// return must not hold that up.
TEST_F(SetupSupporterTest, TheWindowGoesAtOnceWhileTheCountHangs)
{
    THeldDriver Held;
    Build();
    Driver.ElapseTimers();
    // Makes sure that the count is really still open; with an answer already there, the quick end
    // below would prove nothing.
    ASSERT_FALSE(Host->Sup->CardQuery()->Answer().has_value());
    const auto Before = std::chrono::steady_clock::now();
    Application->SetMainForm(nullptr);
    delete Host;
    // TearDown checks for this null, so it neither waits for the query nor deletes the host a
    // second time.
    Host = nullptr;
    // The held count returns only after a minute unless let go, and it is let go only after.
    EXPECT_LT(std::chrono::steady_clock::now() - Before, std::chrono::seconds(30));
}

TEST_F(SetupSupporterTest, CardNameBStandsEverywhereWhenChosen)
{
    TFakeCardCount Count("1");
    TTrustedDirectory Library(FullDriverDirectory);
    Host->Cards = {"Card 0"};
    // Chosen before the build, which writes the name into the title, the window caption, the menu
    // entry and the help text.
    Host->Sup->SetUseCardNameB(true);
    BuildAndAnswer();
    EXPECT_EQ(Header(), "KT-HOLTE Series Settings Program");
    EXPECT_EQ(Host->Sup->PCIForm->Caption(), "KT-HOLTE Cards installed");
    EXPECT_EQ(Host->File1->Items(0)->Caption(), "Display KT-HOLTE Cards Installed");
    const std::string Help = Host->Sup->HelpForm->HelpRich->Text();
    EXPECT_NE(Help.find("Marvost KT-HOLTE Series Settings Program"), std::string::npos);
    EXPECT_NE(Help.find("list of KT-HOLTE cards"), std::string::npos);
    // The other name must not be left anywhere in the help, so a single sentence still built from
    // CardNameA would fail here.
    EXPECT_EQ(Help.find("KT-VARNE"), std::string::npos);
}

TEST_F(SetupSupporterTest, WithoutAFileMenuTheCardsWindowIsStillBuilt)
{
    // The entry's place is found by the caption, not by the component's name: the item is still
    // called File1, and yet it is passed over.
    Host->File1->SetCaption("&Datei");
    Build();
    EXPECT_EQ(Host->File1->Count(), 1) << "no entry where no item is captioned exactly &File";
    ASSERT_NE(Host->Sup->PCIForm, nullptr);
    EXPECT_TRUE(Host->Sup->PCIForm->Visible());
}

TEST_F(SetupSupporterTest, HelpOpensAtTheFirstTickAndNotBefore)
{
    Build();
    THelpForm* Help = Host->Sup->HelpForm;
    EXPECT_FALSE(Help->Visible());
    // The same timer serves the help and the driver's answer, but the help does not depend on the
    // answer: it opens here without any wait for the query.
    Driver.ElapseTimers();
    EXPECT_TRUE(Help->Visible());
    EXPECT_EQ(Help->Position(), poMainFormCenter);
    EXPECT_EQ(Help->FormStyle(), fsStayOnTop);
}

TEST_F(SetupSupporterTest, RefusedTimerIsReportedAndTheHelpWaitsForTheMenu)
{
    // Refused before the build, because that is where the supporter asks for its timer.
    Driver.RefuseTimers(true);
    Build();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, "Not enough timers available");
    Driver.ClearMessageBoxes();
    // Timers are allowed again before the tick, so the help staying closed shows that the
    // supporter does not ask a second time.
    Driver.RefuseTimers(false);
    Driver.ElapseTimers();
    EXPECT_FALSE(Host->Sup->HelpForm->Visible()) << "the help does not open by itself";
    EXPECT_FALSE(Application->OnIdle.Assigned()) << "the build is not tried again";
}

TEST_F(SetupSupporterTest, HelpWindowLayoutFollowsItsText)
{
    Build();
    THelpForm* Help = Host->Sup->HelpForm;
    EXPECT_EQ(Help->HelpLabel->Caption(), "How to use this program");
    EXPECT_EQ(Help->HelpLabel->Top(), 0);
    EXPECT_EQ(Help->HelpLabel->Width(), Help->ClientWidth());
    EXPECT_EQ(Help->HelpRich->Left(), 0);
    EXPECT_EQ(Help->HelpRich->Width(), Help->ClientWidth()) << "the text box spans the window";
    EXPECT_TRUE(Help->StartButton->Default());
    EXPECT_TRUE(Help->StartButton->Cancel());
    EXPECT_EQ(Help->StartButton->TabOrder(), 0);
    // One pixel of tolerance, since both halves are integer divisions and an odd width loses half
    // a pixel.
    const int Centre = Help->StartButton->Left() + Help->StartButton->Width() / 2;
    EXPECT_NEAR(Centre, Help->ClientWidth() / 2, 1);
    // Grown by the user, the text box grows with the window and Start stays centred below it.
    const int BelowStart = Help->ClientHeight() - Help->StartButton->Top();
    Driver.ResizeWindow(Help, Help->ClientWidth() + 100, Help->ClientHeight() + 60);
    EXPECT_EQ(Help->HelpRich->Width(), Help->ClientWidth());
    EXPECT_EQ(Help->ClientHeight() - Help->StartButton->Top(), BelowStart);
    EXPECT_NEAR(Help->StartButton->Left() + Help->StartButton->Width() / 2, Help->ClientWidth() / 2, 1);
}

struct TScaleCase {
    const char* Name;
    int Width, Height;
    double Factor;
};

const TScaleCase ScaleCases[] = {
    {"800 x 600: the size as built", 800, 600, 1.0},
    {"1024 x 768: the width ratio is smaller", 1024, 768, 1.28},
    {"640 x 480: never shrinks", 640, 480, 1.0},
    {"1280 x 1024", 1280, 1024, 1.6},
    {"a wide screen: the height ratio is smaller", 1920, 900, 2.0},
};

TEST(HelpScale, SmallerRatioNeverBelowOne)
{
    for (const TScaleCase& Case : ScaleCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_DOUBLE_EQ(HelpScaleFactor(Case.Width, Case.Height), Case.Factor);
    }
}

// A board picture of a class derived from the platform's own still counts for the tour.
class TFramedBoardImage : public TBoardImage {
    CLASS_NAME(TFramedBoardImage)
public:
    using TBoardImage::TBoardImage;
    // The message is counted and still passed on, so the picture behaves as its base class does.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_STARTTOUR)
            ++Tours;
        TBoardImage::WndProc(Message);
    }
    int Tours{0};
};

TEST_F(SetupSupporterTest, StartHidesTheHelpAndSendsTheTourToTheFirstBoardPicture)
{
    Build();
    THelpForm* Help = Host->Sup->HelpForm;
    // The help opens only at this tick, and Start cannot be clicked in a hidden window.
    Driver.ElapseTimers();
    Driver.ClickControl(Help->StartButton);
    EXPECT_FALSE(Help->Visible()) << "without a board picture Start only hides the help";

    // Both pictures belong to the host and sit directly on it; the order in which they are created
    // makes this one the first.
    auto* First = new TFramedBoardImage(Host);
    First->SetParent(Host);
    auto* Second = new TFramedBoardImage(Host);
    Second->SetParent(Host);
    // Shown by hand, since the timer opens the help by itself only once.
    Help->Show();
    Driver.ClickControl(Help->StartButton);
    EXPECT_FALSE(Help->Visible());
    EXPECT_EQ(First->Tours, 1);
    EXPECT_EQ(Second->Tours, 0) << "only the first picture starts a tour";
}

TEST_F(SetupSupporterTest, DesignModeBuildsNothing)
{
    // The idle handler is still hooked and run by Build, so it is the handler itself that has to
    // notice design mode and leave without creating anything.
    Host->Sup->SetDesigning(true);
    Build();
    EXPECT_EQ(Host->Sup->HeaderLabel, nullptr);
    EXPECT_EQ(Host->Sup->HelpForm, nullptr);
}

TEST_F(SetupSupporterTest, ANameAlreadyTakenStopsTheBuildWithAnError)
{
    // Two components of one owner cannot share a name, so a label called HelpForm on the host
    // makes the build fail when it names its help window.
    auto* Taken = new TLabel(Host);
    Taken->SetName("HelpForm");
    Build();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u) << "the error reaches the application's handler";
    Driver.ClearMessageBoxes();
    // The field stays null after the failure, so no pointer to a half-built window is left for
    // later ticks.
    EXPECT_EQ(Host->Sup->HelpForm, nullptr);
    EXPECT_FALSE(Application->OnIdle.Assigned()) << "not tried again";
}

TEST_F(SetupSupporterTest, AGoneSupporterLeavesNoIdleHandlerBehind)
{
    // Hooked but not run: the supporter is deleted while the application still holds a handler
    // bound to it.
    Application->OnIdle = TIdleEvent(Host->Sup, &TSetupSupporter::AppIdle);
    delete Host->Sup;
    // TearDown looks at Sup before it touches the query, so the pointer must not outlive the
    // object.
    Host->Sup = nullptr;
    EXPECT_FALSE(Application->OnIdle.Assigned());
    // If the handler were still hooked, this idle moment would call into the deleted supporter.
    Driver.RunIdle();
}

TEST_F(SetupSupporterTest, ATickThatOpensTheHelpMakesNoCalibrationPass)
{
    int Passes = 0;
    Host->Sup->SetChannels(1);
    // The event at the start of a pass serves as the counter; the next handler only supplies a
    // good reading for the single channel.
    Host->Sup->SetOnBeginCalib(TNotifyEvent::FromCallable([&Passes](TObject*) { ++Passes; }));
    Host->Sup->OnGetCalibString = TCalibEvent::FromCallable([](TObject*, std::uint8_t, bool& ItsAllBad) {
        ItsAllBad = false;
        return std::string("good");
    });
    Build();
    Host->Sup->StartCalibration();
    // Calibration is already on, but this tick is used up by opening the help, so no pass begins.
    // The one after it makes exactly one pass.
    Driver.ElapseTimers();
    EXPECT_TRUE(Host->Sup->HelpForm->Visible());
    EXPECT_EQ(Passes, 0);
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 1) << "the passes follow from the next tick";
    // The handler holds a reference to the local Passes, while the host lives on until TearDown;
    // calibration is switched off so that no later tick counts into a variable that is gone.
    Host->Sup->SetCalibrating(false);
}
