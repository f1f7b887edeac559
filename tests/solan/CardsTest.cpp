// The installed-cards window of the KT-SOLAN program: the cards the simulated driver library
// reports, one line each, reached again from the top of the File menu; "No Card Found" when
// the library reports none or is not there at all; and never given the keyboard when a popup
// closes beside it.
#include <gtest/gtest.h>

#include "tests/NamedRows.h"
#include "tests/solan/SolanProgram.h"

#include <string>
#include <vector>

namespace {

using CardsTest = SolanProgram;

std::vector<std::string> MemoLines(const TPCIForm* Cards)
{
    std::vector<std::string> Result;
    for (int Index = 0; Index < Cards->PCIMemo->Lines()->Count(); ++Index)
        Result.push_back((*Cards->PCIMemo->Lines())[Index]);
    return Result;
}

}  // namespace

TEST_F(CardsTest, ListsTheSimulatedCardsAndShowsAgainFromTheFileMenu)
{
    StartUp();
    TPCIForm* Cards = Form->SetSup->PCIForm;
    ASSERT_NE(Cards, nullptr);
    EXPECT_TRUE(Cards->Visible()) << "shown at the build";
    EXPECT_EQ(Cards->Caption(), "KT-SOLAN Cards installed");
    const std::vector<std::string> Expected = {"Card 0: KT-SOLAN at 300 hex", "Card 1: KT-SOLAN at 320 hex"};
    EXPECT_EQ(MemoLines(Cards), Expected);
    EXPECT_EQ(Form->SetSup->HeaderLabel->Caption(), "KT-SOLAN Series Settings Program");

    Driver.ClickControl(Cards->CloseButton);
    EXPECT_FALSE(Cards->Visible());
    TMenuItem* Entry = Form->File1->Items(0);
    ASSERT_EQ(Entry->Caption(), "Display KT-SOLAN Cards Installed");
    Entry->Click();
    EXPECT_TRUE(Cards->Visible());
    EXPECT_EQ(MemoLines(Cards), Expected) << "shown again unchanged";
}

TEST_F(CardsTest, ThreeCardsGiveThreeLines)
{
    setenv("MVWDM_SIM_CARDS", "3", 1);
    StartUp();
    EXPECT_EQ(MemoLines(Form->SetSup->PCIForm).size(), 3u);
    EXPECT_EQ(MemoLines(Form->SetSup->PCIForm).back(), "Card 2: KT-SOLAN at 340 hex");
}

// Whether the library reports no card or cannot be found, the program runs on and says so.
struct TNoCardCase : TNamedRow {
    bool LibraryThere;
};

class NoCardTest : public CardsTest, public testing::WithParamInterface<TNoCardCase> {};

TEST_P(NoCardTest, WindowSaysNoCardFound)
{
    if (GetParam().LibraryThere)
        setenv("MVWDM_SIM_CARDS", "0", 1);
    else
        ForgetSimulatedDriver();
    StartUp();
    EXPECT_EQ(MemoLines(Form->SetSup->PCIForm), std::vector<std::string>{"No Card Found"});
    EXPECT_EQ(Form->SetSup->HeaderLabel->Caption(), "No KT-SOLAN Series Card Found");
}

INSTANTIATE_TEST_SUITE_P(Library, NoCardTest,
                         testing::Values(TNoCardCase{"ReportsNone", true}, TNoCardCase{"Missing", false}),
                         RowName);

// A simulated count that takes a second: the window is up and ticking before the answer, and
// the answer fills the cards window, the title and the calibration's list of cards.
TEST_F(CardsTest, ASlowCountFillsTheWindowWhenItAnswers)
{
    setenv("MVWDM_SIM_COUNT_DELAY_MS", "1000", 1);
    Driver.RunIdle();
    const TCardQuery* Query = Form->SetSup->CardQuery();
    ASSERT_NE(Query, nullptr);
    EXPECT_FALSE(Query->Answer().has_value()) << "the build did not wait for the count";
    TPCIForm* Cards = Form->SetSup->PCIForm;
    EXPECT_TRUE(Cards->Visible());
    EXPECT_EQ(Form->CalCardBox->Items()->Count(), 0);

    ASSERT_TRUE(Query->WaitAnswered(std::chrono::seconds(10)));
    EXPECT_GE(Query->Waited(), std::chrono::seconds(1)) << "the count took its time";
    Driver.ElapseTimers();
    EXPECT_EQ(MemoLines(Cards), (std::vector<std::string>{"Card 0: KT-SOLAN at 300 hex", "Card 1: KT-SOLAN at 320 hex"}));
    EXPECT_EQ(Form->SetSup->HeaderLabel->Caption(), "KT-SOLAN Series Settings Program");
    EXPECT_EQ(Form->CalCardBox->Items()->Count(), 2);
}

