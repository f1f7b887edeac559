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
    Open,        // shown by a hover; the pointer is on a circle of the group
    Travelling,  // shown by a hover; the pointer is on its way from a circle to the popup
    Held,        // shown by a hover; the pointer has reached it, so it stays until the pointer leaves
    Pinned,      // opened on purpose; stays until closed, and takes the keyboard
    Walking,     // pinned, walked from by Previous or Next; closes once the focus has left it
};

enum class TPopupEvent : std::uint8_t {
    CircleEntered,     // the pointer came onto a circle of the group
    PointerOnCircle,   // the pointer moved on a circle of the group (Position)
    PointerOnPopup,    // the pointer moved into or inside the popup, its frame included
    PointerElsewhere,  // the pointer moved in the circles' window, off the circles and the popup (Position)
    PointerGone,       // the pointer left for a place that is neither a circle nor the popup
    Pin,               // a click on a circle, its menu entry, the tour, Previous or Next arriving
    Close,             // Done, Esc, the close box, a checked menu entry, any close of the window
    WalkedFrom,        // Previous or Next went on from this popup (Focused: it holds the focus)
    FocusLost,         // the popup no longer holds the keyboard focus
    TravelTimeout,     // the pointer has not got nearer to the popup for a while
    WalkTimeout,       // the next popup never took the focus
};

enum class TPopupTimer : std::uint8_t { None, Travel, Walk };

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
    TPopupState State() const { return FState; }
    // The popup's place in the circles' window, where a travel heads; an empty rectangle when
    // it is not known, and then no travel starts.
    void SetPopupPlace(const TRect& Place) { FPopupPlace = Place; }
    const TRect& PopupPlace() const { return FPopupPlace; }

    TPopupStep Feed(const TPopupInput& Input);

private:
    TPopupState Next(const TPopupInput& Input, bool& RestartTimer);
    TPopupState Moved(TPoint Position, bool& RestartTimer);

    TPopupState FState{TPopupState::Closed};
    TRect FPopupPlace{};
    // Where the pointer was last seen on a circle of the group: where a travel starts.
    TPoint FLastOnCircle{};
    std::optional<TPopupTravel> FTravel;
};

// The state's name as the trace and the tests write it: "closed", "open", ...
std::string_view PopupStateName(TPopupState State);
