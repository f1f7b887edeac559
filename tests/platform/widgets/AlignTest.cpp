// Where the platform puts controls and windows by itself: aligned children along their
// parent's edges, a window fitted once around its controls, and a form placed as it is shown.
// Places are compared as "left,top widthxheight" so a failure reads as a place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"

namespace {

std::string Place(const TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + " " + std::to_string(R.Width()) + "x" +
           std::to_string(R.Height());
}

std::string Place(const TControl* Control)
{
    return Place(Control->BoundsRect());
}

// A plain panel in one colour, so a grab shows where its native window really is.
TPanel* NewPanel(TWinControl* Parent, TAlign Align, TRect Where, TColor Color = clSilver)
{
    auto* Panel = new TPanel(Parent);
    Panel->SetBevelOuter(bvNone);
    Panel->SetColor(Color);
    Panel->SetParent(Parent);
    Panel->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    Panel->SetAlign(Align);
    return Panel;
}

class AlignTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 30, 320, 240);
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
            const TPoint Middle{Panel->Left() + Panel->Width() / 2, Panel->Top() + Panel->Height() / 2};
            EXPECT_EQ(Image->Pixel(Middle.X, Middle.Y), Panel->Color()) << "panel at " << Place(Panel);
        }
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
};

struct TAlignedChild {
    TAlign Align;
    TRect Start;
    bool Visible;
    const char* Expected;  // nullptr for a hidden child, whose place does not matter
};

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
    const TColor Colors[] = {clRed, clLime, clBlue, clYellow, clFuchsia};
    for (const TAlignCase& Case : AlignCases) {
        SCOPED_TRACE(Case.Name);
        std::vector<TPanel*> Panels;
        for (const TAlignedChild& Child : Case.Children) {
            Panels.push_back(NewPanel(Form.get(), Child.Align, Child.Start, Colors[Panels.size()]));
            Panels.back()->SetVisible(Child.Visible);
        }
        for (std::size_t Index = 0; Index < Panels.size(); ++Index) {
            if (Case.Children[Index].Expected != nullptr) {
                EXPECT_EQ(Place(Panels[Index]), Case.Children[Index].Expected) << "child " << Index;
            }
        }
        ExpectPaintedWhereTheyStand(Panels);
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
    const TPoint Sizes[] = {{400, 260}, {250, 150}, {301, 199}, {300, 200}};
    for (TPoint Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.X) + " x " + std::to_string(Size.Y));
        Driver.ResizeWindow(Form.get(), Size.X, Size.Y);
        ASSERT_EQ(Form->ClientWidth(), Size.X);
        ASSERT_EQ(Form->ClientHeight(), Size.Y);
        EXPECT_EQ(Place(Top), Place(Bounds(0, 0, Size.X, 20)));
        EXPECT_EQ(Place(Bottom), Place(Bounds(0, Size.Y - 30, Size.X, 30)));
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
    Driver.ResizeWindow(Form.get(), 400, 260);
    First->Show();
    EXPECT_EQ(Place(First), "0,0 400x20");
    EXPECT_EQ(Place(Second), "0,20 400x30");
    EXPECT_EQ(Place(Rest), "0,50 400x210");
}

namespace {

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
        EXPECT_EQ(Place(Below), "0,0 300x30");
        EXPECT_EQ(Place(Rest), "0,30 300x170");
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
    First->BringToFront();
    EXPECT_EQ(Place(Second), "0,0 300x30");
    EXPECT_EQ(Place(First), "0,30 300x20");
    Form->SetChildOrder(Nearer, 0);
    EXPECT_EQ(Place(Nearer), "0,190 300x10");
    EXPECT_EQ(Place(Last), "0,150 300x40");
}

