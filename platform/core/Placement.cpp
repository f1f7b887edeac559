// Placement.cpp: keeping a window on the usable area of its screen, and choosing a place beside
// a picture that covers as little of it as the room allows.
#include "platform/core/Placement.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// Between a window and what it is placed beside.
constexpr int Gap = 8;

// A window too large for the area keeps its start on it, so that its title bar stays reachable.
int ClampEdge(int Start, int Size, int AreaStart, int AreaEnd)
{
    return std::max(AreaStart, std::min(Start, AreaEnd - Size));
}

bool Overlaps(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

int Covered(const TRect& Place, const std::vector<TRect>& Rects)
{
    return int(std::count_if(Rects.begin(), Rects.end(), [&](const TRect& Rect) { return Overlaps(Place, Rect); }));
}

long long Shown(const TRect& Area, const TRect& Picture)
{
    const TRect Common = Area.Intersect(Picture);
    return (long long)Common.Width() * Common.Height();
}

// The areas that show the picture, the one showing most first; every area when none does.
std::vector<TRect> PictureAreas(const TPlacementRoom& Room)
{
    std::vector<TRect> Found;
    for (const TRect& Area : Room.Areas)
        if (Shown(Area, Room.Picture) > 0)
            Found.push_back(Area);
    if (Found.empty())
        return Room.Areas;
    std::stable_sort(Found.begin(), Found.end(), [&](const TRect& A, const TRect& B) {
        return Shown(A, Room.Picture) > Shown(B, Room.Picture);
    });
    return Found;
}

// The corners tried, in order of preference: the designed one, then right of, left of, below
// and above each rectangle it may stand beside, level with that rectangle or with the designed
// place.
std::vector<TPoint> Corners(const TPlacementRoom& Room, const std::vector<TRect>& Areas)
{
    const TRect& Designed = Room.Designed;
    const int Width = Designed.Width(), Height = Designed.Height();
    std::vector<TPoint> Found{{Designed.Left, Designed.Top}};
    auto Beside = [&](const TRect& Rect) {
        for (const int Top : {Rect.Top, Designed.Top}) {
            Found.push_back({Rect.Right + Gap, Top});
            Found.push_back({Rect.Left - Gap - Width, Top});
        }
        for (const int Left : {Rect.Left, Designed.Left}) {
            Found.push_back({Left, Rect.Bottom + Gap});
            Found.push_back({Left, Rect.Top - Gap - Height});
        }
    };
    std::for_each(Room.Own.begin(), Room.Own.end(), Beside);
    Beside(Room.Picture);
    std::for_each(Room.Avoid.begin(), Room.Avoid.end(), Beside);
    for (const TRect& Area : Areas) {
        Found.push_back({Area.Left, Area.Top});
        Found.push_back({Area.Right - Width, Area.Top});
        Found.push_back({Area.Left, Area.Bottom - Height});
        Found.push_back({Area.Right - Width, Area.Bottom - Height});
    }
    return Found;
}

}  // namespace

TPoint ClampToArea(const TRect& Window, const TRect& Area)
{
    return {ClampEdge(Window.Left, Window.Width(), Area.Left, Area.Right),
            ClampEdge(Window.Top, Window.Height(), Area.Top, Area.Bottom)};
}

TRect PlaceBeside(const TPlacementRoom& Room)
{
    const std::vector<TRect> Areas = PictureAreas(Room);
    if (Areas.empty())
        return Room.Designed;
    const int Width = Room.Designed.Width(), Height = Room.Designed.Height();
    // Compared as a whole: its own marks covered, the others covered, the way from the designed
    // place, the area's rank, the order tried.
    using TCost = std::tuple<int, int, int, std::size_t, std::size_t>;
    TRect Best;
    TCost BestCost;
    bool Found = false;
    const std::vector<TPoint> Tried = Corners(Room, Areas);
    for (std::size_t AreaIndex = 0; AreaIndex < Areas.size(); ++AreaIndex) {
        for (std::size_t Index = 0; Index < Tried.size(); ++Index) {
            const TPoint Corner = ClampToArea(Bounds(Tried[Index].X, Tried[Index].Y, Width, Height), Areas[AreaIndex]);
            const TRect Place = Bounds(Corner.X, Corner.Y, Width, Height);
            const TCost Cost{Covered(Place, Room.Own), Covered(Place, Room.Avoid),
                             std::abs(Place.Left - Room.Designed.Left) + std::abs(Place.Top - Room.Designed.Top),
                             AreaIndex, Index};
            if (!Found || Cost < BestCost) {
                Best = Place;
                BestCost = Cost;
                Found = true;
            }
        }
    }
    return Best;
}
