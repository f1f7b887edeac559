// The popup's states walked without a window: each row feeds a path of events to a fresh
// controller and names the state after each one, as the table above the transition function
// does. The circle sits at (0..64, 0..64) and its popup to the right, at (200, 0, 200 x 120).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupctrls/controls/PopupController.h"

namespace {

const TRect PopupPlace = Bounds(200, 0, 200, 120);

struct TStepCase {
    TPopupInput Input;
    const char* State;
    TPopupTimer Timer{TPopupTimer::None};
};

struct TPathCase {
    const char* Name;
    std::vector<TStepCase> Steps;
};

TPopupInput Enter(TPoint Where = {60, 30}) { return {TPopupEvent::CircleEntered, Where}; }
TPopupInput OnCircle(TPoint Where) { return {TPopupEvent::PointerOnCircle, Where}; }
TPopupInput OnPopup() { return {TPopupEvent::PointerOnPopup}; }
TPopupInput Elsewhere(TPoint Where) { return {TPopupEvent::PointerElsewhere, Where}; }
TPopupInput Gone() { return {TPopupEvent::PointerGone}; }
TPopupInput Pin() { return {TPopupEvent::Pin}; }
TPopupInput Close() { return {TPopupEvent::Close}; }
TPopupInput WalkedFrom(bool Focused) { return {TPopupEvent::WalkedFrom, {}, Focused}; }
TPopupInput FocusLost() { return {TPopupEvent::FocusLost}; }
TPopupInput TravelTimeout() { return {TPopupEvent::TravelTimeout}; }
TPopupInput WalkTimeout() { return {TPopupEvent::WalkTimeout}; }

constexpr TPopupTimer Travel = TPopupTimer::Travel;
constexpr TPopupTimer Walk = TPopupTimer::Walk;

const TPathCase Paths[] = {
    {"a hover opens, and leaving the circle the wrong way closes",
     {{Enter(), "open"}, {OnCircle({30, 30}), "open"}, {Elsewhere({30, 100}), "closed"}}},
    {"leaving the window from a circle closes", {{Enter(), "open"}, {Gone(), "closed"}}},
    {"a travel toward the popup holds it once it arrives",
     {{Enter(), "open"},
      {Elsewhere({100, 30}), "travelling", Travel},
      {Elsewhere({150, 30}), "travelling", Travel},
      {OnPopup(), "held"},
      {OnCircle({30, 30}), "held"},
      {Elsewhere({100, 200}), "closed"}}},
    {"a travel that strays from the triangle closes",
     {{Enter(), "open"}, {Elsewhere({100, 30}), "travelling", Travel}, {Elsewhere({100, 110}), "closed"}}},
    {"a travel back onto the circle opens again",
     {{Enter(), "open"}, {Elsewhere({100, 30}), "travelling", Travel}, {OnCircle({40, 30}), "open"}}},
    {"a travel that stops closes when its timer ends",
     {{Enter(), "open"}, {Elsewhere({100, 30}), "travelling", Travel}, {TravelTimeout(), "closed"}}},
    {"a travel that leaves the window closes",
     {{Enter(), "open"}, {Elsewhere({100, 30}), "travelling", Travel}, {Gone(), "closed"}}},
    {"a held popup closes when the pointer leaves the window", {{Enter(), "open"}, {OnPopup(), "held"}, {Gone(), "closed"}}},
    {"the timer of a travel that ended changes nothing",
     {{Enter(), "open"}, {OnPopup(), "held"}, {TravelTimeout(), "held"}}},
    {"a click pins a hovered popup, and pointer moves leave it be",
     {{Enter(), "open"}, {Pin(), "pinned"}, {Elsewhere({30, 300}), "pinned"}, {Gone(), "pinned"},
      {TravelTimeout(), "pinned"}}},
    {"a pin opens a closed popup", {{Pin(), "pinned"}, {Enter(), "pinned"}}},
    {"a held popup is pinned by a click", {{Enter(), "open"}, {OnPopup(), "held"}, {Pin(), "pinned"}, {Gone(), "pinned"}}},
    {"Done closes from every open state",
     {{Enter(), "open"}, {Close(), "closed"}, {Enter(), "open"}, {OnPopup(), "held"}, {Close(), "closed"},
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
     {{OnPopup(), "closed"}, {Elsewhere({100, 30}), "closed"}, {TravelTimeout(), "closed"}, {WalkedFrom(true), "closed"}}},
};

}  // namespace

TEST(PopupController, EachPathGoesThroughTheStatesOfTheTable)
{
    for (const TPathCase& Path : Paths) {
        SCOPED_TRACE(Path.Name);
        TPopupController Controller;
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

// The travel timer runs from the start again each time the pointer gets nearer than ever
// before on this travel, and not while it stands still or turns back.
TEST(PopupController, TheTravelTimerStartsAgainOnlyOnProgress)
{
    TPopupController Controller;
    Controller.SetPopupPlace(PopupPlace);
    Controller.Feed(Enter({64, 30}));
    struct TMove {
        TPoint Where;
        bool Restart;
    };
    const TMove Moves[] = {{{100, 30}, true}, {{100, 30}, false}, {{90, 30}, false}, {{150, 30}, true}};
    for (const TMove& Move : Moves) {
        const TPopupStep Step = Controller.Feed(Elsewhere(Move.Where));
        EXPECT_EQ(Step.To, TPopupState::Travelling);
        EXPECT_EQ(Step.Restart, Move.Restart) << Move.Where.X;
    }
}

// Where the popup's place is not known, a pointer off the circles has nowhere to travel to.
TEST(PopupController, WithoutAKnownPlaceNoTravelStarts)
{
    TPopupController Controller;
    Controller.Feed(Enter());
    EXPECT_EQ(Controller.Feed(Elsewhere({100, 30})).To, TPopupState::Closed);
}

// A new travel starts from where the pointer last was on a circle, not from where an earlier
// travel started: (120, 15) lies on the way from (60, 10), not on the way from (30, 63).
TEST(PopupController, ATravelStartsFromTheLastPointOnACircle)
{
    TPopupController Controller;
    Controller.SetPopupPlace(PopupPlace);
    Controller.Feed(Enter({60, 10}));
    EXPECT_EQ(Controller.Feed(Elsewhere({120, 15})).To, TPopupState::Travelling);
    Controller.Feed(OnCircle({30, 63}));
    EXPECT_EQ(Controller.Feed(Elsewhere({120, 15})).To, TPopupState::Closed);
}
