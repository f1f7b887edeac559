// HighlightPopup.cpp: the popup's driver feeding its controller what the pointer, the keyboard
// and the timers do, and carrying out each state the controller moves to (PopupController.cpp
// holds the table of transitions).
//
//   state entered   what the driver does
//   Pending         follows the pointer; a popup of another group still waiting closes
//   Open            places the popup beside the picture and shows it without activation; at
//                   its first showing, enters its panel without moving the focus; any other
//                   popup a hover opened closes; popups pinned elsewhere stay above it
//   Held            checks the circle's menu entry
//   Pinned          shows the popup if hidden (placed, its group lit), checks the menu entry,
//                   activates it with the focus on its panel's first control; stops following
//   Walking         waits for the focus to leave, or for the walk timer
//   Closed          closes the popup: the circle's close handler unchecks the menu entry,
//                   unlights the group and tells the panel; a popup never shown unlights the
//                   group itself
//
// The pointer's place comes from the window it is over, in that window's coordinates; nothing
// compares screen positions across windows.
#include "setupctrls/controls/HighlightPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/widgets/Trace.h"
#include "platform/widgets/UtilityWindow.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/PopupPlacement.h"
#include "setupctrls/controls/RadioPanel.h"

namespace {

// How long the pointer rests on a circle before its popup shows: about the wait of a menu
// before it opens a submenu, so that a pointer sweeping across the board, or crossing a circle
// on its way to another popup, opens nothing; and well under a tooltip's wait, since the popup
// is what the user came to the circle for.
constexpr unsigned HoverDelay = 250;
constexpr std::uintptr_t HoverTimerId = 1;
// How long a popup walked from waits to lose the focus before it closes anyway, for a window
// manager that never moves the focus to the next one.
constexpr unsigned WalkPatience = 300;
constexpr std::uintptr_t WalkTimerId = 2;

// The popups following the pointer, in the order they began to.
std::vector<THighlightPopup*> Followers;

}  // namespace

THighlightPopup::THighlightPopup(TBoardHighlight& Circle) : FCircle(Circle) {}

THighlightPopup::~THighlightPopup()
{
    StopFollowing();
    DeallocateHWnd(FTimerWindow);
    // The window outlives the driver by a moment, until the circle's components go; nothing it
    // hears by then reaches the circle.
    if (FForm != nullptr)
        FForm->SetHighlight(nullptr);
}

bool THighlightPopup::Pinned() const
{
    const TPopupState Now = State();
    return Now == TPopupState::Held || Now == TPopupState::Pinned || Now == TPopupState::Walking;
}

void THighlightPopup::CircleEntered()
{
    TPopupInput Entered = PointerInput(TPopupEvent::CircleEntered, Screen->PointerPlace());
    Entered.Event = TPopupEvent::CircleEntered;
    Feed(Entered);
}

void THighlightPopup::Pin()
{
    Feed({TPopupEvent::Pin});
}

void THighlightPopup::WalkedFrom(bool Focused)
{
    Feed({TPopupEvent::WalkedFrom, {}, Focused});
}

void THighlightPopup::FocusLost()
{
    Feed({TPopupEvent::FocusLost});
}

void THighlightPopup::Closed()
{
    // A close the controller asked for finds it closed already.
    Advance({TPopupEvent::Close});
    StopFollowing();
}

TPopupStep THighlightPopup::Advance(const TPopupInput& Input)
{
    const TPopupStep Step = FController.Feed(Input);
    RunTimers(Step);
    if (Step.Changed() && Tracing("settings.popups"))
        Trace("settings.popups", FCircle.IdentTitle() + " " + std::string(PopupStateName(Step.To)));
    return Step;
}

void THighlightPopup::Feed(const TPopupInput& Input)
{
    if (FForm == nullptr)
        return;
    const TPopupStep Step = Advance(Input);
    // A pin of a pinned popup gives it the focus again.
    if (Step.Changed() || Input.Event == TPopupEvent::Pin)
        EnterState(Step.From, Step.To);
}