TEST_F(AlignTest, AnAutoSizedLabelAlongTheTopKeepsTheWholeWidthAndTakesItsTextsHeight)
{
    auto* Label = new TLabel(Form.get());
    Label->SetParent(Form.get());
    Label->SetAlign(alTop);
    TPanel* Below = NewPanel(Form.get(), alTop, Bounds(0, 0, 10, 30));
    // The same text on an unaligned label measures the height the text needs.
    auto* Measure = new TLabel(Form.get());
    Measure->SetParent(Form.get());
    Measure->SetLeft(500);
    // Whoever watches the label's size never sees it narrower than its edge.
    std::vector<int> SeenWidths;
    Label->OnResize = TNotifyEvent::FromCallable([&](TObject*) { SeenWidths.push_back(Label->Width()); });
    struct TStep {
        const char* Caption;
        int FontSize;
    };
    const TStep Steps[] = {
        {"Short", 8},
        {"A caption much wider than the window it stands on, which must not widen the label", 8},
        {"Tall", 24},
        {"", 12},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Caption);
        for (TLabel* Each : {Label, Measure}) {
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
    TPanel* Corner = NewPanel(Form.get(), alNone, Bounds(200, 100, 50, 40));
    Corner->SetAnchors(akRight | akBottom);
    TPanel* Stretched = NewPanel(Form.get(), alNone, Bounds(60, 60, 100, 40));
    Stretched->SetAnchors(akLeft | akTop | akRight);
    TPanel* Still = NewPanel(Form.get(), alNone, Bounds(60, 120, 30, 20));
    // One dimension at a time as well, so an aligned child keeps its bounds along the other.
    const TPoint Sizes[] = {{300, 260}, {400, 260}, {400, 200}, {300, 200}};
    for (TPoint Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.X) + " x " + std::to_string(Size.Y));
        Driver.ResizeWindow(Form.get(), Size.X, Size.Y);
        const int GrewX = Size.X - 300, GrewY = Size.Y - 200;
        EXPECT_EQ(Place(Top), Place(Bounds(0, 0, Size.X, 20)));
        EXPECT_EQ(Place(Bottom), Place(Bounds(0, Size.Y - 30, Size.X, 30)));
        EXPECT_EQ(Place(Left), Place(Bounds(0, 20, 40, Size.Y - 50)));
        EXPECT_EQ(Place(Corner), Place(Bounds(200 + GrewX, 100 + GrewY, 50, 40)));
        EXPECT_EQ(Place(Stretched), Place(Bounds(60, 60, 100 + GrewX, 40)));
        EXPECT_EQ(Place(Still), "60,120 30x20");
    }
}

namespace {

// Fitting a window to its controls, the way a program does it once after building a window.
void FitToControls(TCustomForm* Form)
{
    Form->SetAutoSize(true);
    Form->SetAutoSize(false);
}

struct TFitChild {
    TAlign Align;
    TRect Where;
    bool Visible{true};
};

struct TFitCase {
    const char* Name;
    std::vector<TFitChild> Children;
    TPoint Client;  // after fitting a client of 500 x 400
};

const TFitCase FitCases[] = {
    {"the left and top margin is repeated on the right and bottom",
     {{alNone, Bounds(8, 8, 305, 89)}, {alNone, Bounds(165, 105, 73, 25)}},
     {321, 138}},
    {"a box in the corner leaves no margin", {{alNone, Bounds(0, 0, 120, 60)}}, {120, 60}},
    {"the margin is measured below a top-aligned child",
     {{alTop, Bounds(0, 0, 10, 20)}, {alNone, Bounds(0, 24, 305, 73)}, {alNone, Bounds(0, 105, 173, 25)}},
     {305, 134}},
    {"the margin is measured beside a left-aligned child",
     {{alLeft, Bounds(0, 0, 50, 10)}, {alNone, Bounds(58, 8, 100, 40)}},
     {166, 56}},
    {"right and bottom aligned children keep their room",
     {{alRight, Bounds(0, 0, 30, 10)}, {alBottom, Bounds(0, 0, 10, 20)}, {alNone, Bounds(8, 8, 100, 40)}},
     {146, 76}},
    {"hidden children count for nothing",
     {{alTop, Bounds(0, 0, 10, 20), false}, {alNone, Bounds(0, 24, 100, 40)}, {alNone, Bounds(8, 8, 400, 300), false}},
     {100, 88}},
    {"a box beyond the client grows the window", {{alNone, Bounds(10, 10, 600, 450)}}, {620, 470}},
    {"without unaligned children the size stays", {{alTop, Bounds(0, 0, 10, 20)}, {alClient, Bounds(0, 0, 5, 5)}}, {500, 400}},
    {"with only hidden unaligned children the size stays", {{alNone, Bounds(8, 8, 100, 40), false}}, {500, 400}},
};

}  // namespace

