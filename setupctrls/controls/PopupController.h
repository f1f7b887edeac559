// PopupController.h: the life of one circle group's popup as states and one transition
// function. It knows no window: the circle tells it what the pointer, the keyboard and the
// timers did, in the coordinates of the window that holds the circles, and carries out what
// the new state asks (show, focus, close, run a timer).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Types.h"
#include "setupctrls/controls/PopupTravel.h"

enum class TPopupState : std::uint8_t {
    Closed,      // hidden, or never built
    Pending,     // not shown yet; the pointer is on a circle of the group, to be shown once it rests
    Open,        // shown by a hover; the pointer is on a circle of the group
    Travelling,  // shown by a hover; the pointer is on its way from a circle to the popup
    Held,        // shown by a hover; the pointer has reached it, so it stays until the pointer leaves
    Pinned,      // opened on purpose; stays until closed, and takes the keyboard
    Walking,     // pinned, walked from by Previous or Next; closes once the focus has left it
};

enum class TPopupEvent : std::uint8_t {
    CircleEntered,     // the pointer came onto a circle of the group (Position)
    PointerOnCircle,   // the pointer moved on a circle of the group (Position)
    PointerOnPopup,    // the pointer moved into or inside the popup, its frame included
    PointerElsewhere,  // the pointer moved in the circles' window, off the circles and the popup (Position)
    PointerGone,       // the pointer left for a place that is neither a circle nor the popup
    Pin,               // a click on a circle, its menu entry, the tour, Previous or Next arriving
    Close,             // Done, Esc, the close box, a checked menu entry, any close of the window,
                       // another group's popup opening by hover
    WalkedFrom,        // Previous or Next went on from this popup (Focused: it holds the focus)
    FocusLost,         // the popup no longer holds the keyboard focus
    HoverTimeout,      // the pointer has rested on a circle of the group for the hover delay
    WalkTimeout,       // the next popup never took the focus
};

enum class TPopupTimer : std::uint8_t { None, Hover, Walk };

struct TPopupInput {
    TPopupEvent Event;
    // Where the pointer is, for the moves that carry a position.
    TPoint Position{};
    // Whether the popup holds the keyboard focus, for WalkedFrom.
    bool Focused{false};
};

// What one input did: the states before and after, and which timer is to run from now on
// (Restart: from the start again, even when it runs already).
struct TPopupStep {
    TPopupState From;
    TPopupState To;
    TPopupTimer Timer{TPopupTimer::None};
    bool Restart{false};

    bool Changed() const { return From != To; }
};

class TPopupController {
public:
    // How far the pointer may drift, in each direction, and still rest: a hand holding the
    // pointer still moves it a pixel or two.
    static constexpr int RestSlack = 3;

    TPopupState State() const { return FState; }
    // The popup's place in the circles' window, where a travel heads; an empty rectangle when
    // it is not known, and then no travel starts.
    void SetPopupPlace(const TRect& Place) { FPopupPlace = Place; }
    const TRect& PopupPlace() const { return FPopupPlace; }

    TPopupStep Feed(const TPopupInput& Input);

private:
    TPopupState Next(const TPopupInput& Input, bool& RestartTimer);
    // The pointer on a circle of the group while the popup waits: a rest goes on, a move
    // beyond the slack starts it again from there.
    void OnCircleWaiting(TPoint Position, bool& RestartTimer);
    TPopupState Moved(TPoint Position);

    TPopupState FState{TPopupState::Closed};
    TRect FPopupPlace{};
    // Where the pointer was last seen on a circle of the group: where a travel starts.
    TPoint FLastOnCircle{};
    // Where the pointer's present rest on a circle began.
    TPoint FRestPoint{};
    std::optional<TPopupTravel> FTravel;
};

// The state's name as the trace and the tests write it: "closed", "open", ...
std::string_view PopupStateName(TPopupState State);
