// The maker's cards for the resource check: which of the driver library's answers place a card in
// the I/O space, and how the check gets the answer, by the cards window's query where the
// program has one and otherwise by a query of its own started at the first check.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "driver/LLMVWDMTesting.h"
#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/check/MakerCards.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "tests/NamedRows.h"
#include "tests/driver/FakeDrivers.h"

namespace {

struct TCardBasesCase : TNamedRow {
    std::vector<std::optional<std::uint32_t>> Bases;
    std::vector<std::string> Boards;  // "name First-Last"
};

// Each base lies one window above the last, so no two cards overlap. With 256 cards the last base
// is 0x100 + 255 * 0x20 = 0x20E0 and its window ends at 0x20FF, far below 0xFFFF, so no card drops
// out because of its place.
std::vector<std::optional<std::uint32_t>> ManyCards(std::size_t Count)
{
    std::vector<std::optional<std::uint32_t>> Bases;
    for (std::size_t Card = 0; Card < Count; ++Card)
        Bases.emplace_back(0x100 + std::uint32_t(Card) * MakerCardPorts);
    return Bases;
}

// A window is 0x20 ports wide: base 300 gives 300-31F. It counts only if its last port is no
// higher than FFFF: FFE0 ends exactly there and stays, while FFF0 would end at 1000F and goes. A
// card left out does not shift the numbers of those after it.
const TCardBasesCase CardBasesCases[] = {
    {"two cards", {0x300, 0x320}, {"card 0 of the maker's driver 300-31F", "card 1 of the maker's driver 320-33F"}},
    {"a card without a base is left out", {std::nullopt, 0x340}, {"card 1 of the maker's driver 340-35F"}},
    {"base 0 is no place", {0u}, {}},
    {"a window past FFFF", {0xFFF0u, 0xFFE0u}, {"card 1 of the maker's driver FFE0-FFFF"}},
    {"a memory address", {0xFEBF0000u}, {}},
    {"no cards", {}, {}},
};

class CardBasesTest : public testing::TestWithParam<TCardBasesCase> {};

TEST_P(CardBasesTest, OnlyPlacesInTheIoSpaceCount)
{
    std::vector<std::string> Boards;
    // Two values of at most eight hex digits, the space, the dash and the final zero make 19
    // characters, so the buffer holds any range.
    char Range[24];
    for (const TOtherBoard& Board : MakerCardBoards({true, GetParam().Bases})) {
        std::snprintf(Range, sizeof Range, " %X-%X", Board.First, Board.Last);
        Boards.push_back(Board.Name + Range);
        EXPECT_EQ(Board.Irq, 0) << "the driver tells no card's interrupt";
    }
    EXPECT_EQ(Boards, GetParam().Boards);
}

INSTANTIATE_TEST_SUITE_P(Bases, CardBasesTest, testing::ValuesIn(CardBasesCases), RowName);

TEST(CardBases, AsManyCardsAsTheSupporterAsksAbout)
{
    const auto Bases = ManyCards(std::size_t(TSetupSupporter::MaxCards));
    const std::vector<TOtherBoard> Boards = MakerCardBoards({true, Bases});
    ASSERT_EQ(Boards.size(), Bases.size());
    EXPECT_EQ(Boards.back().Name, "card 255 of the maker's driver");
}

// A main window with a supporter, with or without a card-text provider.
class TCheckingForm : public TForm {
    CLASS_NAME(TCheckingForm)
public:
    explicit TCheckingForm(TComponent* AOwner) : TForm(AOwner) {}
    // The layout refers to CardText and Sup by name; these two lists are what lets the reader find
    // them.
    std::vector<TMethodEntry> PublishedMethods() override { return {Method("CardText", this, &TCheckingForm::CardText)}; }
    std::vector<TFieldEntry> PublishedFields() override { return {Field("Sup", Sup)}; }
    std::string CardText(TObject*, std::int32_t CardIndex) { return "Card " + std::to_string(CardIndex); }
    void CardsArrived(TObject*) { ++Arrivals; }

