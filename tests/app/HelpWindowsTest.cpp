// The program's setup supporter at work: the header and the windows built at the first idle
// moment, the help window opened by the timer, the guided tour from its Start button, and the
// Help commands that show the windows again.
#include <gtest/gtest.h>

#include "tests/NamedRows.h"
#include "tests/app/RunningProgram.h"

#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/RichEdit.h"
#include "setupctrls/supporter/SupportForms.h"

namespace {

constexpr int KeyReturn = 0x01000004;
constexpr int KeyEscape = 0x01000000;

// The program as its entry runs it: the main window is the application's, and its supporter
// has not yet met an idle moment.
class HelpWindowsTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        Application->SetMainForm(Form);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        RunningProgram::TearDown();
    }

    // The first idle moment and the timer tick after it.
    void StartUp()
    {
        Driver.RunIdle();
        Driver.ElapseTimers();
    }

    TSetupSupporter* Supporter() { return Form->SetSup; }
    THelpForm* Help() { return Supporter()->HelpForm; }

    int VisibleWindowsCaptioned(const std::string& Caption)
    {
        int Count = 0;
        for (int Index = 0; Index < Screen->FormCount(); ++Index)
            Count += Screen->Forms(Index)->Visible() && Screen->Forms(Index)->Caption() == Caption;
        return Count;
    }
};

}  // namespace

TEST_F(HelpWindowsTest, BeforeTheFirstIdleMomentNothingIsBuilt)
{
    EXPECT_TRUE(Application->OnIdle.Assigned()) << "the window's creation hooks the supporter";
    EXPECT_EQ(Supporter()->HeaderLabel, nullptr);
    EXPECT_EQ(Help(), nullptr);
    EXPECT_EQ(Supporter()->TechForm, nullptr);
    // A Help command chosen this early does nothing and does not fail.
    Form->Howtousethisprogram1->Click();
    Form->TechnicalSupport1->Click();
    EXPECT_EQ(Help(), nullptr);
}

TEST_F(HelpWindowsTest, FirstIdleMomentBuildsTheHeaderAndWindowsOnce)
{
    Driver.RunIdle();
    EXPECT_FALSE(Application->OnIdle.Assigned()) << "the idle handler removes itself";
    TLabel* Header = Supporter()->HeaderLabel;
    ASSERT_NE(Header, nullptr);
    EXPECT_EQ(Header->Caption(), "KT-VARNE Series Settings Program");
    EXPECT_EQ(Header->Parent(), Form);
    EXPECT_EQ(Header->Owner(), Form);
    EXPECT_EQ(Header->Top(), 0);
    EXPECT_EQ(Header->Width(), Form->ClientWidth());
    EXPECT_EQ(Header->Font()->Name(), "Tahoma");
    EXPECT_EQ(Header->Font()->Size(), 18);
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(Help()->Owner(), Form);
    EXPECT_EQ(Supporter()->TechForm->Owner(), Form);
    EXPECT_EQ(Supporter()->PCIForm, nullptr) << "this program lists no cards";
    EXPECT_EQ(Form->File1->Count(), 5) << "the File menu holds only the sheet's and the plan's commands and Exit";
    EXPECT_FALSE(Help()->Visible()) << "the help waits for the timer";

    const int Components = Form->ComponentCount();
    Driver.RunIdle();
    EXPECT_EQ(Form->ComponentCount(), Components) << "later idle moments build nothing";
}

TEST_F(HelpWindowsTest, TimerOpensTheHelpCentredOnTheMainWindow)
{
    StartUp();
    ASSERT_TRUE(Help()->Visible());
    EXPECT_EQ(Help()->Caption(), "Instructions for Settings utility");
    EXPECT_EQ(Help()->FormStyle(), fsStayOnTop);
    EXPECT_NEAR(Help()->Left() + Help()->Width() / 2, Form->Left() + Form->Width() / 2, 1);
    EXPECT_NEAR(Help()->Top() + Help()->Height() / 2, Form->Top() + Form->Height() / 2, 1);
    Help()->Hide();
    Driver.ElapseTimers();
    EXPECT_FALSE(Help()->Visible()) << "the timer stopped after opening the help once";
}

