// PopupController.cpp: the transition function of a group's popup.
//
//   state       event                              next state
//   Closed      pointer enters a circle            Open: shown beside the picture, no focus taken
//   Open        pointer moves on a circle          Open (the travel will start from there)
//   Open        pointer moves onto the popup       Held
//   Open        pointer moves off the circles,     Travelling, the travel timer started
//               inside the triangle toward the
//               popup
//   Open        pointer moves elsewhere or leaves  Closed
//   Travelling  pointer gets nearer                Travelling, the travel timer started again
//   Travelling  pointer back on a circle           Open
//   Travelling  pointer reaches the popup          Held
//   Travelling  pointer leaves the triangle or     Closed
//               the window; the travel timer
//   Held        pointer on the popup or a circle   Held
//   Held        pointer anywhere else              Closed
//   any         pin (click, menu entry, tour,      Pinned: shown, activated, focus on the first
//               Previous or Next arriving)         control of its panel
//   Pinned      Previous or Next left it, while    Walking, the walk timer started
//               it holds the focus
//   Pinned      Previous or Next left it without   Closed
//               the focus
//   Walking     the focus leaves it, or the walk   Closed
//               timer
//   any         Done, Esc, close box, checked      Closed
//               menu entry
//
// Events a state does not name leave it as it is. The triangle and the progress along it are
// TPopupTravel's.
#include "setupctrls/controls/PopupController.h"

namespace {

bool Hovering(TPopupState State)
{
    return State == TPopupState::Open || State == TPopupState::Travelling;
}

}  // namespace

TPopupStep TPopupController::Feed(const TPopupInput& Input)
{
    TPopupStep Step{FState, FState};
    bool Restart = false;
    FState = Next(Input, Restart);
    Step.To = FState;
    if (FState != TPopupState::Travelling)
        FTravel.reset();
    if (FState == TPopupState::Travelling) {
        Step.Timer = TPopupTimer::Travel;
        Step.Restart = Restart;
    } else if (FState == TPopupState::Walking) {
        Step.Timer = TPopupTimer::Walk;
        Step.Restart = Step.From != TPopupState::Walking;
    }
    return Step;
}

TPopupState TPopupController::Next(const TPopupInput& Input, bool& RestartTimer)
{
    switch (Input.Event) {
    case TPopupEvent::Pin: return TPopupState::Pinned;
    case TPopupEvent::Close: return TPopupState::Closed;
    default: break;
    }
    switch (FState) {
    case TPopupState::Closed:
        if (Input.Event == TPopupEvent::CircleEntered) {
            FLastOnCircle = Input.Position;
            return TPopupState::Open;
        }
        return FState;
    case TPopupState::Open:
    case TPopupState::Travelling:
        switch (Input.Event) {
        case TPopupEvent::CircleEntered:
        case TPopupEvent::PointerOnCircle: FLastOnCircle = Input.Position; return TPopupState::Open;
        case TPopupEvent::PointerOnPopup: return TPopupState::Held;
        case TPopupEvent::PointerElsewhere: return Moved(Input.Position, RestartTimer);
        case TPopupEvent::PointerGone: return TPopupState::Closed;
        case TPopupEvent::TravelTimeout: return FState == TPopupState::Travelling ? TPopupState::Closed : FState;
        default: return FState;
        }
    case TPopupState::Held:
        if (Input.Event == TPopupEvent::PointerElsewhere || Input.Event == TPopupEvent::PointerGone)
            return TPopupState::Closed;
        return FState;
    case TPopupState::Pinned:
        if (Input.Event == TPopupEvent::WalkedFrom)
            return Input.Focused ? TPopupState::Walking : TPopupState::Closed;
        return FState;
    case TPopupState::Walking:
        if (Input.Event == TPopupEvent::FocusLost || Input.Event == TPopupEvent::WalkTimeout)
            return TPopupState::Closed;
        return FState;
    }
    return FState;
}

// Off the circles and the popup: the pointer may be on its way to the popup, inside the
// triangle from where it left the circle, and getting nearer.
TPopupState TPopupController::Moved(TPoint Position, bool& RestartTimer)
{
    if (!Hovering(FState) || FPopupPlace.Width() <= 0 || FPopupPlace.Height() <= 0)
        return TPopupState::Closed;
    if (!FTravel) {
        FTravel.emplace(FLastOnCircle, FPopupPlace);
        RestartTimer = true;
    }
    if (!FTravel->Contains(Position))
        return TPopupState::Closed;
    if (FTravel->Progresses(Position))
        RestartTimer = true;
    return TPopupState::Travelling;
}

std::string_view PopupStateName(TPopupState State)
{
    switch (State) {
    case TPopupState::Closed: return "closed";
    case TPopupState::Open: return "open";
    case TPopupState::Travelling: return "travelling";
    case TPopupState::Held: return "held";
    case TPopupState::Pinned: return "pinned";
    case TPopupState::Walking: return "walking";
    }
    return "closed";
}
