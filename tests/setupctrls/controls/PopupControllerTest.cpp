// The popup's states walked without a window: each row feeds a path of events to a fresh
// controller and names the state after each one, as the table above the transition function
// does. The circle sits at (0..64, 0..64) and its popup to the right, at (200, 0, 200 x 120).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupctrls/controls/PopupController.h"

namespace {

// Left, top, width, height: the popup covers x 200 to 400 and y 0 to 120, which leaves a gap of
// 136 pixels between it and the circle's edge at 64.
const TRect PopupPlace = Bounds(200, 0, 200, 120);

// A step that names no timer still checks one: it expects None. In the rows below, pending expects
// Hover and walking expects Walk.
struct TStepCase {
    TPopupInput Input;
    const char* State;
    TPopupTimer Timer{TPopupTimer::None};
};

// Each path begins closed and its steps build on one another, so a step put in or taken out
// changes what the later ones start from.
struct TPathCase {
    const char* Name;
    std::vector<TStepCase> Steps;
};

// The default point is 4 pixels inside the circle's right edge, on the popup's side, and is the
// tip of the travel triangle in rows that do not move on along the circle.
TPopupInput Enter(TPoint Where = {60, 30}) { return {TPopupEvent::CircleEntered, Where}; }
TPopupInput OnCircle(TPoint Where) { return {TPopupEvent::PointerOnCircle, Where}; }
TPopupInput OnPopup() { return {TPopupEvent::PointerOnPopup}; }
TPopupInput Elsewhere(TPoint Where) { return {TPopupEvent::PointerElsewhere, Where}; }
TPopupInput Gone() { return {TPopupEvent::PointerGone}; }
TPopupInput Pin() { return {TPopupEvent::Pin}; }
TPopupInput Close() { return {TPopupEvent::Close}; }
// Focused tells whether the popup being left has the focus. With true it stays up as walking,
// until FocusLost or WalkTimeout closes it or a new Pin keeps it; with false it closes at once.
TPopupInput WalkedFrom(bool Focused) { return {TPopupEvent::WalkedFrom, {}, Focused}; }
TPopupInput FocusLost() { return {TPopupEvent::FocusLost}; }
// A pending popup opens on this. Rows also feed it to open, held, travelling, pinned and closed
// popups, where a late timer must change nothing.
TPopupInput Rest() { return {TPopupEvent::HoverTimeout}; }
TPopupInput WalkTimeout() { return {TPopupEvent::WalkTimeout}; }

constexpr TPopupTimer Hover = TPopupTimer::Hover;
constexpr TPopupTimer Walk = TPopupTimer::Walk;

// The travel rows turn on a triangle from the last point on the circle to the popup's near edge.
// From (60, 30) to (200, 0) and (200, 120), x 100 is 40 of the 140 pixels across, so the triangle
// spans y from about 21 to 56 there: (100, 30) is travelling and (100, 110) closes. (30, 100) lies
// behind the tip, so it closes an open popup at once.
const TPathCase Paths[] = {
    {"a hover waits for the pointer to rest, then opens",
     {{Enter(), "pending", Hover}, {OnCircle({61, 31}), "pending", Hover}, {Rest(), "open"}}},
    {"a sweep that never rests on a circle opens nothing",
     {{Enter({60, 30}), "pending", Hover}, {OnCircle({40, 30}), "pending", Hover}, {Elsewhere({30, 100}), "closed"}}},
    {"a sweep out of the window opens nothing", {{Enter(), "pending", Hover}, {Gone(), "closed"}}},
    {"a hover opens, and leaving the circle the wrong way closes",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {OnCircle({30, 30}), "open"}, {Elsewhere({30, 100}), "closed"}}},
    {"leaving the window from a circle closes", {{Enter(), "pending", Hover}, {Rest(), "open"}, {Gone(), "closed"}}},
    {"a travel toward the popup holds it once it arrives",
     {{Enter(), "pending", Hover},
      {Rest(), "open"},
      {Elsewhere({100, 30}), "travelling"},
      {Elsewhere({150, 30}), "travelling"},
      {OnPopup(), "held"},
      {OnCircle({30, 30}), "held"},
      {Elsewhere({100, 200}), "closed"}}},
    // The driver sees another group's circle at (110..140, 20..40) as no circle of this group.
    {"a travel crossing another group's circle goes on to the popup",
     {{Enter(), "pending", Hover},
      {Rest(), "open"},
      {Elsewhere({100, 30}), "travelling"},
      {Elsewhere({125, 30}), "travelling"},
      {Elsewhere({175, 30}), "travelling"},
      {OnPopup(), "held"}}},
    {"a rest on another group's circle on the way gives the pointer to that circle",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Elsewhere({125, 30}), "travelling"}, {Close(), "closed"}}},
    {"a pause inside the corridor runs no timer and keeps the popup",
     {{Enter(), "pending", Hover},
      {Rest(), "open"},
      {Elsewhere({100, 30}), "travelling"},
      {Elsewhere({100, 30}), "travelling"},
      {Elsewhere({90, 35}), "travelling"},
      {Rest(), "travelling"},
      {Elsewhere({150, 30}), "travelling"},
      {OnPopup(), "held"}}},
    {"a travel that strays from the triangle closes",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Elsewhere({100, 30}), "travelling"}, {Elsewhere({100, 110}), "closed"}}},
    {"a travel back onto the circle opens again",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Elsewhere({100, 30}), "travelling"}, {OnCircle({40, 30}), "open"}}},
    {"a travel that leaves the window closes",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Elsewhere({100, 30}), "travelling"}, {Gone(), "closed"}}},
    {"a held popup closes when the pointer leaves the window",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {OnPopup(), "held"}, {Gone(), "closed"}}},
    {"the hover timer of a popup shown already changes nothing",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Rest(), "open"}, {OnPopup(), "held"}, {Rest(), "held"}}},
    {"a click pins a hovered popup, and pointer moves leave it be",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {Pin(), "pinned"}, {Elsewhere({30, 300}), "pinned"},
      {Gone(), "pinned"}, {Rest(), "pinned"}}},
    {"a click before the pointer rests pins at once", {{Enter(), "pending", Hover}, {Pin(), "pinned"}, {Rest(), "pinned"}}},
    {"a pin opens a closed popup", {{Pin(), "pinned"}, {Enter(), "pinned"}}},
    {"a held popup is pinned by a click",
     {{Enter(), "pending", Hover}, {Rest(), "open"}, {OnPopup(), "held"}, {Pin(), "pinned"}, {Gone(), "pinned"}}},
    {"Done closes from every open state",
     {{Enter(), "pending", Hover}, {Close(), "closed"}, {Enter(), "pending", Hover}, {Rest(), "open"},
      {Close(), "closed"}, {Enter(), "pending", Hover}, {Rest(), "open"}, {OnPopup(), "held"}, {Close(), "closed"},
      {Pin(), "pinned"}, {Close(), "closed"}}},
    {"a walk from a focused popup closes it once the focus leaves",
     {{Pin(), "pinned"}, {WalkedFrom(true), "walking", Walk}, {Elsewhere({30, 300}), "walking", Walk},
      {FocusLost(), "closed"}}},
    {"a walk whose next popup never takes the focus closes in time",
     {{Pin(), "pinned"}, {WalkedFrom(true), "walking", Walk}, {WalkTimeout(), "closed"}}},
    {"a walk from a popup without the focus closes it at once", {{Pin(), "pinned"}, {WalkedFrom(false), "closed"}}},
    {"a walk back to the popup walked from keeps it", {{Pin(), "pinned"}, {WalkedFrom(true), "walking", Walk}, {Pin(), "pinned"}}},
    {"a pinned popup ignores a lost focus", {{Pin(), "pinned"}, {FocusLost(), "pinned"}}},
    {"a closed popup ignores moves, timers and walks",
     {{OnPopup(), "closed"}, {Elsewhere({100, 30}), "closed"}, {Rest(), "closed"}, {WalkedFrom(true), "closed"}}},
};

}  // namespace

