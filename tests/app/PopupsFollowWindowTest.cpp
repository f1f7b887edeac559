// The popups of the running program as windows of their own while the main window moves on the
// screen or changes size: each pinned popup goes as far as the picture goes, whether it stands
// where the program put it or where the user dragged it, and stays wholly on the screen.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// The main window is the application's, so that its moves reach the windows that stay with it.
class PopupsFollowWindowTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        Application->SetMainForm(Form);
        Driver.SetWorkAreas({{0, 0, 1600, 1200}});
        Form->SetWindowState(wsNormal);
        Form->SetBounds(100, 80, 900, 700);
        Driver.Pump();
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        RunningProgram::TearDown();
    }

    void PinByClick(TBoardHighlight* Circle)
    {
        Driver.MovePointer(Form->ClientToScreen({2, Form->ClientHeight() - 3}));
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        ASSERT_EQ(State(Circle), "Pinned");
    }
    TPoint Picture() const { return Form->BoardImage1->ClientToScreen({0, 0}); }
    // Where the popup stands from the picture's corner.
    TPoint FromPicture(const TPopupForm* Popup) const
    {
        const TPoint Corner = Picture();
        return {Popup->Left() - Corner.X, Popup->Top() - Corner.Y};
    }
};

}  // namespace

// The base-address popup where the program put it and the interrupt popup dragged away, before
// and after the main window is dragged, made larger (the picture centring itself anew) and
// dragged back: both keep their places beside the picture.
TEST_F(PopupsFollowWindowTest, PinnedPopupsGoAsFarAsThePicture)
{
    struct TChangeCase {
        const char* Name;
        TPoint Step;              // the window dragged by this much
        int ClientWidth{0};       // or its client area made this large
        int ClientHeight{0};
    };
    const TChangeCase Cases[] = {
        {"dragged", {150, 90}},
        {"larger", {}, 1100, 800},
        {"dragged back", {-120, -60}},
    };
    PinByClick(Form->BaseHighlight);
    PinByClick(Form->IRQHighlight);
    TPopupForm* Base = PopupOf(Form->BaseHighlight);
    TPopupForm* IRQ = PopupOf(Form->IRQHighlight);
    Driver.DragWindow(IRQ, {-40, 30});
    ASSERT_TRUE(IRQ->MovedByUser());
    ASSERT_FALSE(Base->MovedByUser());
    for (const TChangeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TPoint BaseFrom = FromPicture(Base), IRQFrom = FromPicture(IRQ), PictureWas = Picture();
        if (Case.ClientWidth > 0)
            Driver.ResizeWindow(Form, Case.ClientWidth, Case.ClientHeight);
        else
            Driver.DragWindow(Form, Case.Step);
        ASSERT_NE(Picture(), PictureWas) << "the picture moved on the screen";
        EXPECT_EQ(FromPicture(Base), BaseFrom) << "where the program put it";
        EXPECT_EQ(FromPicture(IRQ), IRQFrom) << "where the user put it";
        EXPECT_FALSE(Base->MovedByUser());
    }
}

// A popup the user dragged near the screen's edge comes back wholly onto it when the window's
// move would take it past the edge.
TEST_F(PopupsFollowWindowTest, APopupTheWindowTakesPastTheScreensEdgeStaysOnIt)
{
    PinByClick(Form->IRQHighlight);
    TPopupForm* IRQ = PopupOf(Form->IRQHighlight);
    Driver.DragWindow(IRQ, {1600 - IRQ->Width() - IRQ->Left() - 10, 0});
    ASSERT_TRUE(IRQ->MovedByUser());
    Driver.DragWindow(Form, {200, 0});
    EXPECT_EQ(IRQ->Left() + IRQ->Width(), 1600);
}
