// PopupController.cpp: the transition function of a group's popup.
//
//   state       event                              next state
//   Closed      pointer enters a circle            Pending, the hover timer started: lit, not
//                                                  shown yet
//   Pending     pointer rests on a circle (moves   Pending, the hover timer running on
//               within the slack)
//   Pending     pointer moves on along a circle    Pending, the hover timer started again
//   Pending     the hover timer                    Open: shown beside the picture, no focus
//                                                  taken; any other popup a hover opened closes
//   Pending     pointer moves off the circles or   Closed, never shown: a sweep across the
//               leaves                             board opens nothing
//   Open        pointer moves on a circle          Open (the travel will start from there)
//   Open        pointer moves onto the popup       Held
//   Open        pointer moves off the circles,     Travelling
//               inside the triangle toward the
//               popup (over another group's
//               circle too, whose popup waits)
//   Open        pointer moves elsewhere or leaves  Closed
//   Travelling  pointer moves inside the triangle  Travelling, however long it pauses there
//   Travelling  pointer back on a circle           Open
//   Travelling  pointer reaches the popup          Held
//   Travelling  pointer leaves the triangle or     Closed
//               the window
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
//               menu entry, another group's popup
//               opening by hover
//
// Events a state does not name leave it as it is. The triangle is TPopupTravel's. A pointer
// resting on another group's circle inside the triangle ends the travel through that circle:
// its popup opens after its own hover delay and closes this one.
#include "setupctrls/controls/PopupController.h"

#include <cstdlib>

TPopupStep TPopupController::Feed(const TPopupInput& Input)
{
    TPopupStep Step{FState, FState};
    bool Restart = false;
    FState = Next(Input, Restart);
    Step.To = FState;
    if (FState != TPopupState::Travelling)
        FTravel.reset();
    if (FState == TPopupState::Pending) {
        Step.Timer = TPopupTimer::Hover;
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
            FLastOnCircle = FRestPoint = Input.Position;
            RestartTimer = true;
            return TPopupState::Pending;
        }
        return FState;
    case TPopupState::Pending:
        switch (Input.Event) {
        case TPopupEvent::CircleEntered:
        case TPopupEvent::PointerOnCircle: OnCircleWaiting(Input.Position, RestartTimer); return FState;
        case TPopupEvent::HoverTimeout: return TPopupState::Open;
        case TPopupEvent::PointerElsewhere:
        case TPopupEvent::PointerGone: return TPopupState::Closed;
        default: return FState;
        }
    case TPopupState::Open:
    case TPopupState::Travelling:
        switch (Input.Event) {
        case TPopupEvent::CircleEntered:
        case TPopupEvent::PointerOnCircle: FLastOnCircle = Input.Position; return TPopupState::Open;
        case TPopupEvent::PointerOnPopup: return TPopupState::Held;
        case TPopupEvent::PointerElsewhere: return Moved(Input.Position);
        case TPopupEvent::PointerGone: return TPopupState::Closed;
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

void TPopupController::OnCircleWaiting(TPoint Position, bool& RestartTimer)
{
    FLastOnCircle = Position;
    if (std::abs(Position.X - FRestPoint.X) <= RestSlack && std::abs(Position.Y - FRestPoint.Y) <= RestSlack)
        return;
    FRestPoint = Position;
    RestartTimer = true;
}

// Off the circles and the popup: the pointer may be on its way to the popup, inside the
// triangle from where it left the circle. No timer ends the way: a person who pauses on it,
// to read the popup from there or to take a new grip on the mouse, still means the popup, and
// a popup that vanished under a still pointer would be the one close the user did not cause.
TPopupState TPopupController::Moved(TPoint Position)
{
    if (FPopupPlace.Width() <= 0 || FPopupPlace.Height() <= 0)
        return TPopupState::Closed;
    if (!FTravel)
        FTravel.emplace(FLastOnCircle, FPopupPlace);
    return FTravel->Contains(Position) ? TPopupState::Travelling : TPopupState::Closed;
}

std::string_view PopupStateName(TPopupState State)
{
    switch (State) {
    case TPopupState::Closed: return "closed";
    case TPopupState::Pending: return "pending";
    case TPopupState::Open: return "open";
    case TPopupState::Travelling: return "travelling";
    case TPopupState::Held: return "held";
    case TPopupState::Pinned: return "pinned";
    case TPopupState::Walking: return "walking";
    }
    return "closed";
}
