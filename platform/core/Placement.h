// Placement.h: where a window goes so that it stays on the part of a screen windows may use.
// Pure arithmetic on rectangles, so that placing on any screen, at any coordinates, is tested
// without one.
#pragma once

#include "platform/core/Types.h"

// Moves a window edge by edge into Area: a left or top edge outside comes in first, otherwise
// a right or bottom edge outside is moved back until it touches. A window larger than Area keeps
// its left and top edges on Area's.
TPoint ClampToArea(const TRect& Window, const TRect& Area);
