// Aligned children along their parent's edges: the order they take their edges in, the room
// they give back, and anchors for the children that are not aligned.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/widgets/Places.h"

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Puts up a white form with a client area of 300 x 200, the size the expected places are worked
// out from. The tests add panels to it, change something, then compare the bounds the controls
// report and, in some tests, the pixels the window shows. Driver is declared before Form so that
// it is destroyed after it.
class AlignTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 30, 320, 240);
        // Set after the outer bounds, since it is the client area that aligned children share out;
        // the frame around it may take any size.
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Form->SetColor(clWhite);
        Form->Show();
        Driver.Pump();
    }

    // Each visible panel's colour shows at its middle: the native window went where the
    // control says it is.
    void ExpectPaintedWhereTheyStand(const std::vector<TPanel*>& Panels)
    {
        auto Image = Driver.Grab(Form.get());
        for (TPanel* Panel : Panels) {
            if (!Panel->Visible())
                continue;
            // Panels are direct children of the form, so their bounds are already in the image's
            // coordinates: a panel at 0,20 of 300x30 is sampled at 150,35. The check needs panels
            // that do not cover each other's middle and colours that differ from their neighbours'
            // and from the white form.
            const TPoint Middle{Panel->Left() + Panel->Width() / 2, Panel->Top() + Panel->Height() / 2};
            EXPECT_EQ(Image->Pixel(Middle.X, Middle.Y), Panel->Color()) << "panel at " << Place(Panel);
        }
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
};

// Start matters only in part once a child is aligned: a top or bottom child keeps its height and a
// left or right one its width, while the rest comes from the parent. With alTop, Bounds(5, 5, 40,
// 20) becomes "0,0 300x20"; with alClient nothing of Start is left.
struct TAlignedChild {
    TAlign Align;
    TRect Start;
    bool Visible;
    const char* Expected;  // nullptr for a hidden child, whose place does not matter
};

// Children are created in the order listed, which is their child order. Tops and bottoms are
// served before lefts and rights, and the client last, whatever that order is: with edges of 20,
// 30, 40 and 50 taken, the client gets 300 - 40 - 50 = 210 by 200 - 20 - 30 = 150, even when
// listed first.
struct TAlignCase {
    const char* Name;
    std::vector<TAlignedChild> Children;
};

// On a client of 300 x 200. The start places are deliberately wrong for aligned children.
const TAlignCase AlignCases[] = {
    {"tops stack down in child order across the whole width",
     {{alTop, Bounds(5, 5, 40, 20), true, "0,0 300x20"}, {alTop, Bounds(7, 90, 10, 30), true, "0,20 300x30"}}},
    {"bottoms stack up from the bottom in child order",
     {{alBottom, Bounds(5, 5, 40, 20), true, "0,180 300x20"}, {alBottom, Bounds(0, 0, 10, 30), true, "0,150 300x30"}}},
    {"left and right take the height between top and bottom",
     {{alLeft, Bounds(9, 9, 40, 10), true, "0,20 40x150"},
      {alRight, Bounds(9, 9, 50, 10), true, "250,20 50x150"},
      {alTop, Bounds(9, 9, 10, 20), true, "0,0 300x20"},
      {alBottom, Bounds(9, 9, 10, 30), true, "0,170 300x30"}}},
    {"lefts and rights stack inwards in child order",
     {{alLeft, Bounds(0, 0, 40, 10), true, "0,0 40x200"},
      {alRight, Bounds(0, 0, 50, 10), true, "250,0 50x200"},
      {alLeft, Bounds(0, 0, 30, 10), true, "40,0 30x200"},
      {alRight, Bounds(0, 0, 20, 10), true, "230,0 20x200"}}},
    {"client fills what the edges leave, wherever it stands in child order",
     {{alClient, Bounds(1, 2, 3, 4), true, "40,20 210x150"},
      {alLeft, Bounds(0, 0, 40, 10), true, "0,20 40x150"},
      {alRight, Bounds(0, 0, 50, 10), true, "250,20 50x150"},
      {alTop, Bounds(0, 0, 10, 20), true, "0,0 300x20"},
      {alBottom, Bounds(0, 0, 10, 30), true, "0,170 300x30"}}},
    {"hidden children take no room",
     {{alTop, Bounds(0, 0, 10, 20), false, nullptr},
      {alLeft, Bounds(0, 0, 40, 10), false, nullptr},
      {alTop, Bounds(0, 0, 10, 30), true, "0,0 300x30"},
      {alClient, Bounds(0, 0, 10, 10), true, "0,30 300x170"}}},
    {"unaligned children stay where they were put",
     {{alNone, Bounds(10, 60, 50, 40), true, "10,60 50x40"}, {alTop, Bounds(0, 0, 10, 20), true, "0,0 300x20"}}},
};

}  // namespace