TEST(FitToControls, ClientBecomesTheBoxOfTheUnalignedChildrenWithEvenMargins)
{
    TTestDriver Driver;
    for (const TFitCase& Case : FitCases) {
        for (bool Shown : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Shown ? ", shown" : ", not yet shown"));
            TForm Form(nullptr);
            Form.SetBounds(60, 40, 520, 440);
            Form.SetClientWidth(500);
            Form.SetClientHeight(400);
            std::vector<TPanel*> Children;
            for (const TFitChild& Child : Case.Children) {
                Children.push_back(NewPanel(&Form, Child.Align, Child.Where));
                Children.back()->SetVisible(Child.Visible);
            }
            if (Shown) {
                Form.Show();
                Driver.Pump();
            }
            const int FrameWidth = Form.Width() - Form.ClientWidth(), FrameHeight = Form.Height() - Form.ClientHeight();
            const TPoint Corner{Form.Left(), Form.Top()};

            FitToControls(&Form);
            Driver.Pump();
            EXPECT_FALSE(Form.AutoSize());
            EXPECT_EQ(Form.ClientWidth(), Case.Client.X);
            EXPECT_EQ(Form.ClientHeight(), Case.Client.Y);
            EXPECT_EQ(Form.Width() - Form.ClientWidth(), FrameWidth) << "the frame stays as it was";
            EXPECT_EQ(Form.Height() - Form.ClientHeight(), FrameHeight);
            EXPECT_EQ(Form.Left(), Corner.X) << "the window does not move";
            EXPECT_EQ(Form.Top(), Corner.Y);
            for (std::size_t Index = 0; Index < Children.size(); ++Index) {
                if (Case.Children[Index].Align == alNone) {
                    EXPECT_EQ(Place(Children[Index]), Place(Case.Children[Index].Where)) << "child " << Index;
                }
            }
        }
    }
}

TEST(FitToControls, AlignedChildrenFollowTheFittedClient)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    Form.SetClientWidth(500);
    Form.SetClientHeight(400);
    TPanel* Top = NewPanel(&Form, alTop, Bounds(0, 0, 10, 20));
    TPanel* Bottom = NewPanel(&Form, alBottom, Bounds(0, 0, 10, 20));
    TPanel* Right = NewPanel(&Form, alRight, Bounds(0, 0, 30, 10));
    NewPanel(&Form, alNone, Bounds(8, 28, 100, 40));
    FitToControls(&Form);
    ASSERT_EQ(Form.ClientWidth(), 146);
    ASSERT_EQ(Form.ClientHeight(), 96);
    EXPECT_EQ(Place(Top), "0,0 146x20");
    EXPECT_EQ(Place(Bottom), "0,76 146x20");
    EXPECT_EQ(Place(Right), "116,20 30x56");
}

TEST(FitToControls, FitsTheClientBelowAMenuBar)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Menu = new TMainMenu(&Form);
    auto* File = new TMenuItem(&Form);
    File->SetCaption("&File");
    Menu->Items()->Add(File);
    Form.SetMenu(Menu);
    Form.SetClientWidth(500);
    Form.SetClientHeight(400);
    Form.Show();
    Driver.Pump();
    const int Above = Form.Height() - Form.ClientHeight();
    ASSERT_GT(Above, 0) << "the menu bar takes room above the client";
    NewPanel(&Form, alNone, Bounds(8, 8, 305, 89));
    NewPanel(&Form, alNone, Bounds(165, 105, 73, 25));
    FitToControls(&Form);
    Driver.Pump();
    EXPECT_EQ(Form.ClientWidth(), 321);
    EXPECT_EQ(Form.ClientHeight(), 138);
    EXPECT_EQ(Form.Height() - Form.ClientHeight(), Above);
}