// On a screen whose usable area is narrower and lower than the window the help was built as,
// the help opens as large as that area and wholly on it, its Start button in sight.
TEST_F(HelpWindowsTest, HelpFitsASmallScreen)
{
    const TRect Area = Bounds(Form->Left() + 40, Form->Top() + 20, 300, 120);
    Driver.SetWorkAreas({Area});
    StartUp();
    ASSERT_TRUE(Help()->Visible());
    const TRect Frame = Help()->BoundsRect();
    EXPECT_EQ(Area.Intersect(Frame), Frame);
    EXPECT_EQ(Frame.Width(), Area.Width());
    EXPECT_EQ(Frame.Height(), Area.Height());
    EXPECT_TRUE(TTestDriver::OnScreen(Help()->StartButton));
    const TRect Start = Help()->StartButton->BoundsRect();
    EXPECT_LE(Start.Bottom, Help()->ClientHeight());
    EXPECT_LE(Start.Right, Help()->ClientWidth());
}

// The main window on a 1280 x 1024 screen beside a larger primary one: the help grows for the
// screen it opens on, by 1.6 from the 305 pixels of its text box, and not for the primary one.
TEST_F(HelpWindowsTest, HelpGrowsForTheScreenOfTheMainWindow)
{
    const TRect Beside = Bounds(Form->Left() - 100, Form->Top() - 100, 1280, 1024);
    Driver.SetWorkAreas({Bounds(Beside.Left - 2560, Beside.Top, 2560, 2048), Beside});
    StartUp();
    ASSERT_TRUE(Help()->Visible());
    EXPECT_EQ(Help()->ClientWidth(), 488);
    const TRect Frame = Help()->BoundsRect();
    EXPECT_EQ(Beside.Intersect(Frame), Frame) << "on the main window's screen";
}

TEST_F(HelpWindowsTest, HelpTextOpensWithTheBoldProductTitle)
{
    StartUp();
    const TRichDocument Shown = Help()->HelpRich->ShownDocument();
    ASSERT_FALSE(Shown.Paragraphs.empty());
    ASSERT_FALSE(Shown.Paragraphs[0].Runs.empty());
    const TRichRun& Title = Shown.Paragraphs[0].Runs[0];
    EXPECT_EQ(Title.Text, "Marvost KT-VARNE Series Settings Program");
    EXPECT_TRUE(Title.Format.Bold);
    const std::string Text = Help()->HelpRich->Text();
    EXPECT_EQ(Text.find("Note:"), std::string::npos);
    EXPECT_EQ(Text.find("Cards Installed"), std::string::npos);
}

// A screen reader announces the help text under its window's caption, as it announces each
// popup's text box under the popup's title.
TEST_F(HelpWindowsTest, AScreenReaderNamesTheHelpTextAfterItsWindow)
{
    StartUp();
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(AccessibleView(Help()->HelpRich).Name, "Instructions for Settings utility");
}

// Start, Enter and Esc all hide the help and pin the base-address popup, the tour's first stop.
struct TStartCase : TNamedRow {
    int Key;  // 0: click the button
};

class HelpStartTest : public HelpWindowsTest, public testing::WithParamInterface<TStartCase> {};

TEST_P(HelpStartTest, HidesTheHelpAndPinsTheFirstPopup)
{
    StartUp();
    ASSERT_TRUE(Help()->Visible());
    if (GetParam().Key == 0) {
        Driver.ClickControl(Help()->StartButton);
    } else {
        Help()->FocusControl(Help()->StartButton);
        Driver.PressKey(GetParam().Key);
    }
    EXPECT_FALSE(Help()->Visible());
    TPopupForm* Popup = PopupOf(Form->BaseHighlight);
    ASSERT_NE(Popup, nullptr);
    EXPECT_TRUE(Popup->Visible());
    EXPECT_TRUE(Form->BaseHighlight->Pinned());
    Driver.MovePointer({0, 0});
    EXPECT_TRUE(Popup->Visible()) << "a pinned popup stays when the pointer is elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpStartTest,
                         testing::Values(TStartCase{"StartButton", 0}, TStartCase{"Enter", KeyReturn},
                                         TStartCase{"Esc", KeyEscape}),
                         RowName);