TEST_F(AlignTest, AlignedChildrenTakeTheirEdgesOfTheClientArea)
{
    // One colour for each child, picked by its index; a case with more than five children needs
    // more colours here, or the index runs past the end.
    const TColor Colors[] = {clRed, clLime, clBlue, clYellow, clFuchsia};
    for (const TAlignCase& Case : AlignCases) {
        SCOPED_TRACE(Case.Name);
        std::vector<TPanel*> Panels;
        for (const TAlignedChild& Child : Case.Children) {
            Panels.push_back(NewPanel(Form.get(), Child.Align, Child.Start, Colors[Panels.size()]));
            // Hidden only after it was aligned, so a hidden child must also give back the room it
            // had at first.
            Panels.back()->SetVisible(Child.Visible);
        }
        // Places are compared once the whole case stands, because a later child moves earlier
        // ones: a left panel created first has the full height of 200 until a top and a bottom cut
        // it to 150.
        for (std::size_t Index = 0; Index < Panels.size(); ++Index) {
            if (Case.Children[Index].Expected != nullptr) {
                EXPECT_EQ(Place(Panels[Index]), Case.Children[Index].Expected) << "child " << Index;
            }
        }
        ExpectPaintedWhereTheyStand(Panels);
        // The form serves the next case too, and panels left on it would go on taking their edges.
        for (TPanel* Panel : Panels)
            delete Panel;
    }
}

TEST_F(AlignTest, ResizingTheWindowPlacesAlignedChildrenAgain)
{
    TPanel* Top = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 20), clRed);
    TPanel* Bottom = NewPanel(Form.get(), alBottom, Bounds(0, 0, 10, 30), clLime);
    TPanel* Left = NewPanel(Form.get(), alLeft, Bounds(0, 0, 40, 10), clBlue);
    TPanel* Client = NewPanel(Form.get(), alClient, Bounds(0, 0, 10, 10), clYellow);
    // Grows, shrinks, takes odd sizes and returns to the first size, where the places must be the
    // original ones again.
    const TPoint Sizes[] = {{400, 260}, {250, 150}, {301, 199}, {300, 200}};
    for (TPoint Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.X) + " x " + std::to_string(Size.Y));
        Driver.ResizeWindow(Form.get(), Size.X, Size.Y);
        // Fatal, because the places below are computed from Size and mean nothing if the window
        // did not take it.
        ASSERT_EQ(Form->ClientWidth(), Size.X);
        ASSERT_EQ(Form->ClientHeight(), Size.Y);
        EXPECT_EQ(Place(Top), Place(Bounds(0, 0, Size.X, 20)));
        EXPECT_EQ(Place(Bottom), Place(Bounds(0, Size.Y - 30, Size.X, 30)));
        // The 50 is the top's 20 and the bottom's 30: at 250 x 150 the left panel is 40x100 and
        // the client 210x100.
        EXPECT_EQ(Place(Left), Place(Bounds(0, 20, 40, Size.Y - 50)));
        EXPECT_EQ(Place(Client), Place(Bounds(40, 20, Size.X - 40, Size.Y - 50)));
        ExpectPaintedWhereTheyStand({Top, Bottom, Left, Client});
    }
}

