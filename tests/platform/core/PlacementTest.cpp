// Keeping a window on the usable area of its screen: screens left of or above the primary one
// have negative coordinates, a second screen starts where the first ends, and a window larger
// than the area must keep its title bar on it.
#include <gtest/gtest.h>

#include "platform/core/Placement.h"

namespace {

struct TClampCase {
    const char* Name;
    TRect Window;
    TRect Area;
    TPoint Expected;
};

// A 200 x 150 window; the primary screen's usable area is 0..1024 x 0..740 (a panel below).
const TRect Primary{0, 0, 1024, 740};
// A second screen to the right of the primary one, and one to its left at negative coordinates.
const TRect RightScreen{1024, 0, 2944, 1080};
const TRect LeftScreen{-1280, -200, 0, 824};

const TClampCase ClampCases[] = {
    {"inside stays", Bounds(100, 100, 200, 150), Primary, {100, 100}},
    {"left edge comes in", Bounds(-30, 100, 200, 150), Primary, {0, 100}},
    {"top edge comes in", Bounds(100, -5, 200, 150), Primary, {100, 0}},
    {"right edge touches", Bounds(900, 100, 200, 150), Primary, {824, 100}},
    {"bottom edge stops at the panel", Bounds(100, 700, 200, 150), Primary, {100, 590}},
    {"second screen: kept there", Bounds(1552, 72, 200, 150), RightScreen, {1552, 72}},
    {"second screen: right edge", Bounds(2900, 72, 200, 150), RightScreen, {2744, 72}},
    {"second screen: left edge is its own", Bounds(1000, 72, 200, 150), RightScreen, {1024, 72}},
    {"negative screen: kept there", Bounds(-900, -100, 200, 150), LeftScreen, {-900, -100}},
    {"negative screen: left edge", Bounds(-1400, 0, 200, 150), LeftScreen, {-1280, 0}},
    {"negative screen: top edge", Bounds(-900, -300, 200, 150), LeftScreen, {-900, -200}},
    {"negative screen: right edge", Bounds(-100, 0, 200, 150), LeftScreen, {-200, 0}},
    {"wider than the area keeps its left", Bounds(300, 100, 1100, 150), Primary, {0, 100}},
    {"taller than the area keeps its top", Bounds(100, 300, 200, 800), Primary, {100, 0}},
    {"larger on a negative screen", Bounds(-500, 0, 1400, 1100), LeftScreen, {-1280, -200}},
};

}  // namespace

TEST(Placement, ClampToAreaKeepsTheWindowOnTheArea)
{
    for (const TClampCase& Case : ClampCases) {
        SCOPED_TRACE(Case.Name);
        const TPoint Place = ClampToArea(Case.Window, Case.Area);
        EXPECT_EQ(Place.X, Case.Expected.X);
        EXPECT_EQ(Place.Y, Case.Expected.Y);
    }
}
