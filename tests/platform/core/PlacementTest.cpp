// Keeping a window on the usable area of its screen: screens left of or above the primary one
// have negative coordinates, a second screen starts where the first ends, and a window larger
// than the area must keep its title bar on it.
#include <gtest/gtest.h>

#include "platform/core/Placement.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

namespace {

// The board picture as the program shows it: 400 x 400, with its five marks in the picture's
// coordinates (the base address, the interrupt, the filters and the two upgrade marks).
const TRect Marks[] = {Bounds(117, 32, 38, 89), Bounds(55, 28, 35, 124), Bounds(163, 116, 200, 40),
                       Bounds(89, 75, 27, 15), Bounds(89, 119, 42, 19)};

// A room for the popup of mark Own over the picture at Corner, designed From the picture's corner.
TPlacementRoom Room(std::vector<TRect> Areas, TPoint Corner, std::size_t Own, TPoint From, TPoint Size,
                    std::vector<TRect> Pinned = {})
{
    TPlacementRoom Made;
    Made.Areas = std::move(Areas);
    Made.Picture = Bounds(Corner.X, Corner.Y, 400, 400);
    Made.Designed = Bounds(Corner.X + From.X, Corner.Y + From.Y, Size.X, Size.Y);
    for (std::size_t Index = 0; Index < std::size(Marks); ++Index)
        (Index == Own ? Made.Own : Made.Avoid).push_back(Marks[Index].Offset(Corner.X, Corner.Y));
    Made.Avoid.insert(Made.Avoid.end(), Pinned.begin(), Pinned.end());
    return Made;
}

struct TBesideCase {
    const char* Name;
    TPlacementRoom Room;
    int AvoidCovered;  // the fewest any place covers
    TRect Expected;    // the exact place, where one is asked for
};

const TRect Monitor{0, 0, 1280, 1024};
const TRect SecondMonitor{1280, 0, 2560, 1024};
const TPoint BaseFrom{400, -18}, BaseSize{211, 291};
const TPoint IRQFrom{-196, 257}, IRQSize{198, 247};
const TPoint FilterFrom{74, 284}, FilterSize{529, 243};

TPlacementRoom MarkAtTheEdge()
{
    // A mark that reaches past the picture's right edge, where the popup was designed to stand.
    TPlacementRoom Made = Room({Monitor}, {300, 200}, 0, BaseFrom, BaseSize);
    Made.Own = {Bounds(680, 220, 60, 40)};
    return Made;
}

TPlacementRoom NoRoomAnywhere()
{
    // An area no larger than the picture, a mark in each corner, the popup's own at the upper
    // left, and a popup too large to miss both marks on the right without covering its own.
    TPlacementRoom Made;
    Made.Areas = {{0, 0, 400, 300}};
    Made.Picture = Made.Areas[0];
    Made.Designed = Bounds(0, 0, 320, 260);
    Made.Own = {Bounds(0, 0, 50, 50)};
    Made.Avoid = {Bounds(350, 0, 50, 50), Bounds(0, 250, 50, 50), Bounds(350, 250, 50, 50)};
    return Made;
}

std::vector<TBesideCase> BesideCases()
{
    return {
        {"clear at its designed place stays there", Room({Monitor}, {440, 300}, 0, BaseFrom, BaseSize), 0,
         Bounds(840, 282, 211, 291)},
        {"two monitors: beyond the picture, on the other monitor",
         Room({Monitor, SecondMonitor}, {1000, 300}, 0, BaseFrom, BaseSize), 0, Bounds(1400, 282, 211, 291)},
        {"two monitors: the picture on the second one", Room({Monitor, SecondMonitor}, {1700, 300}, 0, BaseFrom, BaseSize),
         0, Bounds(2100, 282, 211, 291)},
        {"1366x768: clear of the pinned popup below it",
         Room({{0, 0, 1366, 738}}, {483, 150}, 2, FilterFrom, FilterSize, {Bounds(883, 132, 211, 420)}), 0, {}},
        {"700x500 host: the interrupt popup", Room({{0, 0, 700, 480}}, {150, 40}, 1, IRQFrom, IRQSize), 0, {}},
        {"700x500 host: the filter popup", Room({{0, 0, 700, 480}}, {150, 40}, 2, FilterFrom, FilterSize), 0, {}},
        {"700x500 host: the base popup over the filter mark alone, the interrupt popup pinned",
         Room({{0, 0, 700, 480}}, {150, 40}, 0, BaseFrom, BaseSize, {Bounds(0, 233, 198, 247)}), 1, {}},
        {"700x500 host: a pinned filter popup leaves the base popup no clear place",
         Room({{0, 0, 700, 480}}, {150, 40}, 0, BaseFrom, BaseSize, {Bounds(150, 237, 529, 243)}), 2, {}},
        {"scale 2: a 960x510 host, the interrupt popup", Room({{0, 0, 960, 510}}, {280, 30}, 1, IRQFrom, IRQSize), 0,
         {}},
        {"a mark at the picture's edge: beside the mark", MarkAtTheEdge(), 0, Bounds(748, 182, 211, 291)},
        {"no room anywhere: the fewest, never its own", NoRoomAnywhere(), 2, Bounds(58, 0, 320, 260)},
    };
}

int CoveredBy(const TRect& Place, const std::vector<TRect>& Rects)
{
    int Count = 0;
    for (const TRect& Rect : Rects)
        Count += !Place.Intersect(Rect).IsEmpty();
    return Count;
}

}  // namespace

TEST(Placement, PlaceBesideStaysOnOneAreaAndCoversTheFewest)
{
    for (const TBesideCase& Case : BesideCases()) {
        SCOPED_TRACE(Case.Name);
        const TRect Place = PlaceBeside(Case.Room);
        EXPECT_EQ(Place.Width(), Case.Room.Designed.Width());
        EXPECT_EQ(Place.Height(), Case.Room.Designed.Height());
        const bool OnOneArea = std::any_of(Case.Room.Areas.begin(), Case.Room.Areas.end(),
                                           [&](const TRect& Area) { return Area.Intersect(Place) == Place; });
        EXPECT_TRUE(OnOneArea);
        EXPECT_EQ(CoveredBy(Place, Case.Room.Own), 0) << "over its own mark";
        EXPECT_EQ(CoveredBy(Place, Case.Room.Avoid), Case.AvoidCovered);
        if (!Case.Expected.IsEmpty()) {
            EXPECT_EQ(Place, Case.Expected);
        }
    }
}