TEST_F(AlignTest, AHiddenChildShownAgainTakesItsEdgeAtTheParentsNewSize)
{
    TPanel* First = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 20));
    TPanel* Second = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 30));
    TPanel* Rest = NewPanel(Form.get(), alClient, Bounds(0, 0, 10, 10));
    First->Hide();
    EXPECT_EQ(Place(Second), "0,0 300x30");
    EXPECT_EQ(Place(Rest), "0,30 300x170");
    // Resized while First is hidden, so its old width of 300 is out of date and showing it must
    // work out the new 400.
    Driver.ResizeWindow(Form.get(), 400, 260);
    First->Show();
    EXPECT_EQ(Place(First), "0,0 400x20");
    EXPECT_EQ(Place(Second), "0,20 400x30");
    // The height is what both tops leave: 260 - 20 - 30 = 210.
    EXPECT_EQ(Place(Rest), "0,50 400x210");
}

namespace {

// Leave takes the pointer by reference so that a case which destroys the panel can also clear the
// test's pointer.
struct TLeaveCase {
    const char* Name;
    std::function<void(TPanel*& Leaving)> Leave;
};

const TLeaveCase LeaveCases[] = {
    {"aligned no more", [](TPanel*& Leaving) { Leaving->SetAlign(alNone); }},
    {"taken off its parent", [](TPanel*& Leaving) { Leaving->SetParent(nullptr); }},
    {"destroyed",
     [](TPanel*& Leaving) {
         delete Leaving;
         Leaving = nullptr;
     }},
};

}  // namespace

TEST_F(AlignTest, AChildThatLeavesItsEdgeGivesItsRoomBack)
{
    for (const TLeaveCase& Case : LeaveCases) {
        SCOPED_TRACE(Case.Name);
        TPanel* Leaving = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 20));
        TPanel* Below = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 30));
        TPanel* Rest = NewPanel(Form.get(), alClient, Bounds(0, 0, 10, 10));
        Case.Leave(Leaving);
        // Below moves up by the 20 that Leaving held, from 0,20 to 0,0, and Rest grows from 150 to
        // 170.
        EXPECT_EQ(Place(Below), "0,0 300x30");
        EXPECT_EQ(Place(Rest), "0,30 300x170");
        // Does nothing after the case that destroyed the panel, as its pointer is null by then; in
        // the other two the panel still exists and is deleted here.
        delete Leaving;
        delete Below;
        delete Rest;
    }
}

TEST_F(AlignTest, ReorderingAlignedChildrenStacksThemInTheNewOrder)
{
    TPanel* First = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 20));
    TPanel* Second = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 30));
    TPanel* Last = NewPanel(Form.get(), alBottom, Bounds(0, 0, 10, 40));
    TPanel* Nearer = NewPanel(Form.get(), alBottom, Bounds(0, 0, 10, 10));
    // The front is the end of the child order, so First now stacks below Second.
    First->BringToFront();
    EXPECT_EQ(Place(Second), "0,0 300x30");
    EXPECT_EQ(Place(First), "0,30 300x20");
    // Index 0 is the start of the child order, which for bottoms means nearest the edge: Nearer
    // takes 200 - 10 = 190, and Last stacks above it at 190 - 40 = 150.
    Form->SetChildOrder(Nearer, 0);
    EXPECT_EQ(Place(Nearer), "0,190 300x10");
    EXPECT_EQ(Place(Last), "0,150 300x40");
}

