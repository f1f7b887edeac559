// RingShading.h: the shading that turns the photograph under a highlight circle into one of its
// looks: a ring in the circle's colour, strongest at 0.875 of the radius, over a faint tint.
#pragma once

#include "platform/graphics/Graphics.h"

// Shades the ellipse inscribed in Bitmap over what it already holds, in single precision. Glow
// doubles the ring's weight and lets its core go to white. A bitmap thinner than two pixels
// stays as it is.
void ShadeRing(TBitmap& Bitmap, bool Glow, TColor Ring, float Strength);
