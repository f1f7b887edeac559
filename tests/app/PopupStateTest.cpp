// The circles of the real program and the states of their popups, driven by the pointer and
// clicks as a person would: Closed, Open, Held and Pinned, and the moves between them.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include "tests/DesktopKeys.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

class PopupStateTest : public RunningProgram {
protected:
    TWinControl* Button(TBoardHighlight* Circle, const char* Name) const
    {
        return dynamic_cast<TWinControl*>(PopupOf(Circle)->FindComponent(Name));
    }
    // A point of the picture that no circle covers.
    void PointAtBareBoard() { Driver.MovePointerTo(Form->BoardImage1, {300, 30}); }
    void PointIntoPopup(TBoardHighlight* Circle) { Driver.MovePointerTo(PopupOf(Circle), {10, 10}); }
    // Somewhere on the main window, away from the picture and the popups.
    void PointAtBareWindow() { Driver.MovePointer(Form->ClientToScreen({2, Form->ClientHeight() - 3})); }

    // The points of a straight line from one screen point to another, Steps moves apart, the
    // last one at To.
    static std::vector<TPoint> Line(TPoint From, TPoint To, int Steps)
    {
        std::vector<TPoint> Points;
        for (int Step = 1; Step <= Steps; ++Step)
            Points.push_back({From.X + (To.X - From.X) * Step / Steps, From.Y + (To.Y - From.Y) * Step / Steps});
        return Points;
    }
    static TPoint CentreOnScreen(const TControl* Control)
    {
        return Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
    }
    static bool Covers(const TControl* Control, TPoint Screen)
    {
        const TPoint Corner = Control->ClientToScreen({0, 0});
        return Bounds(Corner.X, Corner.Y, Control->Width(), Control->Height()).Contains(Screen);
    }
    static bool Shown(TBoardHighlight* Circle)
    {
        return PopupOf(Circle) != nullptr && PopupOf(Circle)->Visible();
    }
    // From the centre of the upper upgrade circle straight to the middle of its popup's right
    // edge, in moves of about 10 pixels; the popup stands left of the picture, so the line
    // crosses the interrupt circle.
    std::vector<TPoint> WayToUpgradePopup() const
    {
        const TPoint From = CentreOnScreen(Form->UpgradeHighlight0);
        const TRect Popup = PopupOf(Form->UpgradeHighlight0)->BoundsRect();
        const TPoint To{Popup.Right - 10, Popup.Top + Popup.Height() / 2};
        return Line(From, To, std::max(std::abs(To.X - From.X), std::abs(To.Y - From.Y)) / 10);
    }

    // A point Step thirds of the way from the base-address circle's centre toward the upper left
    // of its popup, at the picture's right: that way passes no other circle.
    TPoint OnTheWayToBasePopup(int Step) const
    {
        const TPoint From = Form->BaseHighlight->ClientToScreen(
            {Form->BaseHighlight->Width() / 2, Form->BaseHighlight->Height() / 2});
        const TRect Popup = PopupOf(Form->BaseHighlight)->BoundsRect();
        const TPoint To{Popup.Left, Popup.Top + 20};
        return {From.X + (To.X - From.X) * Step / 3, From.Y + (To.Y - From.Y) * Step / 3};
    }
};

}  // namespace