    TSetupSupporter* Sup{nullptr};
    int Arrivals{0};
};

// The one optional line decides the case: with OnGetCardString assigned the supporter gets a cards
// window, whose query the check then shares.
std::string HostLayout(bool Provider)
{
    return std::string("object Host: TCheckingForm\n  object Sup: TSetupSupporter\n    CardNameA = 'KT-VARNE'\n") +
           (Provider ? "    OnGetCardString = CardText\n" : "") + "  end\nend\n";
}

class CardsForCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterComponentClass<TSetupSupporter>();
        RegisterComponentClass<TCheckingForm>();
        // A library bound by an earlier test could otherwise answer in place of this test's fake.
        LLMVWDM::ResetDriverBinding();
    }
    void TearDown() override
    {
        // The application lets go of the form before it is deleted, so it is not left with a
        // pointer to a dead window.
        Application->SetMainForm(nullptr);
        delete Host;
        LLMVWDM::ResetDriverBinding();
    }
    void Make(bool Provider)
    {
        Host = new TCheckingForm(nullptr);
        ReadLayout(Host, HostLayout(Provider), "host");
        // Sup is set only once the layout is read, and CardsArrived is not among the published
        // methods, so the event is joined here in code.
        Host->Sup->OnCardsArrived = TNotifyEvent(Host, &TCheckingForm::CardsArrived);
        Application->SetMainForm(Host);
        Host->Show();
    }

    TTestDriver Driver;
    TCheckingForm* Host{nullptr};
};

TEST_F(CardsForCheckTest, WithoutACardsWindowTheFirstCheckAsksAndATickBringsTheAnswer)
{
    THeldDriver Held;
    Make(false);
    Application->OnIdle = TIdleEvent(Host->Sup, &TSetupSupporter::AppIdle);
    Driver.RunIdle();
    ASSERT_EQ(Host->Sup->CardQuery(), nullptr) << "no cards window, no query at the build";

    EXPECT_EQ(Host->Sup->CardsForCheck(), nullptr) << "the held count has not answered";
    Driver.ElapseTimers();
    EXPECT_EQ(Host->Arrivals, 0);
    // With a timeout of zero any wait is already too long, so the overdue state is reached without
    // sleeping.
    Host->Sup->SetDriverTimeout(std::chrono::milliseconds(0));
    EXPECT_TRUE(Host->Sup->CardsForCheckOverdue());

    Held.LetGo();
    // The answer comes in real time, not with the driver's simulated ticks, so each round sleeps
    // 10 ms and then elapses the timers once; 1000 rounds give the library at least 10 seconds.
    for (int Tick = 0; Tick < 1000 && Host->Arrivals == 0; ++Tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Driver.ElapseTimers();
    }
    ASSERT_EQ(Host->Arrivals, 1) << "the tick that takes the answer tells";
    const TInstalledCards* Cards = Host->Sup->CardsForCheck();
    ASSERT_NE(Cards, nullptr);
    EXPECT_EQ(Cards->Bases.size(), 2u);
    EXPECT_FALSE(Host->Sup->CardsForCheckOverdue());
    Driver.ElapseTimers();
    EXPECT_EQ(Host->Arrivals, 1) << "told once";
}

TEST_F(CardsForCheckTest, WithACardsWindowTheCheckTakesItsAnswerAndBindsNothingMore)
{
    TFakeCardCount Count("3");
    TTrustedDirectory Library(FullDriverDirectory);
    Make(true);
    EXPECT_EQ(Host->Sup->CardsForCheck(), nullptr) << "before the build nothing is asked";
    Application->OnIdle = TIdleEvent(Host->Sup, &TSetupSupporter::AppIdle);
    Driver.RunIdle();
    ASSERT_NE(Host->Sup->CardQuery(), nullptr);
    ASSERT_TRUE(Host->Sup->CardQuery()->WaitAnswered(std::chrono::seconds(10)));
    // No tick has run since the answer came: the query holds it, but the supporter has not yet
    // taken it over.
    EXPECT_EQ(Host->Sup->CardsForCheck(), nullptr) << "the answer counts once the window took it";
    Driver.ElapseTimers();
    EXPECT_EQ(Host->Arrivals, 1);
    // Pointers are compared here: the check is handed the very object the cards window uses, not a
    // copy.
    EXPECT_EQ(Host->Sup->CardsForCheck(), Host->Sup->InstalledCards());
    EXPECT_EQ(Host->Sup->CardsForCheck()->Bases.size(), 3u);
}

}  // namespace