void THighlightPopup::EnterState(TPopupState From, TPopupState To)
{
    switch (To) {
    case TPopupState::Pending:
        FollowPointer();
        CloseOtherFollowers(true);
        return;
    case TPopupState::Open:
        if (From == TPopupState::Pending) {
            CloseOtherFollowers(false);
            ShowPlaced();
            KeepPinnedPopupsAbove();
        }
        return;
    case TPopupState::Held: FCircle.SetMenuChecked(true); return;
    case TPopupState::Pinned:
        StopFollowing();
        // A popup closed from the keyboard while the pointer stayed on the circle is hidden; the
        // pin means the user wants it back, with its group lit as for any pinned popup.
        if (!FForm->Visible()) {
            ShowPlaced();
            for (TBoardHighlight* Linked : FCircle.LinkedCircles())
                Linked->Light();
        }
        FCircle.SetMenuChecked(true);
        FForm->FocusControl(FirstControl());
        return;
    case TPopupState::Closed:
        StopFollowing();
        if (FForm->Visible())
            FForm->Close();
        else if (From == TPopupState::Pending)
            for (TBoardHighlight* Linked : FCircle.LinkedCircles())
                Linked->Unlight();
        return;
    case TPopupState::Travelling:
    case TPopupState::Walking: return;
    }
}

void THighlightPopup::RunTimers(const TPopupStep& Step)
{
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Hover)
        KillTimer(FTimerWindow, HoverTimerId);
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Walk)
        KillTimer(FTimerWindow, WalkTimerId);
    if (Step.Restart)
        StartTimer(Step.Timer == TPopupTimer::Hover ? HoverTimerId : WalkTimerId,
                   Step.Timer == TPopupTimer::Hover ? HoverDelay : WalkPatience);
}

// Starts, or starts again, one of the timers, on a timer window made when first needed.
void THighlightPopup::StartTimer(std::uintptr_t Id, unsigned Milliseconds)
{
    if (FTimerWindow == nullptr)
        FTimerWindow = AllocateHWnd(TWndMethod(this, &THighlightPopup::TimerTick));
    SetTimer(FTimerWindow, Id, Milliseconds);
}

void THighlightPopup::TimerTick(TMessage& Message)
{
    if (Message.Msg != WM_TIMER)
        return;
    KillTimer(FTimerWindow, Message.WParam);
    Feed({Message.WParam == WalkTimerId ? TPopupEvent::WalkTimeout : TPopupEvent::HoverTimeout});
}

TPopupInput THighlightPopup::PointerInput(TPopupEvent OnCircle, const TPointerPlace& Place) const
{
    if (Place.Form != nullptr && Place.Form == FForm)
        return {TPopupEvent::PointerOnPopup};
    const TWinControl* Picture = FCircle.Parent();
    if (Place.Form == nullptr || Place.Form != GetParentForm(&FCircle) || Picture == nullptr)
        return {TPopupEvent::PointerGone};
    const TPoint Corner = OriginInForm(Picture);
    const TPoint Position{Place.Position.X - Corner.X, Place.Position.Y - Corner.Y};
    return {OverGroupCircle(Position) ? OnCircle : TPopupEvent::PointerElsewhere, Position};
}

bool THighlightPopup::OverGroupCircle(TPoint Position) const
{
    for (const TBoardHighlight* Linked : FCircle.LinkedCircles())
        if (Linked->BoundsRect().Contains(Position))
            return true;
    return false;
}

void THighlightPopup::FollowPointer()
{
    if (std::find(Followers.begin(), Followers.end(), this) != Followers.end())
        return;
    Followers.push_back(this);
    Screen->OnPointerMove = TEvent<void(const TPointerPlace&)>::FromCallable(&THighlightPopup::FeedFollowers);
}

void THighlightPopup::StopFollowing()
{
    const auto Found = std::find(Followers.begin(), Followers.end(), this);
    if (Found == Followers.end())
        return;
    Followers.erase(Found);
    if (Followers.empty())
        Screen->OnPointerMove.Clear();
}

