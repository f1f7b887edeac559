// Placement.cpp: keeping a window on the usable area of its screen.
#include "platform/core/Placement.h"

#include <algorithm>

namespace {

// A window too large for the area keeps its start on it, so that its title bar stays reachable.
int ClampEdge(int Start, int Size, int AreaStart, int AreaEnd)
{
    return std::max(AreaStart, std::min(Start, AreaEnd - Size));
}

}  // namespace

TPoint ClampToArea(const TRect& Window, const TRect& Area)
{
    return {ClampEdge(Window.Left, Window.Width(), Area.Left, Area.Right),
            ClampEdge(Window.Top, Window.Height(), Area.Top, Area.Bottom)};
}