// Two rules meet here: auto-sizing would fit both dimensions to the text, while alignment fixes
// the width. The label must take its height from the first and its width from the second, and the
// panel below must follow each change of height.
TEST_F(AlignTest, AnAutoSizedLabelAlongTheTopKeepsTheWholeWidthAndTakesItsTextsHeight)
{
    auto* Label = new TLabel(Form.get());
    Label->SetParent(Form.get());
    Label->SetAlign(alTop);
    TPanel* Below = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 30));
    // The same text on an unaligned label measures the height the text needs.
    auto* Measure = new TLabel(Form.get());
    Measure->SetParent(Form.get());
    // Beyond the right edge of the client area, even at the later width of 360; being unaligned,
    // it takes no room from the others.
    Measure->SetLeft(500);
    // Whoever watches the label's size never sees it narrower than its edge.
    std::vector<int> SeenWidths;
    Label->OnResize = TNotifyEvent::FromCallable([&](TObject*) { SeenWidths.push_back(Label->Width()); });
    struct TStep {
        const char* Caption;
        int FontSize;
    };
    // A text narrower than the window, one wider, a larger font and no text at all; the last must
    // still give the label a height above zero.
    const TStep Steps[] = {
        {"Short", 8},
        {"A caption much wider than the window it stands on, which must not widen the label", 8},
        {"Tall", 24},
        {"", 12},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Caption);
        for (TLabel* Each : {Label, Measure}) {
            // Font and caption change separately, so the label may be sized in between, with the
            // old text in the new font; SeenWidths catches a wrong width there too.
            Each->Font()->SetSize(Step.FontSize);
            Each->SetCaption(Step.Caption);
        }
        EXPECT_EQ(Place(Label), Place(Bounds(0, 0, 300, Measure->Height())));
        EXPECT_GT(Label->Height(), 0);
        EXPECT_EQ(Place(Below), Place(Bounds(0, Measure->Height(), 300, 30))) << "the next one stacks below";
    }
    Driver.ResizeWindow(Form.get(), 360, 200);
    EXPECT_EQ(Label->Width(), 360);
    EXPECT_EQ(Label->Height(), Measure->Height());
    // Without this, the loop below would pass with no width recorded.
    EXPECT_FALSE(SeenWidths.empty());
    for (int Width : SeenWidths)
        EXPECT_TRUE(Width == 300 || Width == 360) << Width;
}

TEST_F(AlignTest, AnchorsMoveOnlyTheUnalignedChildren)
{
    // Anchors that would pull each aligned child off its edge.
    TPanel* Top = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 20));
    Top->SetAnchors(akLeft | akTop | akRight | akBottom);
    TPanel* Bottom = NewPanel(Form.get(), alBottom, Bounds(0, 0, 10, 30));
    TPanel* Left = NewPanel(Form.get(), alLeft, Bounds(0, 0, 40, 10));
    Left->SetAnchors(akRight | akBottom);
    // Anchored right and bottom, it keeps its distances of 50 and 60 from those edges and its
    // size: at 400 x 260 it stands at 300,160.
    TPanel* Corner = NewPanel(Form.get(), alNone, Bounds(200, 100, 50, 40));
    Corner->SetAnchors(akRight | akBottom);
    // Held at both left and right, it keeps its left at 60 and widens with the window, from 100 to
    // 200 at a width of 400.
    TPanel* Stretched = NewPanel(Form.get(), alNone, Bounds(60, 60, 100, 40));
    Stretched->SetAnchors(akLeft | akTop | akRight);
    TPanel* Still = NewPanel(Form.get(), alNone, Bounds(60, 120, 30, 20));
    // One dimension at a time as well, so an aligned child keeps its bounds along the other.
    const TPoint Sizes[] = {{300, 260}, {400, 260}, {400, 200}, {300, 200}};
    for (TPoint Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.X) + " x " + std::to_string(Size.Y));
        Driver.ResizeWindow(Form.get(), Size.X, Size.Y);
        // Growth is counted from the original 300 x 200 and not from the previous step, so an
        // error that builds up from one resize to the next shows.
        const int GrewX = Size.X - 300, GrewY = Size.Y - 200;
        EXPECT_EQ(Place(Top), Place(Bounds(0, 0, Size.X, 20)));
        EXPECT_EQ(Place(Bottom), Place(Bounds(0, Size.Y - 30, Size.X, 30)));
        EXPECT_EQ(Place(Left), Place(Bounds(0, 20, 40, Size.Y - 50)));
        EXPECT_EQ(Place(Corner), Place(Bounds(200 + GrewX, 100 + GrewY, 50, 40)));
        EXPECT_EQ(Place(Stretched), Place(Bounds(60, 60, 100 + GrewX, 40)));
        EXPECT_EQ(Place(Still), "60,120 30x20");
    }
}