TEST(FitToControls, AHeaderLabelAboveATextBoxAndAButton)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Header = new TLabel(&Form);
    Header->SetParent(&Form);
    Header->SetAlign(alTop);
    Header->SetAlignment(taCenter);
    Header->Font()->SetName("Verdana");
    Header->Font()->SetSize(12);
    Header->Font()->SetStyle(fsBold);
    Header->SetCaption("How to use this program");
    auto* Text = new TMemo(&Form);
    Text->SetParent(&Form);
    Text->SetBounds(0, 24, 305, 73);
    auto* Start = new TButton(&Form);
    Start->SetParent(&Form);
    Start->SetBounds(0, 105, 173, 25);
    Form.SetClientWidth(Text->Width());
    FitToControls(&Form);

    const int H = Header->Height();
    ASSERT_GT(H, 0);
    ASSERT_LT(H, 24) << "the header fits above the text box";
    EXPECT_EQ(Form.ClientWidth(), 305);
    EXPECT_EQ(Form.ClientHeight(), 130 + (24 - H));
    EXPECT_EQ(Place(Header), Place(Bounds(0, 0, 305, H)));
}

TEST(FitToControls, OnceSwitchedOffLaterMovesNoLongerResizeTheWindow)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    Form.SetClientWidth(500);
    Form.SetClientHeight(400);
    auto* Text = new TMemo(&Form);
    Text->SetParent(&Form);
    Text->SetBounds(8, 8, 305, 89);
    auto* Close = new TButton(&Form);
    Close->SetParent(&Form);
    Close->SetBounds(165, 105, 73, 25);
    FitToControls(&Form);
    Form.Show();
    Driver.Pump();
    ASSERT_EQ(Form.ClientWidth(), 321);
    ASSERT_EQ(Form.ClientHeight(), 138);
    Close->SetBounds(400, 300, 90, 30);
    Text->SetBounds(20, 20, 100, 50);
    auto* Added = new TButton(&Form);
    Added->SetParent(&Form);
    Added->SetBounds(350, 350, 75, 25);
    Driver.Pump();
    EXPECT_EQ(Form.ClientWidth(), 321);
    EXPECT_EQ(Form.ClientHeight(), 138);
}

namespace {

enum TExpectedPlace : std::uint8_t { epOnMainForm, epOnScreen, epAsDesigned };

struct TCentreCase {
    const char* Name;
    TPosition Position;
    bool WithMainForm;
    TExpectedPlace Expected;
};

const TCentreCase CentreCases[] = {
    {"main form centre on the main form", poMainFormCenter, true, epOnMainForm},
    {"main form centre on the screen without a main form", poMainFormCenter, false, epOnScreen},
    {"screen centre ignores the main form", poScreenCenter, true, epOnScreen},
    {"screen centre without a main form", poScreenCenter, false, epOnScreen},
    {"designed stays where it was put", poDesigned, true, epAsDesigned},
};

class PlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<TForm>(nullptr);
        Main->SetBounds(50, 60, 500, 300);
        // A menu bar sets the client apart from the frame, so centring on the wrong one shows.
        auto* Menu = new TMainMenu(Main.get());
        auto* File = new TMenuItem(Main.get());
        File->SetCaption("&File");
        Menu->Items()->Add(File);
        Main->SetMenu(Menu);
    }
    void TearDown() override { Application->SetMainForm(nullptr); }

    // Twice the centre, so odd sizes compare exactly.
    static TPoint DoubledCentre(const TControl* Control)
    {
        return {2 * Control->Left() + Control->Width(), 2 * Control->Top() + Control->Height()};
    }
    static void ExpectCentredOn(const TControl* Form, TPoint Doubled)
    {
        EXPECT_LE(std::abs(DoubledCentre(Form).X - Doubled.X), 1) << Place(Form);
        EXPECT_LE(std::abs(DoubledCentre(Form).Y - Doubled.Y), 1) << Place(Form);
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Main;
};

}  // namespace

