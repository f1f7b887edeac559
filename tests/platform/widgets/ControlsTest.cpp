// Windowed and windowless controls: paint order on the back buffer, pointer tracking over
// overlapping windowless children, clicks, anchors, and exceptions from handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// A windowless square that fills itself with one colour and records what happens to it.
class TSwatch : public TGraphicControl {
    CLASS_NAME(TSwatch)
public:
    // The parent serves as owner too, so a swatch needs no delete of its own. The journal is held
    // by reference and must outlive the swatch.
    TSwatch(TWinControl* Parent, std::string Label, TColor Fill, TRect Where, std::vector<std::string>& Journal)
        : TGraphicControl(Parent), FLabel(std::move(Label)), FFill(Fill), FJournal(Journal)
    {
        SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
        SetParent(Parent);
    }
    // Entries are written before the base class handles the message, so the journal keeps the
    // order in which enters and leaves arrive.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == CM_MOUSEENTER)
            FJournal.push_back("enter " + FLabel);
        else if (Message.Msg == CM_MOUSELEAVE)
            FJournal.push_back("leave " + FLabel);
        TGraphicControl::WndProc(Message);
    }
    void Click() override
    {
        FJournal.push_back("click " + FLabel);
        TGraphicControl::Click();
    }

protected:
    void Paint() override
    {
        FJournal.push_back("paint " + FLabel);
        Canvas()->Brush()->SetColor(FFill);
        // Fills five pixels past every edge on purpose: the back swatch ends at x = 80 but asks
        // for colour up to 85, so a missing clip would show in the panel's pixels.
        Canvas()->FillRect({-5, -5, Width() + 5, Height() + 5});
    }

private:
    std::string FLabel;
    TColor FFill;
    std::vector<std::string>& FJournal;
};

// Two swatches lie on a panel and share the square from (50, 50) to (80, 80), where order decides
// which one shows and which one the pointer hits. Front is made second and so starts on top.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Parks the pointer outside the 300 x 200 form, so that no swatch is entered before a test
        // moves it.
        Driver.MovePointer({799, 599});
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Form->SetColor(clWhite);
        Panel = new TPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(10, 10, 200, 100);
        Panel->SetBevelOuter(bvNone);
        Panel->SetColor(clSilver);
        Back = new TSwatch(Panel, "back", clRed, {20, 20, 80, 80}, Journal);
        Front = new TSwatch(Panel, "front", clBlue, {50, 50, 110, 90}, Journal);
        Form->Show();
        Driver.Pump();
        // Drops what showing the form recorded; each test starts from an empty journal.
        Journal.clear();
    }
    // Runs before the fixture's members are destroyed, so the journal is still there while the
    // swatches go.
    void TearDown() override { delete Form; }

    // Swatch positions are in the panel's coordinates, while the driver takes screen points.
    TPoint OnPanel(int X, int Y) const { return Panel->ClientToScreen({X, Y}); }

    TTestDriver Driver;
    std::vector<std::string> Journal;
    TForm* Form{nullptr};
    TPanel* Panel{nullptr};
    TSwatch* Back{nullptr};
    TSwatch* Front{nullptr};
};

}  // namespace

TEST_F(ControlsTest, WindowlessChildrenPaintInChildOrderOverTheBackground)
{
    Panel->Repaint();
    // Compared before the grab below, so painting done for the grab cannot add entries.
    EXPECT_EQ(Journal, (std::vector<std::string>{"paint back", "paint front"}));
    auto Image = Driver.Grab(Panel);
    EXPECT_EQ(Image->Pixel(5, 5), clSilver) << "background in Color";
    EXPECT_EQ(Image->Pixel(30, 30), clRed);
    EXPECT_EQ(Image->Pixel(60, 60), clBlue) << "the later child paints over the earlier";
    // The right edge is exclusive: x = 79 is the back swatch's last column, and x = 80 is already
    // panel although the swatch tried to fill it.
    EXPECT_EQ(Image->Pixel(79, 30), clRed) << "a child paints only inside its bounds";
    EXPECT_EQ(Image->Pixel(80, 30), clSilver);
}

TEST_F(ControlsTest, AWindowsBackBufferCoversOnlyItsWindowlessChildren)
{
    // Together the two swatches span (220, 120) to (280, 170). The point (245, 145) is inside that
    // span but in neither swatch, and (285, 172) is beyond it.
    new TSwatch(Form, "top", clGreen, {220, 120, 240, 140}, Journal);
    new TSwatch(Form, "bottom", clMaroon, {250, 150, 280, 170}, Journal);
    auto Image = Driver.Grab(Form);
    EXPECT_EQ(Image->Pixel(225, 125), clGreen);
    EXPECT_EQ(Image->Pixel(260, 160), clMaroon);
    EXPECT_EQ(Image->Pixel(245, 145), clWhite) << "between the children, inside the buffer";
    EXPECT_EQ(Image->Pixel(285, 172), clWhite) << "outside the buffer";
    EXPECT_EQ(Image->Pixel(15, 15), clSilver) << "the panel, a window of its own";
}

