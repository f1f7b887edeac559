// Placement.h: where a window goes so that it stays on the part of a screen windows may use,
// and where a small window goes beside what it explains, clear of what it should not cover.
// Pure arithmetic on rectangles, so that placing on any screen, at any coordinates, is tested
// without one.
#pragma once

#include <vector>

#include "platform/core/Types.h"

// Moves a window edge by edge into Area: a left or top edge outside comes in first, otherwise
// a right or bottom edge outside is moved back until it touches. A window larger than Area keeps
// its left and top edges on Area's.
TPoint ClampToArea(const TRect& Window, const TRect& Area);

// What a window that explains part of a picture must see, all in one coordinate system.
struct TPlacementRoom {
    // Where the window may stand: the usable area of each screen, or the client area of the
    // window that holds it.
    std::vector<TRect> Areas;
    // The picture it explains part of; it opens on an area that shows the picture.
    TRect Picture;
    // Where it was designed to stand, at its size.
    TRect Designed;
    // What it explains: it never covers these where any place does not.
    std::vector<TRect> Own;
    // What it keeps clear of where it can: the other marks on the picture, the windows that stay.
    std::vector<TRect> Avoid;
};

// The place for the window: wholly on one area that shows the picture (the one showing most of
// it when places are equal), covering none of Own, then as few of Avoid as any place does, and
// of those the one nearest the designed place. The places tried are the designed one and those
// beside each of Own, the picture and each of Avoid, and the areas' corners, each moved onto
// the area.
TRect PlaceBeside(const TPlacementRoom& Room);