TEST_F(PlacementTest, CentredFormsCentreTheirFrameEachTimeTheyAreShown)
{
    Main->Show();
    Driver.Pump();
    ASSERT_GT(Main->Height() - Main->ClientHeight(), 2) << "the client centre lies apart from the frame's";
    for (const TCentreCase& Case : CentreCases) {
        SCOPED_TRACE(Case.Name);
        Application->SetMainForm(Case.WithMainForm ? Main.get() : nullptr);
        TForm Dialog(nullptr);
        Dialog.SetBounds(5, 7, 201, 121);
        Dialog.SetPosition(Case.Position);
        for (TPoint MainAt : {TPoint{50, 60}, TPoint{120, 90}}) {
            Main->SetBounds(MainAt.X, MainAt.Y, 500, 300);
            Dialog.Show();
            Driver.Pump();
            EXPECT_EQ(Dialog.Width(), 201) << "placing never resizes";
            EXPECT_EQ(Dialog.Height(), 121);
            switch (Case.Expected) {
            case epOnMainForm: ExpectCentredOn(&Dialog, DoubledCentre(Main.get())); break;
            case epOnScreen: ExpectCentredOn(&Dialog, {Screen->Width(), Screen->Height()}); break;
            case epAsDesigned: EXPECT_EQ(Place(&Dialog), "5,7 201x121"); break;
            }
            Dialog.Hide();
        }
    }
}

TEST_F(PlacementTest, TheMainFormItselfCentresOnTheScreen)
{
    Application->SetMainForm(Main.get());
    Main->SetPosition(poMainFormCenter);
    Main->Show();
    Driver.Pump();
    ExpectCentredOn(Main.get(), {Screen->Width(), Screen->Height()});
}

TEST_F(PlacementTest, SystemPlacedFormsCascadeBelowTheMainFormsMenuOnTheirFirstShowing)
{
    Application->SetMainForm(Main.get());
    Main->Show();
    Driver.Pump();
    const TPoint Corner = Main->ClientToScreen({0, 0});
    ASSERT_GT(Corner.Y, Main->Top()) << "the client starts below the menu bar";

    // Each system-placed window steps further down the diagonal from the client corner, in
    // a cycle of eight places.
    auto StepOf = [&](const TForm& Form) {
        const int Offset = Form.Left() - Corner.X;
        EXPECT_EQ(Form.Top() - Corner.Y, Offset) << "on the diagonal from the client corner";
        EXPECT_EQ((Offset - 16) % 24, 0) << Offset;
        EXPECT_TRUE(Offset >= 16 && Offset <= 16 + 7 * 24) << Offset;
        return (Offset - 16) / 24;
    };
    std::vector<std::unique_ptr<TForm>> Windows;
    std::vector<std::string> FirstPlaces;
    int Previous = -1;
    for (int Index = 0; Index < 9; ++Index) {
        SCOPED_TRACE("window " + std::to_string(Index));
        Windows.push_back(std::make_unique<TForm>(nullptr));
        TForm& Window = *Windows.back();
        Window.SetBounds(0, 0, 150, 100);
        Window.SetPosition(Index % 2 ? poDefault : poDefaultPosOnly);
        Window.Show();
        Driver.Pump();
        const int Step = StepOf(Window);
        if (Previous >= 0) {
            EXPECT_EQ(Step, (Previous + 1) % 8) << "one step further than the window before";
        }
        Previous = Step;
        FirstPlaces.push_back(Place(&Window));
    }
    for (std::size_t Index = 0; Index < Windows.size(); ++Index) {
        Windows[Index]->Hide();
        Windows[Index]->Show();
        Driver.Pump();
        EXPECT_EQ(Place(Windows[Index].get()), FirstPlaces[Index]) << "shown again, window " << Index << " stays";
    }
    Windows[0]->SetBounds(300, 200, 150, 100);
    Windows[0]->Hide();
    Windows[0]->Show();
    Driver.Pump();
    EXPECT_EQ(Place(Windows[0].get()), "300,200 150x100") << "a window moved since keeps its new place";
}