TEST(PopupController, EachPathGoesThroughTheStatesOfTheTable)
{
    for (const TPathCase& Path : Paths) {
        SCOPED_TRACE(Path.Name);
        TPopupController Controller;
        // Without the place, the steps that expect travelling would find the popup closed.
        Controller.SetPopupPlace(PopupPlace);
        for (std::size_t Index = 0; Index < Path.Steps.size(); ++Index) {
            const TStepCase& Case = Path.Steps[Index];
            SCOPED_TRACE("step " + std::to_string(Index + 1));
            const TPopupStep Step = Controller.Feed(Case.Input);
            EXPECT_EQ(PopupStateName(Step.To), Case.State);
            EXPECT_EQ(Step.Timer, Case.Timer);
        }
    }
}

// The hover timer runs from the start again each time the pointer moves on along the circle,
// beyond a small drift from where its rest began, and not while it trembles in place.
TEST(PopupController, TheHoverTimerStartsAgainOnlyWhenThePointerMovesOn)
{
    // The points below are written in terms of the slack, so the boundary cases follow it if its
    // value changes.
    const int Slack = TPopupController::RestSlack;
    struct TMove {
        TPoint Where;
        bool Restart;
    };
    // Drift counts on each axis from where the rest began, and a restart makes the new point that
    // beginning. From (60, 30), exactly Slack on both axes is tolerated and one pixel more to the
    // right restarts. The point after that is 0 and Slack away from the new beginning, so it does
    // not restart, though it is Slack + 1 to the right of the old one.
    const TMove Moves[] = {{{61, 31}, false}, {{60 + Slack, 30 - Slack}, false}, {{60 + Slack + 1, 30}, true},
                           {{61 + Slack, 30 + Slack}, false}, {{30, 30}, true}, {{30, 30}, false}};
    TPopupController Controller;
    Controller.SetPopupPlace(PopupPlace);
    EXPECT_TRUE(Controller.Feed(Enter({60, 30})).Restart);
    for (const TMove& Move : Moves) {
        const TPopupStep Step = Controller.Feed(OnCircle(Move.Where));
        EXPECT_EQ(Step.To, TPopupState::Pending);
        EXPECT_EQ(Step.Restart, Move.Restart) << Move.Where.X << ", " << Move.Where.Y;
    }
}

