// The circles' kind menus and entries: where a kind's menu goes in the menu bar, its numbered
// names, one entry per group, and what choosing an entry or Previous/Next does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// A window with a board picture naming a menu bar of the given captions.
class TMenuBoard {
public:
    explicit TMenuBoard(const std::vector<std::string>& Captions)
    {
        // Everything below is constructed with Form as its owner, so the destructor deletes Form
        // alone.
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 500);
        Menu = new TMainMenu(Form);
        for (const std::string& Caption : Captions) {
            auto* Item = new TMenuItem(Form);
            Item->SetCaption(Caption);
            Menu->Items()->Add(Item);
        }
        Form->SetMenu(Menu);
        Board = new TBoardImage(Form);
        Board->SetParent(Form);
        Board->SetAutoSize(false);
        Board->SetBounds(0, 0, 300, 300);
        // A circle finds its bar through the picture it lies on, so the menu is named here as well
        // as on the form.
        Board->SetMenu(Menu);
    }
    ~TMenuBoard() { delete Form; }

    // Circles of one kind given equal titles form one group. Nothing joins the bar here: a test
    // calls Paint before it reads the menu.
    TBoardHighlight* AddCircle(const std::string& Title, THighlightType Kind, int Left)
    {
        auto* Circle = new TBoardHighlight(Form);
        Circle->SetTitle(Title);
        Circle->SetHighlightType(Kind);
        Circle->SetBounds(Left, 10, 30, 30);
        Circle->SetParent(Board);
        return Circle;
    }

    // Shows the window and lets every circle paint once.
    void Paint(TTestDriver& Driver)
    {
        Form->Show();
        Driver.Pump();
        Board->Repaint();
        Driver.Pump();
    }

    std::vector<std::string> BarCaptions() const
    {
        std::vector<std::string> Captions;
        for (int Index = 0; Index < Menu->Items()->Count(); ++Index)
            Captions.push_back(Menu->Items()->Items(Index)->Caption());
        return Captions;
    }

    TForm* Form;
    TMainMenu* Menu;
    TBoardImage* Board;
};

struct TPlacementCase {
    const char* Name;
    std::vector<std::string> Bar;
    std::vector<THighlightType> Kinds;  // circles painted in this order
    std::vector<std::string> Expected;
};

// The expected order is Settings, Calibration, Options, all ahead of &Help. In the third row
// Calibration goes in before &Help, then Options between those two. The last row has Help without
// its ampersand, which does not count as the help menu, so Settings lands after it.
const TPlacementCase PlacementCases[] = {
    {"settings before help", {"&File", "&Help"}, {htSettings}, {"&File", "&Settings", "&Help"}},
    {"calibration between settings and help", {"&File", "&Settings", "&Help"}, {htCalibration},
     {"&File", "&Settings", "&Calibration", "&Help"}},
    {"options then between calibration and help", {"&File", "&Settings", "&Help"}, {htCalibration, htOptions},
     {"&File", "&Settings", "&Calibration", "&Options", "&Help"}},
    {"settings before calibration", {"&File", "&Calibration", "&Help"}, {htSettings},
     {"&File", "&Settings", "&Calibration", "&Help"}},
    {"no help: appended at the end", {"&File"}, {htSettings, htOptions}, {"&File", "&Settings", "&Options"}},
    {"captions compare exactly", {"&File", "Help"}, {htSettings}, {"&File", "Help", "&Settings"}},
};

}  // namespace

TEST(HighlightMenu, KindMenusTakeTheirPlaceInTheBar)
{
    TTestDriver Driver;
    for (const TPlacementCase& Case : PlacementCases) {
        SCOPED_TRACE(Case.Name);
        TMenuBoard Board(Case.Bar);
        int Left = 10;
        for (THighlightType Kind : Case.Kinds) {
            // The circles of a case share one title, so only the kind tells them apart. Steps of
            // 40 for circles 30 wide keep them from overlapping.
            Board.AddCircle("&Circle", Kind, Left);
            Left += 40;
        }
        Board.Paint(Driver);
        EXPECT_EQ(Board.BarCaptions(), Case.Expected);
    }
}