// Where the compositor places windows, the window stands inside the main window; opened again
// from the File menu, it takes the keys there, as a window of its own is activated.
TEST_F(CardsTest, InsideTheMainWindowReopenedFromTheFileMenuItTakesTheKeys)
{
    Screen->SetCompositorPlacesWindows(true);
    StartUp();
    TPCIForm* Cards = Form->SetSup->PCIForm;
    ASSERT_NE(Cards, nullptr);
    EXPECT_EQ(Cards->HostForm(), Form);
    // The help window gone, the desktop activates the main window; headless, the program asks.
    Screen->SetCompositorPlacesWindows(false);
    Form->FocusControl(nullptr);
    Screen->SetCompositorPlacesWindows(true);
    Driver.ClickControl(Cards->CloseButton);
    ASSERT_FALSE(Cards->Visible());
    Form->File1->Items(0)->Click();
    Driver.Pump();
    EXPECT_TRUE(Cards->Visible());
    EXPECT_TRUE(Cards->Active());
    ASSERT_NE(Cards->ActiveControl(), nullptr);
    EXPECT_TRUE(Cards->ActiveControl()->Focused());
    EXPECT_EQ(GetParentForm(Cards->ActiveControl()), Cards);
    Screen->SetCompositorPlacesWindows(false);
}

// The cards window stays open beside the main window; a popup's Done gives the keyboard back to
// the main window, not to whichever window the window system picks, such as the cards window.
TEST_F(CardsTest, DoneGivesTheKeyboardToTheMainWindowNotTheCards)
{
    StartUp();
    TPCIForm* Cards = Form->SetSup->PCIForm;
    ASSERT_NE(Cards, nullptr);
    ASSERT_TRUE(Cards->Visible());
    for (TBoardHighlight* Circle : {Form->RangeHighlight, Form->CalHighlight0}) {
        SCOPED_TRACE(Circle->Name());
        TPopupForm* Popup = OpenAndPin(Circle);
        ASSERT_NE(Popup, nullptr);
        Driver.ClickControl(dynamic_cast<TControl*>(Popup->FindComponent("DoneButton")));
        EXPECT_FALSE(Popup->Visible());
        EXPECT_TRUE(Form->Active()) << "the main window has the keyboard";
        EXPECT_FALSE(Cards->Active());
        EXPECT_TRUE(Cards->Visible()) << "the cards window stays open";
    }
}

// Inside the main window, the cards window made taller than a floating 700 x 500 main window
// leaves it, whether it is shown as the main window shrinks or opened again from the File menu
// afterwards, is made to fit it, with its Close button in sight.
TEST_F(CardsTest, InsideASmallMainWindowItKeepsItsCloseButtonInSight)
{
    struct TShrinkCase {
        const char* Name;
        bool ClosedWhileShrinking;
    };
    const TShrinkCase Cases[] = {
        {"shown", false},
        {"reopened", true},
    };
    Screen->SetCompositorPlacesWindows(true);
    StartUp();
    TPCIForm* Cards = Form->SetSup->PCIForm;
    ASSERT_EQ(Cards->HostForm(), Form);
    for (const TShrinkCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Form->SetWindowState(wsNormal);
        Driver.ResizeWindow(Form, 900, 800);
        Cards->SetBounds(Cards->Left(), 0, Cards->Width(), 700);
        if (Case.ClosedWhileShrinking)
            Driver.ClickControl(Cards->CloseButton);
        Driver.ResizeWindow(Form, 700, 500);
        if (Case.ClosedWhileShrinking)
            Form->File1->Items(0)->Click();
        Driver.Pump();
        ASSERT_TRUE(Cards->Visible());
        const TRect Client{0, 0, Form->ClientWidth(), Form->ClientHeight()};
        EXPECT_EQ(Client.Intersect(Cards->BoundsRect()), Cards->BoundsRect()) << "wholly inside";
        EXPECT_TRUE(TTestDriver::OnScreen(Cards->CloseButton));
        const TPoint Close = Cards->CloseButton->ClientToScreen({0, Cards->CloseButton->Height()});
        const TPoint Bottom = Form->ClientToScreen({0, Form->ClientHeight()});
        EXPECT_LE(Close.Y, Bottom.Y) << "the Close button above the main window's lower edge";
    }
    Screen->SetCompositorPlacesWindows(false);
}