TEST_F(ControlsTest, AHiddenWindowIsMadeWhenFirstShownAndStillLiesBeneathLaterSiblings)
{
    auto MakePanel = [&](TColor Color, TRect Box, bool Visible) {
        auto* Made = new TPanel(Form);
        // Hidden before it gets its parent, since the form is already showing; the check that no
        // handle exists yet depends on this order.
        Made->SetVisible(Visible);
        Made->SetParent(Form);
        Made->SetBounds(Box.Left, Box.Top, Box.Width(), Box.Height());
        Made->SetBevelOuter(bvNone);
        Made->SetColor(Color);
        return Made;
    };
    TPanel* Lower = MakePanel(clRed, {20, 120, 80, 180}, false);
    MakePanel(clBlue, {50, 130, 110, 190}, true);
    Driver.Pump();
    EXPECT_FALSE(Lower->HandleAllocated()) << "a hidden window costs nothing until shown";
    Lower->Show();
    Driver.Pump();
    EXPECT_TRUE(Lower->HandleAllocated());
    auto Image = Driver.Grab(Form);
    // x = 30 is left of the blue panel, which begins at 50, so only the lower panel can colour it;
    // (60, 140) lies in both.
    EXPECT_EQ(Image->Pixel(30, 135), clRed);
    EXPECT_EQ(Image->Pixel(60, 140), clBlue) << "the later sibling stays on top";
}

TEST_F(ControlsTest, BringToFrontChangesPaintAndHitOrder)
{
    Back->BringToFront();
    // The last index is the top: of the two children, the one at 1 paints last and is found first
    // by position.
    EXPECT_EQ(Panel->Controls(1), Back);
    auto Image = Driver.Grab(Panel);
    EXPECT_EQ(Image->Pixel(60, 60), clRed);
    EXPECT_EQ(Panel->ControlAtPos({60, 60}), Back);
}

TEST_F(ControlsTest, PointerEntersAndLeavesTheTopmostChildUnderIt)
{
    struct TStep {
        TPoint Where;
        std::vector<std::string> Expected;
    };
    // Each step starts where the one before left the pointer, so the order matters. For example
    // (100, 85) expects nothing because the pointer is still in the front swatch entered at (60,
    // 60).
    const TStep Steps[] = {
        {{5, 5}, {}},
        {{30, 30}, {"enter back"}},
        {{35, 35}, {}},
        {{60, 60}, {"leave back", "enter front"}},
        {{100, 85}, {}},
        {{150, 95}, {"leave front"}},
        {{60, 60}, {"enter front"}},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(std::to_string(Step.Where.X) + "," + std::to_string(Step.Where.Y));
        Journal.clear();
        Driver.MovePointer(OnPanel(Step.Where.X, Step.Where.Y));
        EXPECT_EQ(Journal, Step.Expected);
    }
    Journal.clear();
    Driver.MovePointer({799, 599});
    EXPECT_EQ(Journal, (std::vector<std::string>{"leave front"})) << "leaving the window leaves the child";
}

TEST_F(ControlsTest, EntersAndLeavesBalanceOverAnyPath)
{
    const TPoint Path[] = {{30, 30}, {60, 60}, {25, 70}, {70, 25}, {105, 55}, {0, 0}, {55, 55}, {199, 99}, {40, 40}};
    for (TPoint P : Path)
        Driver.MovePointer(OnPanel(P.X, P.Y));
    Driver.MovePointer({799, 599});
    // Holds the number of swatches entered and not yet left. It may only go from 0 to 1 and back,
    // so a leave must come before the next enter: moving from (30, 30) to (60, 60) gives 1, 0, 1.
    int Balance = 0;
    for (const std::string& Entry : Journal) {
        // A match at position 0 tests the prefix; paint entries fit neither test and are passed
        // over.
        if (Entry.rfind("enter", 0) == 0) {
            EXPECT_EQ(++Balance, 1) << "two children entered at once";
        }
        if (Entry.rfind("leave", 0) == 0) {
            EXPECT_EQ(--Balance, 0);
        }
    }
    EXPECT_EQ(Balance, 0);
}

TEST_F(ControlsTest, ClickIsPressAndReleaseOverTheSameChild)
{
    Driver.Click(OnPanel(30, 30));
    // Searched for rather than compared whole, because the pointer's arrival is recorded as well.
    EXPECT_NE(std::find(Journal.begin(), Journal.end(), "click back"), Journal.end());
    Journal.clear();
    Driver.MovePointer(OnPanel(30, 30));
    Driver.Press(OnPanel(30, 30));
    Driver.MovePointer(OnPanel(100, 85));
    Driver.Release(OnPanel(100, 85));
    // Pressed over the back swatch and released over the front one, so neither may report a click.
    for (const std::string& Entry : Journal)
        EXPECT_EQ(Entry.rfind("click", 0), std::string::npos) << Entry;
}