// Four circles give three entries, as the two Upgrade Connector circles share one. A name is the
// title without ampersands and spaces, plus the smallest number still free: the component named
// Settings1 pushes the menu to Settings2, while &Base Address has no rival and becomes
// BaseAddress1.
TEST(HighlightMenu, NamesTakeTheSmallestFreeNumberAndGroupsShareOneEntry)
{
    TTestDriver Driver;
    TMenuBoard Board({"&File", "&Help"});
    (new TComponent(Board.Form))->SetName("Settings1");
    Board.AddCircle("&Base Address", htSettings, 10);
    Board.AddCircle("&Upgrade Connector", htSettings, 50);
    Board.AddCircle("&Upgrade Connector", htSettings, 90);
    // The leading 2 goes but the later 3 stays, so nd, 3rd and the number 1 make nd3rd1.
    Board.AddCircle("2nd && 3rd", htSettings, 130);
    Board.Paint(Driver);
    TMenuItem* Settings = Board.Menu->Items()->Items(1);
    EXPECT_EQ(Settings->Name(), "Settings2");
    ASSERT_EQ(Settings->Count(), 3);
    EXPECT_EQ(Settings->Items(0)->Name(), "BaseAddress1");
    EXPECT_EQ(Settings->Items(1)->Name(), "UpgradeConnector1");
    EXPECT_EQ(Settings->Items(1)->Caption(), "&Upgrade Connector");
    EXPECT_EQ(Settings->Items(2)->Name(), "nd3rd1") << "leading characters up to the first letter go";
}

// Dropping everything up to the first letter leaves nothing of 1-2-3, so the name falls back to
// the kind, CalibrationItem, plus the number 1.
TEST(HighlightMenu, TitleWithoutLettersGetsANameFromItsKind)
{
    TTestDriver Driver;
    TMenuBoard Board({"&Help"});
    Board.AddCircle("1-2-3", htCalibration, 10);
    Board.AddCircle("", htCalibration, 50);
    Board.Paint(Driver);
    TMenuItem* Calibration = Board.Menu->Items()->Items(0);
    EXPECT_EQ(Calibration->Caption(), "&Calibration");
    ASSERT_EQ(Calibration->Count(), 1) << "an empty title makes the menu but no entry";
    EXPECT_EQ(Calibration->Items(0)->Name(), "CalibrationItem1");
}

// The entry is made by the group's first painted circle; the popup may have been built by the
// other one, at its hover, and the checked entry still closes it.
TEST(HighlightMenu, CheckedEntryClosesThePopupAnotherCircleOfTheGroupBuilt)
{
    TTestDriver Driver;
    // The pointer is parked away from both circles, so the only hover is the one sent to Second
    // below.
    Driver.MovePointer({0, 0});
    TMenuBoard Board({"&File", "&Help"});
    TBoardHighlight* First = Board.AddCircle("&Jumper", htSettings, 10);
    TBoardHighlight* Second = Board.AddCircle("&Jumper", htSettings, 100);
    Board.Paint(Driver);
    Second->Perform(CM_MOUSEENTER, 0, 0);
    Driver.Pump();
    // The popup belongs to Second alone, so the shared entry must reach whichever circle of the
    // group has one.
    ASSERT_EQ(First->Popup(), nullptr);
    ASSERT_NE(Second->Popup(), nullptr);
    // Pinning shows the popup without waiting for the hover timer, and the entry must be checked
    // from then on.
    Second->Pin();
    TMenuItem* Entry = Board.Menu->Items()->Items(1)->Items(0);
    ASSERT_TRUE(Entry->Checked());
    Entry->Click();
    EXPECT_FALSE(Second->Popup()->Visible());
    EXPECT_FALSE(Entry->Checked());
}

// The circle's parent is the form itself, so there is no picture to name a menu. Painting must
// still mark it prepared, and the two calls at the end pass simply by returning while the menu is
// null.
TEST(HighlightMenu, CircleOffABoardPictureHasNoMenu)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Circle = new TBoardHighlight(&Form);
    Circle->SetTitle("&Alone");
    Circle->SetParent(&Form);
    Form.Show();
    Driver.Pump();
    Form.Repaint();
    EXPECT_TRUE(Circle->Prepared());
    EXPECT_EQ(Circle->BoardMenu(), nullptr);
    Circle->NextClick(Circle);
    Circle->SetMenuChecked(true);
    SUCCEED() << "without a menu, walking and checking do nothing";
}
