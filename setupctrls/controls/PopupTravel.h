// PopupTravel.h: the way from a circle to its popup. As a menu keeps a submenu open while the
// pointer heads for it, an open popup stays while the pointer moves inside the triangle from
// where it left the circle to the popup's two nearer corners.
#pragma once

#include "platform/core/Types.h"

class TPopupTravel {
public:
    // The triangle from Start to the two corners of Target that bound it as seen from Start
    // (for a popup straight to the right, its left corners). Start lies outside Target.
    TPopupTravel(TPoint Start, const TRect& Target);

    // Whether Point lies in the triangle, edges included.
    bool Contains(TPoint Point) const;

private:
    TPoint FStart;
    TPoint FCorners[2];
};