TEST_F(HelpWindowsTest, HelpCommandShowsExactlyOneHelpWindowAgain)
{
    StartUp();
    Form->Howtousethisprogram1->Click();
    EXPECT_EQ(VisibleWindowsCaptioned("Instructions for Settings utility"), 1);
    const TRect Place = Help()->BoundsRect();
    Driver.ClickControl(Help()->StartButton);
    Form->Howtousethisprogram1->Click();
    Driver.Pump();
    EXPECT_EQ(VisibleWindowsCaptioned("Instructions for Settings utility"), 1);
    EXPECT_EQ(Help()->BoundsRect(), Place) << "shown again unchanged";
}

TEST_F(HelpWindowsTest, SupportCommandShowsOneWindowThatEscAndCloseHide)
{
    StartUp();
    Help()->Hide();
    TTechForm* Tech = Supporter()->TechForm;
    EXPECT_FALSE(Tech->Visible());
    Form->TechnicalSupport1->Click();
    Form->TechnicalSupport1->Click();
    EXPECT_EQ(VisibleWindowsCaptioned("Technical Support"), 1);
    Driver.ClickControl(Tech->TechMemo);
    Driver.PressKey(KeyEscape);
    EXPECT_FALSE(Tech->Visible()) << "Esc in the text closes the support window";
    Form->TechnicalSupport1->Click();
    ASSERT_TRUE(Tech->Visible());
    Driver.ClickControl(Tech->CloseButton);
    EXPECT_FALSE(Tech->Visible());
    EXPECT_TRUE(Form->Visible()) << "Close hides its own window only";
    Form->TechnicalSupport1->Click();
    EXPECT_TRUE(Tech->Visible());
}

TEST_F(HelpWindowsTest, SupportWindowNamesTheMakerAndHowToCall)
{
    StartUp();
    TTechForm* Tech = Supporter()->TechForm;
    EXPECT_EQ(Tech->Caption(), "Technical Support");
    ASSERT_EQ(Tech->TechMemo->Lines()->Count(), 3);
    const std::string First = (*Tech->TechMemo->Lines())[0];
    EXPECT_NE(First.find("and Marvost stands ready"), std::string::npos);
    EXPECT_NE(First.find("You can call us " + Supporter()->CallHow() + " for any"), std::string::npos);
    EXPECT_EQ((*Tech->TechMemo->Lines())[1], "");
    EXPECT_NE((*Tech->TechMemo->Lines())[2].find("have the Marvost product manual"), std::string::npos);
    const TButton* Close = Tech->CloseButton;
    EXPECT_NEAR(Close->Left() + Close->Width() / 2, Tech->ClientWidth() / 2, 1) << "centred below the text";
}

TEST_F(HelpWindowsTest, StartIsFirstInTheTabOrder)
{
    StartUp();
    Driver.Pump();
    EXPECT_TRUE(Help()->StartButton->Focused()) << "the help window opens with the focus on Start";
}

// The help, support and popup windows stay above the program's main window, not above every
// application: each is transient for the main window, so the window manager also minimises and
// restores it with that window.
TEST_F(HelpWindowsTest, StayOnTopWindowsAreTransientForTheMainWindow)
{
    StartUp();
    ASSERT_TRUE(Help()->Visible());
    Form->TechnicalSupport1->Click();
    RestOn(Form->BaseHighlight);
    for (TCustomForm* Window : std::initializer_list<TCustomForm*>{Help(), Supporter()->TechForm,
                                                                   PopupOf(Form->BaseHighlight)}) {
        SCOPED_TRACE(Window->Caption());
        ASSERT_TRUE(Window->Visible());
        EXPECT_EQ(TTestDriver::TransientOwner(Window), Form);
    }
    EXPECT_EQ(TTestDriver::TransientOwner(Form), nullptr);
}