TEST_F(ControlsTest, ExceptionInAHandlerReachesTheStandardBoxAndTheProgramGoesOn)
{
    Back->OnClick = TNotifyEvent::FromCallable([](TObject*) { throw Exception("the handler failed"); });
    Driver.Click(OnPanel(30, 30));
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, "the handler failed");
    // Masked, so the box may carry other flags besides the icon.
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags & MB_ICONERROR, MB_ICONERROR);
    Journal.clear();
    // A second click, on the other swatch, shows that input is still delivered after the
    // exception.
    Driver.Click(OnPanel(60, 60));
    EXPECT_NE(std::find(Journal.begin(), Journal.end(), "click front"), Journal.end());
}

TEST_F(ControlsTest, DestroyedChildIsForgottenByPointerTracking)
{
    Driver.MovePointer(OnPanel(60, 60));
    // Deleted while the pointer is over it, so the tracking holds it as the entered child. The
    // next move must enter the back swatch without sending a leave to the deleted one.
    delete Front;
    Front = nullptr;
    Journal.clear();
    Driver.MovePointer(OnPanel(30, 30));
    EXPECT_EQ(Journal, (std::vector<std::string>{"enter back"}));
}

TEST_F(ControlsTest, WindowDestroysChildrenStillParentedToIt)
{
    auto* Owner = new TComponent(nullptr);
    auto* Host = new TPanel(Owner);
    auto* Child = new TPanel(Owner);
    Child->SetParent(Host);
    delete Host;
    // Both panels belong to Owner, but only Host was deleted; a count of 0 means Child was
    // destroyed too, and deleting Owner has nothing left to free twice.
    EXPECT_EQ(Owner->ComponentCount(), 0) << "the child went with its parent and left its owner";
    delete Owner;
}

struct TAnchorCase {
    const char* Name;
    TAnchors Anchors;
    TRect Expected;  // after the parent grows by 40 x 20 from 200 x 100
};

// The child starts at (20, 30), sized 50 x 25. Anchored right and bottom it moves by the full
// growth, to 20 + 40 and 30 + 20; anchored to both sides it widens to 50 + 40; with neither side
// it moves by half, to 20 + 40 / 2.
const TAnchorCase AnchorCases[] = {
    {"left top stays", akLeft | akTop, Bounds(20, 30, 50, 25)},
    {"right bottom follows the corner", akRight | akBottom, Bounds(60, 50, 50, 25)},
    {"left right stretches", akLeft | akRight | akTop, Bounds(20, 30, 90, 25)},
    {"all four stretch both ways", akLeft | akRight | akTop | akBottom, Bounds(20, 30, 90, 45)},
    {"bottom only keeps its centre horizontally", akBottom, Bounds(40, 50, 50, 25)},
};

TEST_F(ControlsTest, AnchorsKeepDistancesWhenTheParentResizes)
{
    for (const TAnchorCase& Case : AnchorCases) {
        SCOPED_TRACE(Case.Name);
        Panel->SetBounds(10, 10, 200, 100);
        auto* Child = new TPanel(Form);
        Child->SetParent(Panel);
        Child->SetBounds(20, 30, 50, 25);
        Child->SetAnchors(Case.Anchors);
        Panel->SetBounds(10, 10, 240, 120);
        EXPECT_EQ(Child->BoundsRect(), Case.Expected);
        // Going back restores the original place exactly: no rounding creeps in.
        Panel->SetBounds(10, 10, 203, 101);
        // The detour through 203 x 101 grows the parent by odd amounts, where half of 3 is not a
        // whole pixel; a position worked out from the last rounded one could drift.
        Panel->SetBounds(10, 10, 200, 100);
        EXPECT_EQ(Child->BoundsRect(), Bounds(20, 30, 50, 25));
        // Removed here so that the next case has the panel to itself; otherwise it would live
        // until the form goes.
        delete Child;
    }
}

TEST_F(ControlsTest, ConstraintsHoldTheSize)
{
    Panel->Constraints()->SetMaxWidth(150);
    EXPECT_EQ(Panel->Width(), 150) << "a new limit applies at once";
    Panel->Constraints()->SetMinHeight(120);
    // Asks for too much width and too little height at once: 400 is cut to 150 and 10 is raised to
    // 120.
    Panel->SetBounds(0, 0, 400, 10);
    EXPECT_EQ(Panel->Width(), 150);
    EXPECT_EQ(Panel->Height(), 120);
}

TEST_F(ControlsTest, ChildFollowsItsParentsFontUntilGivenItsOwn)
{
    auto* Child = new TPanel(Form);
    Child->SetParent(Panel);
    Panel->Font()->SetHeight(-20);
    EXPECT_EQ(Child->Font()->Height(), -20);
    // Changing the colour alone detaches the whole font. The height of -20 taken from the panel
    // stays, and the panel's later -9 no longer reaches the child.
    Child->Font()->SetColor(clRed);
    EXPECT_FALSE(Child->ParentFont());
    Panel->Font()->SetHeight(-9);
    EXPECT_EQ(Child->Font()->Height(), -20);
}
