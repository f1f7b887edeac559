// The circles' popups where the window system places top-level windows itself: each popup lives
// inside the main window, beside the picture, and the hover, hold, pin, walk and close of the
// real program work there as they do with windows of their own.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include "tests/DesktopKeys.h"

#include <string>
#include <vector>

#include "app/template.h"
#include "platform/core/Placement.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"
#include "tests/MenuItems.h"

namespace {

class HostedPopupTest : public RunningProgram {
protected:
    void SetUp() override
    {
        // Each circle decides where its popup lives as it builds it, with the main window.
        Screen->SetCompositorPlacesWindows(true);
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
        Screen->SetCompositorPlacesWindows(false);
    }

    TWinControl* PopupButton(TBoardHighlight* Circle, const char* Name) const
    {
        return dynamic_cast<TWinControl*>(PopupOf(Circle)->FindComponent(Name));
    }
    void PointIntoPopup(TBoardHighlight* Circle) { Driver.MovePointerTo(PopupOf(Circle), {10, 10}); }
    // Somewhere on the main window, away from the picture and the popups.
    void PointAtBareWindow() { Driver.MovePointer(Form->ClientToScreen({2, Form->ClientHeight() - 3})); }
    // Where a control stands in the main window's client area.
    TRect InForm(const TControl* Control) const
    {
        TPoint Corner{0, 0};
        for (const TControl* Up = Control; Up != nullptr && Up != Form; Up = Up->Parent())
            Corner = {Corner.X + Up->Left(), Corner.Y + Up->Top()};
        return Bounds(Corner.X, Corner.Y, Control->Width(), Control->Height());
    }
    static bool Overlap(const TRect& A, const TRect& B) { return !A.Intersect(B).IsEmpty(); }
    // The circles of the picture the popup stands over.
    std::vector<std::string> CirclesUnder(const TPopupForm* Popup) const
    {
        std::vector<std::string> Found;
        for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                        Form->UpgradeHighlight0, Form->UpgradeHighlight1})
            if (Overlap(Popup->BoundsRect(), InForm(Circle)))
                Found.push_back(Circle->Name());
        return Found;
    }
    bool InsideClientArea(const TPopupForm* Popup) const
    {
        const TRect Client{0, 0, Form->ClientWidth(), Form->ClientHeight()};
        return Client.Intersect(Popup->BoundsRect()) == Popup->BoundsRect();
    }
    // A floating main window of this client size, as a person sets it.
    void FloatAt(int ClientWidth, int ClientHeight)
    {
        Form->SetWindowState(wsNormal);
        Driver.ResizeWindow(Form, ClientWidth, ClientHeight);
    }
    void PinByClick(TBoardHighlight* Circle)
    {
        PointAtBareWindow();
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        ASSERT_EQ(State(Circle), "Pinned");
    }
};

}  // namespace

// Each popup opens inside the main window where its panel is stored relative to the picture,
// as a window of its own is placed relative to it, kept within the client area, and clear of
// every circle it explains.
TEST_F(HostedPopupTest, EachPopupStandsInsideTheMainWindowBesideThePicture)
{
    struct TPlaceCase {
        TBoardHighlight* TMainForm::*Circle;
        TPoint FromPicture;  // the stored panel's place less the stored picture's
    };
    const TPlaceCase Cases[] = {
        {&TMainForm::BaseHighlight, {400, -18}},
        {&TMainForm::IRQHighlight, {-196, 257}},
        {&TMainForm::FilterHighlight, {74, 284}},
        {&TMainForm::UpgradeHighlight0, {-198, 30}},
        {&TMainForm::UpgradeHighlight1, {-198, 30}},
    };
    const TRect ClientArea{0, 0, Form->ClientWidth(), Form->ClientHeight()};
    const TRect Picture = InForm(Form->BoardImage1);
    for (const TPlaceCase& Case : Cases) {
        TBoardHighlight* Circle = Form->*Case.Circle;
        SCOPED_TRACE(Circle->Name());
        PointAtBareWindow();
        RestOn(Circle);
        ASSERT_EQ(State(Circle), "Open");
        TPopupForm* Popup = PopupOf(Circle);
        EXPECT_EQ(Popup->HostForm(), Form);
        EXPECT_TRUE(TTestDriver::OnScreen(Popup));
        const TRect Designed = Bounds(Picture.Left + Case.FromPicture.X, Picture.Top + Case.FromPicture.Y,
                                      Popup->Width(), Popup->Height());
        const TPoint Expected = ClampToArea(Designed, ClientArea);
        EXPECT_EQ(Popup->Left(), Expected.X);
        EXPECT_EQ(Popup->Top(), Expected.Y);
        EXPECT_GE(Popup->Left(), 0);
        EXPECT_GE(Popup->Top(), 0);
        EXPECT_LE(Popup->Left() + Popup->Width(), ClientArea.Right);
        EXPECT_LE(Popup->Top() + Popup->Height(), ClientArea.Bottom);
        for (TBoardHighlight* Linked : Circle->LinkedCircles()) {
            const TRect Own = InForm(Linked);
            const TRect Frame = Popup->BoundsRect();
            const bool Overlaps = Frame.Left < Own.Right && Own.Left < Frame.Right && Frame.Top < Own.Bottom &&
                                  Own.Top < Frame.Bottom;
            EXPECT_FALSE(Overlaps) << "over its circle " << Linked->Name();
        }
    }
}