// Where the popup's place is not known, a pointer off the circles has nowhere to travel to.
TEST(PopupController, WithoutAKnownPlaceNoTravelStarts)
{
    // SetPopupPlace is not called here. The same move to (100, 30) from an open popup is
    // travelling in the paths above, but closes without a place.
    TPopupController Controller;
    Controller.Feed(Enter());
    Controller.Feed(Rest());
    EXPECT_EQ(Controller.Feed(Elsewhere({100, 30})).To, TPopupState::Closed);
}

// A new travel starts from where the pointer last was on a circle, not from where an earlier
// travel started, nor from where the pointer came to rest: (120, 15) lies on the way from
// (60, 10), not on the way from (30, 63).
TEST(PopupController, ATravelStartsFromTheLastPointOnACircle)
{
    // From (60, 10) the triangle at x 120 spans y from about 6 to 57, so 15 is inside; from (30,
    // 63) it spans about 30 to 93, so 15 is outside.
    TPopupController Controller;
    Controller.SetPopupPlace(PopupPlace);
    Controller.Feed(Enter({60, 10}));
    Controller.Feed(Rest());
    EXPECT_EQ(Controller.Feed(Elsewhere({120, 15})).To, TPopupState::Travelling);
    // Coming back onto the circle opens the popup again and moves the start of the next travel
    // here.
    Controller.Feed(OnCircle({30, 63}));
    EXPECT_EQ(Controller.Feed(Elsewhere({120, 15})).To, TPopupState::Closed);

    // The popup is closed again, so the controller can be reused. This time the pointer moves on
    // while still pending, and that point must count although the popup opens only afterwards.
    Controller.Feed(Enter({60, 10}));
    Controller.Feed(OnCircle({30, 63}));
    Controller.Feed(Rest());
    EXPECT_EQ(Controller.Feed(Elsewhere({120, 15})).To, TPopupState::Closed) << "it left the circle at (30, 63)";
}