TEST_F(PopupStateTest, FiveCirclesAtTheirStoredPlacesAndNoPanelShowing)
{
    struct TCircleCase {
        TBoardHighlight* TMainForm::*Circle;
        TRect Bounds;
        const char* Title;
    };
    const TCircleCase Cases[] = {
        {&TMainForm::BaseHighlight, Bounds(117, 32, 38, 89), "&Base Address"},
        {&TMainForm::IRQHighlight, Bounds(55, 28, 35, 124), "&IRQ Level"},
        {&TMainForm::FilterHighlight, Bounds(163, 116, 200, 40), "Manual &Filter Selection"},
        {&TMainForm::UpgradeHighlight0, Bounds(89, 75, 27, 15), "&Upgrade Connector"},
        {&TMainForm::UpgradeHighlight1, Bounds(89, 119, 42, 19), "&Upgrade Connector"},
    };
    for (int Index = 0; Index < 5; ++Index) {
        TBoardHighlight* Circle = Form->*Cases[Index].Circle;
        SCOPED_TRACE(Circle->Name());
        EXPECT_EQ(Form->BoardImage1->Controls(Index), Circle) << "stored order";
        EXPECT_EQ(Circle->BoundsRect(), Cases[Index].Bounds);
        EXPECT_EQ(Circle->Title(), Cases[Index].Title);
        EXPECT_EQ(Circle->HighlightType(), htSettings);
        EXPECT_TRUE(Circle->Prepared()) << "painted";
        EXPECT_EQ(State(Circle), "Closed");
    }
    // Each panel waits hidden on the main window, or in its popup built ahead, hidden too.
    for (TRadioPanel* Panel : {Form->BasePanel, Form->IRQPanel, Form->FilterPanel, Form->UpgradePanel}) {
        SCOPED_TRACE(Panel->Name());
        if (auto* Popup = dynamic_cast<TPopupForm*>(Panel->Parent()))
            EXPECT_FALSE(Popup->Visible());
        else
            EXPECT_TRUE(Panel->Parent() == Form && !Panel->Visible());
    }
    EXPECT_EQ(Form->UpgradeHighlight0->RadioPanel(), Form->UpgradeHighlight1->RadioPanel());
}

