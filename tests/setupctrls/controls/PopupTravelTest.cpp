// The way from a circle to its popup: the triangle from where the pointer left the circle to the
// popup's two nearer corners. A popup straight beside the start, below it and diagonally away
// each bound the triangle by other corners.
#include <gtest/gtest.h>

#include "setupctrls/controls/PopupTravel.h"

namespace {

struct TTriangleCase {
    const char* Name;
    TPoint Start;
    TRect Popup;
    TPoint Probe;
    bool Inside;
};

// To the right: corners (100, 0) and (100, 99). Below: (0, 99) and (99, 99). Diagonal, below
// right: (149, 100) and (100, 149), so the whole popup lies between the edges.
const TTriangleCase TriangleCases[] = {
    {"right: on the middle line", {0, 50}, Bounds(100, 0, 50, 100), {50, 50}, true},
    {"right: near the upper edge", {0, 50}, Bounds(100, 0, 50, 100), {50, 30}, true},
    {"right: above the upper edge", {0, 50}, Bounds(100, 0, 50, 100), {50, 20}, false},
    {"right: below the lower edge", {0, 50}, Bounds(100, 0, 50, 100), {50, 80}, false},
    {"right: behind the start", {0, 50}, Bounds(100, 0, 50, 100), {-5, 50}, false},
    {"right: the start itself", {0, 50}, Bounds(100, 0, 50, 100), {0, 50}, true},
    {"right: a corner", {0, 50}, Bounds(100, 0, 50, 100), {100, 0}, true},
    {"above: straight up", {50, 200}, Bounds(0, 0, 100, 100), {50, 150}, true},
    {"above: beside the left edge", {50, 200}, Bounds(0, 0, 100, 100), {0, 150}, false},
    {"diagonal: along the diagonal", {0, 0}, Bounds(100, 100, 50, 50), {50, 50}, true},
    {"diagonal: above the upper edge", {0, 0}, Bounds(100, 100, 50, 50), {120, 20}, false},
    {"diagonal: left of the lower edge", {0, 0}, Bounds(100, 100, 50, 50), {20, 120}, false},
};

}  // namespace

TEST(PopupTravel, TheTriangleRunsFromTheStartToThePopupsNearerCorners)
{
    for (const TTriangleCase& Case : TriangleCases) {
        SCOPED_TRACE(Case.Name);
        const TPopupTravel Travel(Case.Start, Case.Popup);
        EXPECT_EQ(Travel.Contains(Case.Probe), Case.Inside);
    }
}