// A hover opens, the pointer in the popup holds it, and the pointer leaving the main window,
// where the window system does not say where it went, closes it, whether it left from the
// circle or from the popup.
TEST_F(HostedPopupTest, LeavingTheMainWindowClosesAnOpenOrHeldPopup)
{
    struct TLeaveCase {
        const char* Name;
        bool IntoPopup;
        const char* Before;
    };
    const TLeaveCase Cases[] = {
        {"from the circle", false, "Open"},
        {"from the popup", true, "Held"},
    };
    // The window lower on the screen than it is tall, so that a point above it is the desktop's.
    Form->SetWindowState(wsNormal);
    Form->SetBounds(0, 120, Screen->Width(), Screen->Height() - 120);
    Driver.Pump();
    const TPoint Desktop{10, 60};
    for (const TLeaveCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        PointAtBareWindow();
        RestOn(Form->BaseHighlight);
        if (Case.IntoPopup)
            PointIntoPopup(Form->BaseHighlight);
        ASSERT_EQ(State(Form->BaseHighlight), Case.Before);
        ASSERT_FALSE(Form->BoundsRect().Contains(Desktop));
        Driver.MovePointer(Desktop);
        EXPECT_EQ(State(Form->BaseHighlight), "Closed");
    }
}

// The way from the circle to the popup crosses the bare picture; the popup stays open while the
// pointer keeps coming nearer, and holds once the pointer is in it.
TEST_F(HostedPopupTest, TheWayToThePopupKeepsItOpen)
{
    RestOn(Form->BaseHighlight);
    ASSERT_EQ(State(Form->BaseHighlight), "Open");
    const TPoint From = Form->BaseHighlight->ClientToScreen(
        {Form->BaseHighlight->Width() / 2, Form->BaseHighlight->Height() / 2});
    const TPoint To = PopupOf(Form->BaseHighlight)->ClientToScreen({0, 20});
    for (int Step = 1; Step <= 2; ++Step) {
        SCOPED_TRACE(Step);
        Driver.MovePointer({From.X + (To.X - From.X) * Step / 3, From.Y + (To.Y - From.Y) * Step / 3});
        EXPECT_EQ(State(Form->BaseHighlight), "Open");
        EXPECT_TRUE(Form->BaseHighlight->Travelling());
    }
    PointIntoPopup(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Held");
}

// A click pins the popup and gives its first control the focus; Esc there is Done.
TEST_F(HostedPopupTest, ClickPinsAndFocusesTheFirstControlAndEscCloses)
{
    struct TPinCase {
        TBoardHighlight* TMainForm::*Circle;
        const char* First;
    };
    const TPinCase Cases[] = {
        {&TMainForm::BaseHighlight, "BaseEdit"},
        {&TMainForm::IRQHighlight, "IRQBox"},
    };
    for (const TPinCase& Case : Cases) {
        TBoardHighlight* Circle = Form->*Case.Circle;
        SCOPED_TRACE(Circle->Name());
        PointAtBareWindow();
        RestOn(Circle);
        Driver.ClickControl(Circle);
        ASSERT_EQ(State(Circle), "Pinned");
        auto* First = dynamic_cast<TWinControl*>(Form->FindComponent(Case.First));
        ASSERT_NE(First, nullptr);
        EXPECT_TRUE(First->Focused());
        EXPECT_TRUE(Circle->PopupActive()) << "the focus in it is its activation";
        Driver.PressKey(DesktopKey::Escape, "\x1b", kmNone);
        EXPECT_EQ(State(Circle), "Closed");
    }
}

// A hover over another circle while the user types in a pinned popup takes nothing from the
// typing: the focus stays in the edit while the other popup opens inside the same window.
TEST_F(HostedPopupTest, HoverWhileTypingKeepsTheKeyboard)
{
    RestOn(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    Form->BaseEdit->SetSelStart(0);
    Form->BaseEdit->SetSelLength(3);
    Driver.Type("3");
    RestOn(Form->IRQHighlight);
    EXPECT_EQ(State(Form->IRQHighlight), "Open");
    EXPECT_TRUE(Form->BaseEdit->Focused());
    EXPECT_FALSE(Form->IRQHighlight->PopupActive());
    PointAtBareWindow();
    EXPECT_EQ(State(Form->IRQHighlight), "Closed");
    Driver.Type("0");
    EXPECT_TRUE(Form->BaseEdit->Focused());
    EXPECT_EQ(TTestDriver::ShownText(Form->BaseEdit), "30");
    EXPECT_EQ(State(Form->BaseHighlight), "Pinned");
}

// Previous and Next move the focus inside the one window at once, so the popup walked from loses
// it, and closes, before the click is over, with no wait for a window manager.
TEST_F(HostedPopupTest, WalkingPinsTheNextPopupAndClosesTheOneLeftAtOnce)
{
    struct TWalkCase {
        const char* Name;
        const char* Button;
        TBoardHighlight* TMainForm::*To;
        const char* Focused;
    };
    const TWalkCase Cases[] = {
        {"Next", "NextButton", &TMainForm::IRQHighlight, "IRQBox"},
        {"Previous", "PreviousButton", &TMainForm::UpgradeHighlight0, "PreviousButton"},
    };
    for (const TWalkCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        RestOn(Form->BaseHighlight);
        Driver.ClickControl(Form->BaseHighlight);
        ASSERT_EQ(State(Form->BaseHighlight), "Pinned");
        Driver.ClickControl(PopupButton(Form->BaseHighlight, Case.Button));
        TBoardHighlight* To = Form->*Case.To;
        EXPECT_EQ(State(Form->BaseHighlight), "Closed");
        EXPECT_EQ(Form->BaseHighlight->PopupState(), TPopupState::Closed) << "not waiting for the focus";
        EXPECT_EQ(State(To), "Pinned");
        TPopupForm* Popup = PopupOf(To);
        ASSERT_NE(Popup->ActiveControl(), nullptr);
        EXPECT_EQ(Popup->ActiveControl()->Name(), Case.Focused);
        EXPECT_TRUE(Popup->ActiveControl()->Focused());
        EXPECT_TRUE(To->PopupActive());
        Popup->Close();
        ASSERT_EQ(State(To), "Closed");
    }
}

// A floating 700 x 500 window with the base-address and interrupt popups pinned, made smaller
// and larger: both stay wholly inside it and off their own circles, apart wherever the room
// allows, over no more circles than the room leaves them, and over none once the window is
// large enough. At 560 x 420 each must cover one to miss its own. At 700 x 500 the interrupt
// popup must cover the filter circle; the base popup, 211 x 289 in the frame a popup inside the
// window draws around its client area, is wider than the 207 pixels left of the interrupt circle
// and the 185 right of the filter circle, and taller than the 284 below the circles, so it covers
// one circle too.
TEST_F(HostedPopupTest, PinnedPopupsStayInSightAsTheWindowShrinksAndGrows)
{
    struct TSizeCase {
        const char* Name;
        int Width, Height;
        bool Apart;               // whether the two popups find places that do not overlap
        std::size_t MostCovered;  // the circles the room leaves both together to cover
    };
    const TSizeCase Cases[] = {
        {"smaller", 560, 420, false, 2},
        {"larger", 1100, 760, true, 0},
        {"floating again", 700, 500, true, 2},
    };
    FloatAt(700, 500);
    PinByClick(Form->BaseHighlight);
    PinByClick(Form->IRQHighlight);
    TPopupForm* Base = PopupOf(Form->BaseHighlight);
    TPopupForm* IRQ = PopupOf(Form->IRQHighlight);
    for (const TSizeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Driver.ResizeWindow(Form, Case.Width, Case.Height);
        ASSERT_EQ(Form->ClientWidth(), Case.Width);
        for (TPopupForm* Popup : {Base, IRQ}) {
            SCOPED_TRACE(Popup->Caption());
            EXPECT_TRUE(Popup->Visible());
            EXPECT_TRUE(InsideClientArea(Popup));
            for (TBoardHighlight* Own : Popup->Highlight()->LinkedCircles())
                EXPECT_FALSE(Overlap(Popup->BoundsRect(), InForm(Own))) << "over its own circle " << Own->Name();
        }
        EXPECT_LE(CirclesUnder(Base).size() + CirclesUnder(IRQ).size(), Case.MostCovered);
        if (Case.Apart) {
            EXPECT_FALSE(Overlap(Base->BoundsRect(), IRQ->BoundsRect())) << "one over the other";
        }
    }
}

// A popup the user moved to the window's lower right and closed, reopened from the Settings menu
// after the window shrank, opens wholly inside it, where the typing it takes can be seen.
TEST_F(HostedPopupTest, ReopenedFromTheMenuAfterTheWindowShrankOpensInSight)
{
    FloatAt(900, 700);
    PinByClick(Form->BaseHighlight);
    TPopupForm* Popup = PopupOf(Form->BaseHighlight);
    Driver.DragWindow(Popup, {Form->ClientWidth() - Popup->Width() - Popup->Left(),
                              Form->ClientHeight() - Popup->Height() - Popup->Top()});
    ASSERT_TRUE(Popup->MovedByUser());
    Popup->Close();
    ASSERT_EQ(State(Form->BaseHighlight), "Closed");
    Driver.ResizeWindow(Form, 700, 500);
    TMenuItem* Settings = ItemCaptioned(Form->MainMenu1->Items(), "&Settings");
    ASSERT_NE(Settings, nullptr);
    ItemCaptioned(Settings, "&Base Address")->Click();
    Driver.Pump();
    ASSERT_EQ(State(Form->BaseHighlight), "Pinned");
    EXPECT_TRUE(InsideClientArea(Popup));
    EXPECT_TRUE(TTestDriver::OnScreen(Form->BaseEdit));
    EXPECT_TRUE(Form->BaseEdit->Focused());
}