TEST_F(PopupStateTest, HoverOpensAndLeavingElsewhereCloses)
{
    RestOn(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Open");
    EXPECT_EQ(PopupOf(Form->BaseHighlight)->Caption(), "Base Address");
    RestOn(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Open") << "entering again changes nothing";
    // Low on the picture, below the way from the circle to its popup at the picture's right:
    // a pointer there is not travelling to the popup.
    Driver.MovePointerTo(Form->BoardImage1, {300, 380});
    EXPECT_EQ(State(Form->BaseHighlight), "Closed");
    RestOn(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Open") << "shown again";
}

TEST_F(PopupStateTest, IntoThePopupHoldsUntilThePointerLeavesIt)
{
    RestOn(Form->BaseHighlight);
    PointIntoPopup(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Held");
    Driver.PointAtCentre(Button(Form->BaseHighlight, "PreviousButton"));
    Driver.PointAtCentre(Form->BaseEdit);
    EXPECT_EQ(State(Form->BaseHighlight), "Held") << "the popup's own controls keep it";
    PointAtBareWindow();
    EXPECT_EQ(State(Form->BaseHighlight), "Closed");
    EXPECT_FALSE(Form->BaseHighlight->Lit());
}

TEST_F(PopupStateTest, ClickPinsUntilClosed)
{
    RestOn(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    EXPECT_EQ(State(Form->IRQHighlight), "Pinned");
    PointAtBareBoard();
    EXPECT_EQ(State(Form->IRQHighlight), "Pinned") << "leaving the circle";
    Driver.ClickControl(Form->IRQHighlight);
    EXPECT_EQ(State(Form->IRQHighlight), "Pinned") << "clicked again";
    Driver.ClickControl(Button(Form->IRQHighlight, "DoneButton"));
    EXPECT_EQ(State(Form->IRQHighlight), "Closed");
}

TEST_F(PopupStateTest, AnyNumberOfPopupsStayPinned)
{
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight}) {
        RestOn(Circle);
        Driver.ClickControl(Circle);
    }
    PointAtBareWindow();
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight})
        EXPECT_EQ(State(Circle), "Pinned") << Circle->Name();
}

TEST_F(PopupStateTest, DoneClosesFromEveryOpenState)
{
    struct TCloseCase {
        const char* Name;
        bool IntoPopup;
        bool Pin;
        const char* Before;
    };
    const TCloseCase Cases[] = {
        {"open", false, false, "Open"},
        {"held", true, false, "Held"},
        {"pinned", false, true, "Pinned"},
    };
    for (const TCloseCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        PointAtBareWindow();
        RestOn(Form->FilterHighlight);
        if (Case.Pin)
            Driver.ClickControl(Form->FilterHighlight);
        if (Case.IntoPopup)
            PointIntoPopup(Form->FilterHighlight);
        ASSERT_EQ(State(Form->FilterHighlight), Case.Before);
        TWinControl* Done = Button(Form->FilterHighlight, "DoneButton");
        // Reaching Done with the pointer would hold an open popup first; it is clicked directly.
        if (Case.IntoPopup || Case.Pin)
            Driver.ClickControl(Done);
        else
            static_cast<TControl*>(Done)->Click();
        EXPECT_EQ(State(Form->FilterHighlight), "Closed");
    }
}

TEST_F(PopupStateTest, ClickAfterAKeyboardCloseShowsThePopupAgain)
{
    RestOn(Form->BaseHighlight);
    PopupOf(Form->BaseHighlight)->Close();
    ASSERT_EQ(State(Form->BaseHighlight), "Closed");
    Driver.ClickControl(Form->BaseHighlight);
    EXPECT_TRUE(PopupOf(Form->BaseHighlight)->Visible());
    EXPECT_TRUE(Form->BaseHighlight->Pinned());
    EXPECT_TRUE(Form->BaseHighlight->Lit()) << "a pinned group is lit";
    EXPECT_EQ(State(Form->BaseHighlight), "Pinned");
}

TEST_F(PopupStateTest, UpgradePairSharesOneWindow)
{
    RestOn(Form->UpgradeHighlight0);
    EXPECT_TRUE(Form->UpgradeHighlight0->Lit());
    EXPECT_TRUE(Form->UpgradeHighlight1->Lit());
    TPopupForm* Popup = PopupOf(Form->UpgradeHighlight0);
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(Popup->Caption(), "Upgrade Connector");
    EXPECT_EQ(Form->Label7->Parent(), Form->UpgradePanel);
    EXPECT_EQ(Form->UpgradePanel->Parent(), Popup);
    EXPECT_EQ(dynamic_cast<TMemo*>(Popup->FindComponent("StatusMemo"))->Lines()->Count(), 2);
    PointAtBareBoard();
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Closed");
    RestOn(Form->UpgradeHighlight1);
    EXPECT_EQ(State(Form->UpgradeHighlight1), "Open");
    EXPECT_EQ(PopupOf(Form->UpgradeHighlight1), Popup);
    Driver.ClickControl(Form->UpgradeHighlight1);
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Pinned");
    EXPECT_EQ(WindowsCaptioned("Upgrade Connector"), 1);
}

TEST_F(PopupStateTest, LeavingTheLinkedCircleHoldsOrClosesThePopupItsPartnerBuilt)
{
    RestOn(Form->UpgradeHighlight0);
    TPopupForm* Popup = PopupOf(Form->UpgradeHighlight0);
    ASSERT_NE(Popup, nullptr);
    ASSERT_EQ(Popup->Highlight(), Form->UpgradeHighlight0) << "built by the first circle";
    PointAtBareBoard();
    ASSERT_EQ(State(Form->UpgradeHighlight0), "Closed");

    RestOn(Form->UpgradeHighlight1);
    ASSERT_EQ(State(Form->UpgradeHighlight1), "Open");
    PointAtBareBoard();
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Closed") << "leaving elsewhere";

    RestOn(Form->UpgradeHighlight1);
    Driver.MovePointerTo(Popup, {10, 10});
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Held") << "leaving into the shared popup";
    PointAtBareWindow();
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Closed");
    EXPECT_FALSE(Form->UpgradeHighlight1->Lit());
}

// A hover over another circle while the user types in a pinned popup takes nothing from the
// typing: the new popup shows without activation, and the half-typed text stays as typed.
TEST_F(PopupStateTest, HoverWhileTypingKeepsTheKeyboard)
{
    RestOn(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    ASSERT_TRUE(Form->BaseEdit->Focused()) << "pinning focuses the first control";
    Form->BaseEdit->SetSelStart(0);
    Form->BaseEdit->SetSelLength(3);
    Driver.Type("3");
    RestOn(Form->IRQHighlight);
    EXPECT_EQ(State(Form->IRQHighlight), "Open");
    EXPECT_NE(IRQJumpers[0], nullptr) << "the interrupt panel was entered";
    PointAtBareWindow();
    Driver.Type("0");
    EXPECT_TRUE(Form->BaseEdit->Focused());
    EXPECT_EQ(TTestDriver::ShownText(Form->BaseEdit), "30");
}

// On its way from the circle to the popup the pointer crosses the bare picture; the popup stays
// open while the pointer keeps coming nearer inside the triangle toward it, and holds once the
// pointer is in it.
TEST_F(PopupStateTest, TheWayToThePopupKeepsItOpen)
{
    RestOn(Form->BaseHighlight);
    Driver.MovePointer(OnTheWayToBasePopup(1));
    EXPECT_EQ(State(Form->BaseHighlight), "Open");
    EXPECT_TRUE(Form->BaseHighlight->Travelling());
    Driver.MovePointer(OnTheWayToBasePopup(2));
    EXPECT_EQ(State(Form->BaseHighlight), "Open");
    PointIntoPopup(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Held");
    EXPECT_FALSE(Form->BaseHighlight->Travelling());
}

// A person may pause on the way, to read the popup from there or to take a new grip on the
// mouse; a pointer that turns off the way is going elsewhere.
TEST_F(PopupStateTest, APauseOnTheWayKeepsThePopupAndLeavingTheWayCloses)
{
    RestOn(Form->BaseHighlight);
    Driver.MovePointer(OnTheWayToBasePopup(1));
    ASSERT_EQ(State(Form->BaseHighlight), "Open");
    Driver.ElapseTimers();
    EXPECT_EQ(State(Form->BaseHighlight), "Open") << "a pause of any length on the way";
    EXPECT_TRUE(Form->BaseHighlight->Travelling());
    Driver.MovePointer(OnTheWayToBasePopup(2));
    PointIntoPopup(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Held") << "on to the popup after the pause";
    PointAtBareWindow();

    RestOn(Form->BaseHighlight);
    Driver.MovePointer(OnTheWayToBasePopup(1));
    ASSERT_EQ(State(Form->BaseHighlight), "Open");
    Driver.MovePointerTo(Form->BoardImage1, {300, 380});
    EXPECT_EQ(State(Form->BaseHighlight), "Closed") << "off the way";

    RestOn(Form->BaseHighlight);
    Driver.MovePointer(OnTheWayToBasePopup(1));
    RestOn(Form->BaseHighlight);
    EXPECT_EQ(State(Form->BaseHighlight), "Open") << "back on the circle";
    EXPECT_FALSE(Form->BaseHighlight->Travelling());
    Driver.ElapseTimers();
    EXPECT_EQ(State(Form->BaseHighlight), "Open") << "resting on the circle";
}

// With the main window small and low on the screen, the popup is moved onto the screen and may
// cover its own circle. Whether the pointer leaves the circle or the popup, once it is over no
// window of the program the hover popup closes.
TEST_F(PopupStateTest, LeavingForTheDesktopCloses)
{
    Form->SetWindowState(wsNormal);
    Form->SetBounds(0, 200, 500, 400);
    Driver.Pump();
    const TPoint Desktop{10, 100};
    RestOn(Form->BaseHighlight);
    ASSERT_EQ(State(Form->BaseHighlight), "Open");
    ASSERT_FALSE(PopupOf(Form->BaseHighlight)->BoundsRect().Contains(Desktop));
    ASSERT_FALSE(Form->BoundsRect().Contains(Desktop));
    Driver.MovePointer(Desktop);
    EXPECT_EQ(State(Form->BaseHighlight), "Closed") << "from the circle";

    RestOn(Form->BaseHighlight);
    PointIntoPopup(Form->BaseHighlight);
    ASSERT_EQ(State(Form->BaseHighlight), "Held");
    Driver.MovePointer(Desktop);
    EXPECT_EQ(State(Form->BaseHighlight), "Closed") << "from the popup";
    EXPECT_FALSE(Form->BaseHighlight->Lit());
}

// Esc in a pinned popup is its Done button, wherever the focus is in it: pinning leaves it in
// the address edit, whose key filter takes hexadecimal digits only, and in the interrupt list.
TEST_F(PopupStateTest, EscInAPinnedPopupIsDone)
{
    for (TBoardHighlight* Highlight : {Form->IRQHighlight, Form->BaseHighlight}) {
        SCOPED_TRACE(Highlight->Name());
        RestOn(Highlight);
        Driver.ClickControl(Highlight);
        ASSERT_EQ(State(Highlight), "Pinned");
        ASSERT_TRUE(Form->IRQBox->Focused() || Form->BaseEdit->Focused());
        Driver.PressKey(DesktopKey::Escape, "\x1b", kmNone);
        EXPECT_EQ(State(Highlight), "Closed");
        EXPECT_FALSE(Highlight->Lit());
    }
}

// A hand sweeping across the board, on its way elsewhere, never rests on a circle: each lights
// as the pointer passes, and no popup shows, then or after.
TEST_F(PopupStateTest, ASweepAcrossAllCirclesOpensNoPopup)
{
    TBoardHighlight* const Circles[] = {Form->IRQHighlight, Form->UpgradeHighlight0, Form->BaseHighlight,
                                        Form->UpgradeHighlight1, Form->FilterHighlight};
    Driver.MovePointerTo(Form->BoardImage1, {20, 20});
    TPoint From = Form->BoardImage1->ClientToScreen({20, 20});
    std::vector<TBoardHighlight*> Passed;
    for (TBoardHighlight* Circle : Circles) {
        const TPoint To = CentreOnScreen(Circle);
        for (TPoint Point : Line(From, To, std::max(1, std::abs(To.X - From.X) / 12))) {
            Driver.MovePointer(Point);
            for (TBoardHighlight* Any : Circles)
                ASSERT_FALSE(Shown(Any)) << Any->Name() << " at " << Point.X << ", " << Point.Y;
            for (TBoardHighlight* Any : Circles)
                if (Any->Lit() && std::find(Passed.begin(), Passed.end(), Any) == Passed.end())
                    Passed.push_back(Any);
        }
        From = To;
    }
    PointAtBareBoard();
    Driver.ElapseTimers();
    for (TBoardHighlight* Circle : Circles) {
        SCOPED_TRACE(Circle->Name());
        EXPECT_EQ(State(Circle), "Closed") << "after the sweep, the pointer resting on the bare board";
        EXPECT_NE(std::find(Passed.begin(), Passed.end(), Circle), Passed.end()) << "lit as the pointer passed";
    }
}

// The upgrade popup stands left of the picture, with the interrupt circle on the way to it: a
// pointer going there in a straight line crosses that circle, which waits for a rest that never
// comes, and the upgrade popup stays until the pointer is in it.
TEST_F(PopupStateTest, TheUpgradePopupIsReachedStraightAcrossTheInterruptCircle)
{
    RestOn(Form->UpgradeHighlight0);
    ASSERT_EQ(State(Form->UpgradeHighlight0), "Open");
    bool Crossed = false;
    for (TPoint Point : WayToUpgradePopup()) {
        Driver.MovePointer(Point);
        SCOPED_TRACE(testing::Message() << "at " << Point.X << ", " << Point.Y);
        const bool OnInterrupt = Covers(Form->IRQHighlight, Point) && !Covers(Form->UpgradeHighlight0, Point);
        Crossed = Crossed || OnInterrupt;
        if (OnInterrupt)
            EXPECT_EQ(State(Form->IRQHighlight), "Pending") << "lit, its popup waiting for a rest";
        else
            EXPECT_EQ(State(Form->IRQHighlight), "Closed");
        ASSERT_TRUE(Shown(Form->UpgradeHighlight0));
    }
    EXPECT_TRUE(Crossed) << "the way crosses the interrupt circle";
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Held");
    EXPECT_FALSE(Shown(Form->IRQHighlight));
}

// A pointer that stops on the interrupt circle on the way to the upgrade popup has come to the
// interrupt circle: its popup opens, and the upgrade popup closes.
TEST_F(PopupStateTest, ARestOnACircleOnTheWayOpensThatCirclesPopup)
{
    RestOn(Form->UpgradeHighlight0);
    for (TPoint Point : WayToUpgradePopup()) {
        Driver.MovePointer(Point);
        if (Covers(Form->IRQHighlight, Point) && !Covers(Form->UpgradeHighlight0, Point))
            break;
    }
    ASSERT_EQ(State(Form->IRQHighlight), "Pending");
    ASSERT_EQ(State(Form->UpgradeHighlight0), "Open");
    Driver.ElapseTimers();
    EXPECT_EQ(State(Form->IRQHighlight), "Open");
    EXPECT_EQ(State(Form->UpgradeHighlight0), "Closed");
}
