// A window fitted once around its controls, as a program does after building a window: the
// client becomes the box of its unaligned children with even margins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/widgets/Places.h"

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Fitting a window to its controls, the way a program does it once after building a window.
void FitToControls(TCustomForm* Form)
{
    // Turning AutoSize on does the fitting, and turning it off again keeps the size reached, so
    // the order of the two calls matters. While it is on, the size belongs to the controls; the
    // last test of these shows that after this pair they can move without resizing the window.
    Form->SetAutoSize(true);
    Form->SetAutoSize(false);
}

// One panel to create. An aligned child's rectangle matters only for its thickness: an alTop one
// asked for as 10 x 20 keeps the height 20 and is stretched to the client's width.
struct TFitChild {
    TAlign Align;
    TRect Where;
    bool Visible{true};
};

// One row of the table; the order of Children is the order in which the panels are created, and so
// the order in which they are aligned.
struct TFitCase {
    const char* Name;
    std::vector<TFitChild> Children;
    TPoint Client;  // after fitting a client of 500 x 400
};

// Aligned children first take their strips, then the gap left of and above the box of visible
// unaligned children is repeated on its far sides. In the first row the box runs from 8 to 313
// across and from 8 to 130 down, so a margin of 8 gives 321 x 138. With a strip of 20 on top and
// the box from 24 to 130, the margin is 24 - 20 = 4 and the height 134. Strips on the right and
// bottom are added last: 108 + 8 + 30 = 146 and 48 + 8 + 20 = 76.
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

// Runs each row twice, on a form not yet shown and on one already on the screen, since the fit has
// to give the same client either way.
TEST(FitToControls, ClientBecomesTheBoxOfTheUnalignedChildrenWithEvenMargins)
{
    TTestDriver Driver;
    for (const TFitCase& Case : FitCases) {
        for (bool Shown : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Shown ? ", shown" : ", not yet shown"));
            TForm Form(nullptr);
            Form.SetBounds(60, 40, 520, 440);
            // The outer bounds include the frame, so the client is set on its own afterwards. The
            // rows whose size must stay put expect exactly this 500 x 400.
            Form.SetClientWidth(500);
            Form.SetClientHeight(400);
            std::vector<TPanel*> Children;
            for (const TFitChild& Child : Case.Children) {
                // Panels are kept in table order, so that one index finds both a panel and its row
                // entry below; the form owns them.
                Children.push_back(NewPanel(&Form, Child.Align, Child.Where));
                Children.back()->SetVisible(Child.Visible);
            }
            if (Shown) {
                Form.Show();
                Driver.Pump();
            }
            // Taken after the optional showing and just before the fit, so that a difference found
            // later comes from the fit alone.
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
                // Only unaligned children, hidden ones included, must keep the place they were
                // given: the window is fitted around them, they are not moved to suit it. Aligned
                // ones follow the new client and are checked in the next test.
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
    // The box ends at 108 across and 68 down. Its margins are 8 on the left and 28 - 20 = 8 under
    // the top strip, so the client becomes 108 + 8 + 30 = 146 by 68 + 8 + 20 = 96.
    NewPanel(&Form, alNone, Bounds(8, 28, 100, 40));
    FitToControls(&Form);
    // The places below are derived from this size, so a wrong size ends the test here.
    ASSERT_EQ(Form.ClientWidth(), 146);
    ASSERT_EQ(Form.ClientHeight(), 96);
    // No messages are pumped after the fit, so the children must already be realigned when it
    // returns. Top and bottom take the full width first; the right strip gets what is left between
    // them, 96 - 20 - 20 = 56 high, starting at 146 - 30 = 116.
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
    // Everything outside the client in height, the menu bar included. The fit must leave it
    // unchanged, or the bar's room would be taken from the client.
    const int Above = Form.Height() - Form.ClientHeight();
    ASSERT_GT(Above, 0) << "the menu bar takes room above the client";
    // The same two boxes as in the table's first row, placed in client coordinates, so the menu
    // bar must not change the expected 321 x 138.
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
    // Only the width is preset, to that of the text box; the height is left for the fit to find.
    Form.SetClientWidth(Text->Width());
    FitToControls(&Form);

    // The label's height comes from its font, so it is read back instead of being written down. It
    // must stay under 24, where the text box starts, or no margin would be left to repeat.
    const int H = Header->Height();
    ASSERT_GT(H, 0);
    ASSERT_LT(H, 24) << "the header fits above the text box";
    EXPECT_EQ(Form.ClientWidth(), 305);
    // The button ends at 105 + 25 = 130, and the gap between header and text box is repeated below
    // it. A header 20 high would give 130 + 4 = 134.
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
    // These places reach well outside the fitted client. With the button added below, the box runs
    // from 20 to 490 across and 20 to 375 down, which the fitting rule would turn into 510 x 395;
    // the window must ignore that.
    Close->SetBounds(400, 300, 90, 30);
    Text->SetBounds(20, 20, 100, 50);
    auto* Added = new TButton(&Form);
    Added->SetParent(&Form);
    Added->SetBounds(350, 350, 75, 25);
    Driver.Pump();
    EXPECT_EQ(Form.ClientWidth(), 321);
    EXPECT_EQ(Form.ClientHeight(), 138);
}
