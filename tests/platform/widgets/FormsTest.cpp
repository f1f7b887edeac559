// Forms as windows: closing with a refusal, the user's resizing within the constraints, the
// screen's list of forms, native windows made when a window is first shown, and where a control
// stands in its form.
#include <gtest/gtest.h>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

TEST(Forms, CloseHidesByDefaultAndOnCloseMayRefuse)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    Form.Show();
    Driver.Pump();
    TCloseAction Choice = caNone;
    Form.OnClose = TCloseEvent::FromCallable([&](TObject*, TCloseAction& Action) { Action = Choice; });
    Form.Close();
    EXPECT_TRUE(Form.Visible());
    Form.OnClose.Clear();
    Form.Close();
    EXPECT_FALSE(Form.Visible());
}

TEST(Forms, UserResizingStaysWithinTheConstraints)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    Form.SetBounds(10, 10, 300, 200);
    Form.Constraints()->SetMinWidth(250);
    Form.Constraints()->SetMinHeight(150);
    Form.Show();
    Driver.Pump();
    Driver.ResizeWindow(&Form, 100, 100);
    EXPECT_EQ(Form.Width(), 250);
    EXPECT_EQ(Form.Height(), 150);
    Driver.ResizeWindow(&Form, 400, 300);
    EXPECT_EQ(Form.ClientWidth(), 400) << "enlarging is fine";
}

TEST(Forms, ScreenListsEveryForm)
{
    TTestDriver Driver;
    int Before = Screen->FormCount();
    {
        TForm A(nullptr), B(nullptr);
        EXPECT_EQ(Screen->FormCount(), Before + 2);
        EXPECT_EQ(Screen->Forms(Before + 1), &B);
    }
    EXPECT_EQ(Screen->FormCount(), Before);
}

TEST(Forms, AWindowsControlsGetTheirNativeWindowsWhenItIsFirstShown)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Panel = new TPanel(&Form);
    Panel->SetParent(&Form);
    auto* Edit = new TEdit(&Form);
    Edit->SetParent(Panel);
    Edit->SetText("kept");
    EXPECT_FALSE(Panel->HandleAllocated()) << "a window built ahead of its showing costs nothing yet";
    EXPECT_FALSE(Edit->HandleAllocated());
    Form.Show();
    Driver.Pump();
    ASSERT_TRUE(Edit->HandleAllocated());
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    EXPECT_EQ(Edit->SelLength(), 2) << "the native edit got the text set before it was made";
    EXPECT_EQ(Edit->Text(), "kept");
}

// A control's place in its form adds up its own place and its parents', whatever window it is
// in; a form shown inside another is a form of its own.
TEST(Forms, AControlsOriginInItsFormAddsUpItsParentsPlaces)
{
    TTestDriver Driver;
    TForm Host(nullptr);
    TForm Inner(nullptr);
    Inner.SetHostForm(&Host);
    Inner.SetBounds(40, 30, 200, 150);
    auto* Panel = new TPanel(&Inner);
    Panel->SetParent(&Inner);
    Panel->SetBounds(10, 20, 100, 80);
    auto* Label = new TLabel(&Inner);
    Label->SetParent(Panel);
    Label->SetBounds(3, 4, 30, 13);
    struct TOriginCase {
        const char* Name;
        const TControl* Control;
        TPoint Origin;
    };
    const TOriginCase Cases[] = {
        {"a control on a panel", Label, {13, 24}},
        {"the panel", Panel, {10, 20}},
        {"the form itself", &Inner, {0, 0}},
        {"no control", nullptr, {0, 0}},
    };
    for (const TOriginCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TPoint Origin = OriginInForm(Case.Control);
        EXPECT_EQ(Origin.X, Case.Origin.X);
        EXPECT_EQ(Origin.Y, Case.Origin.Y);
    }
}
