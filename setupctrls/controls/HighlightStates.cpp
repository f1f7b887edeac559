// HighlightStates.cpp: the circle feeding its popup's controller what the pointer, the
// keyboard and the timers do, and carrying out each state the controller moves to
// (PopupController.cpp holds the table of transitions).
//
//   state entered   what the circle does
//   Open            places the popup beside the picture and shows it without activation; at
//                   its first showing, enters its panel without moving the focus; follows the
//                   pointer; popups pinned elsewhere stay above it
//   Held            checks the menu entry
//   Pinned          shows the popup if hidden (placed, its group lit), checks the menu entry,
//                   activates it with the focus on its panel's first control; stops following
//   Walking         waits for the focus to leave, or for the walk timer
//   Closed          closes the popup: the menu entry unchecked, the group unlit, the panel told
//
// The pointer's place comes from the window it is over, in that window's coordinates; nothing
// compares screen positions across windows.
#include <string>

#include "platform/widgets/Trace.h"
#include "platform/widgets/UtilityWindow.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// How long a pointer on its way to the popup may go without getting nearer.
constexpr unsigned TravelPatience = 500;
constexpr std::uintptr_t TravelTimerId = 1;
// How long a popup walked from waits to lose the focus before it closes anyway, for a window
// manager that never moves the focus to the next one.
constexpr unsigned WalkPatience = 300;
constexpr std::uintptr_t WalkTimerId = 2;

}  // namespace

bool TBoardHighlight::Pinned() const
{
    const TPopupState State = PopupState();
    return State == TPopupState::Held || State == TPopupState::Pinned || State == TPopupState::Walking;
}

TPopupStep TBoardHighlight::Advance(const TPopupInput& Input)
{
    const TPopupStep Step = FController.Feed(Input);
    RunTimers(Step);
    if (Step.Changed() && Tracing("settings.popups"))
        Trace("settings.popups", FIdentTitle + " " + std::string(PopupStateName(Step.To)));
    return Step;
}

void TBoardHighlight::Feed(const TPopupInput& Input)
{
    if (FPopup == nullptr)
        return;
    const TPopupStep Step = Advance(Input);
    // A pin of a pinned popup gives it the focus again.
    if (Step.Changed() || Input.Event == TPopupEvent::Pin)
        EnterState(Step.From, Step.To);
}

void TBoardHighlight::EnterState(TPopupState From, TPopupState To)
{
    switch (To) {
    case TPopupState::Open:
        if (From == TPopupState::Closed) {
            ShowPlaced();
            KeepPinnedPopupsAbove();
        }
        Screen->OnPointerMove = TEvent<void(const TPointerPlace&)>(this, &TBoardHighlight::FollowPointer);
        return;
    case TPopupState::Held: SetMenuChecked(true); return;
    case TPopupState::Pinned:
        StopFollowing();
        // A popup closed from the keyboard while the pointer stayed on the circle is hidden; the
        // pin means the user wants it back, with its group lit as for any pinned popup.
        if (!FPopup->Visible()) {
            ShowPlaced();
            for (TBoardHighlight* Linked : LinkedCircles()) {
                Linked->FLit = true;
                Linked->Invalidate();
            }
        }
        SetMenuChecked(true);
        FPopup->FocusControl(FirstPopupControl());
        return;
    case TPopupState::Closed:
        StopFollowing();
        if (FPopup->Visible())
            FPopup->Close();
        return;
    case TPopupState::Travelling:
    case TPopupState::Walking: return;
    }
}

void TBoardHighlight::RunTimers(const TPopupStep& Step)
{
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Travel)
        KillTimer(FTimerWindow, TravelTimerId);
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Walk)
        KillTimer(FTimerWindow, WalkTimerId);
    if (Step.Restart)
        StartTimer(Step.Timer == TPopupTimer::Travel ? TravelTimerId : WalkTimerId,
                   Step.Timer == TPopupTimer::Travel ? TravelPatience : WalkPatience);
}

TPopupInput TBoardHighlight::PointerInput(TPopupEvent OnCircle, const TPointerPlace& Place) const
{
    if (Place.Form != nullptr && Place.Form == FPopup)
        return {TPopupEvent::PointerOnPopup};
    if (Place.Form == nullptr || Place.Form != GetParentForm(this) || Parent() == nullptr)
        return {TPopupEvent::PointerGone};
    const TPoint Picture = OriginInForm(Parent());
    const TPoint Position{Place.Position.X - Picture.X, Place.Position.Y - Picture.Y};
    return {OverGroupCircle(Position) ? OnCircle : TPopupEvent::PointerElsewhere, Position};
}

void TBoardHighlight::FollowPointer(const TPointerPlace& Place)
{
    Feed(PointerInput(TPopupEvent::PointerOnCircle, Place));
}

// Starts, or starts again, one of the circle's timers, on a timer window made when first needed.
void TBoardHighlight::StartTimer(std::uintptr_t Id, unsigned Milliseconds)
{
    if (FTimerWindow == nullptr)
        FTimerWindow = AllocateHWnd(TWndMethod(this, &TBoardHighlight::TimerTick));
    SetTimer(FTimerWindow, Id, Milliseconds);
}

void TBoardHighlight::TimerTick(TMessage& Message)
{
    if (Message.Msg != WM_TIMER)
        return;
    KillTimer(FTimerWindow, Message.WParam);
    Feed({Message.WParam == WalkTimerId ? TPopupEvent::WalkTimeout : TPopupEvent::TravelTimeout});
}

void TBoardHighlight::CloseAfterWalk()
{
    Feed({TPopupEvent::WalkedFrom, {}, FPopupActive});
}

void TBoardHighlight::StopFollowing()
{
    if (Screen->OnPointerMove.Data() == this)
        Screen->OnPointerMove.Clear();
}