void THighlightPopup::FeedFollowers(const TPointerPlace& Place)
{
    // A move may close a follower, or open one that closes the others: each is asked whether
    // it still follows before it hears the move.
    const std::vector<THighlightPopup*> Now = Followers;
    for (THighlightPopup* Follower : Now)
        if (std::find(Followers.begin(), Followers.end(), Follower) != Followers.end())
            Follower->Feed(Follower->PointerInput(TPopupEvent::PointerOnCircle, Place));
}

void THighlightPopup::CloseOtherFollowers(bool WaitingOnly)
{
    const std::vector<THighlightPopup*> Now = Followers;
    for (THighlightPopup* Other : Now)
        if (Other != this && (!WaitingOnly || Other->State() == TPopupState::Pending))
            Other->Feed({TPopupEvent::Close});
}

void THighlightPopup::Place()
{
    TPopupForm* Popup = FForm;
    const TPoint Picture = PictureCorner(FCircle, *Popup);
    // A popup the user has moved stays where it was put beside the picture, going as far as the
    // picture went with the main window or inside it, as far as it can be seen there; any other
    // stands beside the picture as the picture stands now.
    TRect Place;
    if (FShownBefore && Popup->MovedByUser()) {
        const TRect Put = Popup->BoundsRect();
        Place = KeptInSight(*Popup, Bounds(Put.Left + Picture.X - FPictureAt.X, Put.Top + Picture.Y - FPictureAt.Y,
                                           Put.Width(), Put.Height()));
    } else {
        Place = PopupPlace(FCircle, *Popup, FPanelHome);
    }
    FPictureAt = Picture;
    if (Place != Popup->BoundsRect())
        Popup->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
    // The controller sees the place in the picture's coordinates, where the pointer's moves on
    // the picture arrive.
    FController.SetPopupPlace(Bounds(Place.Left - Picture.X, Place.Top - Picture.Y, Place.Width(), Place.Height()));
}

void THighlightPopup::KeepInSight()
{
    if (FForm == nullptr || !FForm->Visible())
        return;
    Place();
    TracePlace();
}

void THighlightPopup::MainFormPlaced(TObject*)
{
    // Each place keeps clear of the others as they stand; a second round lets a popup placed
    // first make way for one that found no clear place after it.
    for (int Round = 0; Round < 2; ++Round) {
        KeepInSight();
        for (TPopupForm* Other : OtherPinnedPopups(FForm))
            Other->Highlight()->KeepPopupInSight();
    }
}

void THighlightPopup::ShowPlaced()
{
    TPopupForm* Popup = FForm;
    Place();
    Popup->ShowInactive();
    TracePlace();
    if (FShownBefore)
        return;
    FShownBefore = true;
    // The panel's OnEnter runs now, before anything in the panel can be reached; entering it
    // moves no focus, so a popup shown on a hover takes the keyboard from no one.
    auto* Done = dynamic_cast<TWinControl*>(Popup->FindComponent("DoneButton"));
    Popup->EnterControl(HasPanel() ? static_cast<TWinControl*>(FCircle.RadioPanel()) : Done);
}

void THighlightPopup::KeepPinnedPopupsAbove()
{
    for (TPopupForm* Other : OtherPinnedPopups(FForm))
        Other->ShowInactive();
}

void THighlightPopup::TracePlace() const
{
    if (!Tracing("settings.popups"))
        return;
    // Inside the main window, in its surface's coordinates; a window of its own, on the screen.
    TPoint Corner{FForm->Left(), FForm->Top()};
    if (TCustomForm* Host = FForm->HostForm()) {
        const TPoint Origin = Host->ClientOrigin();
        Corner = {Corner.X + Origin.X, Corner.Y + Origin.Y};
    }
    Trace("settings.popups", FCircle.IdentTitle() + " at " + std::to_string(Corner.X) + " " +
                                 std::to_string(Corner.Y) + " " + std::to_string(FForm->Width()) + " " +
                                 std::to_string(FForm->Height()));
}
