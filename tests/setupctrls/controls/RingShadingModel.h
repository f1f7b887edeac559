// RingShadingModel.h: the ring shading of a highlight circle worked out again in double
// precision, the model the shading tests hold whole bitmaps against, within one step of rounding.
#pragma once

#include <cmath>
#include <cstdlib>

#include "platform/core/Types.h"

// What ShadeRing makes of the pixel at Column, Row of a Width x Height bitmap that held Base.
inline TColor ModelRingShade(TColor Base, int Column, int Row, int Width, int Height, bool Glow, TColor Ring,
                             double Strength)
{
    const double X = Column * 2.0 / (Width - 1) - 1, Y = Row * 2.0 / (Height - 1) - 1, Q = X * X + Y * Y;
    if (Q >= 1)
        return Base;
    double Weight = 0.16;
    if (Q >= 0.5929) {
        Weight = 1 - 8 * std::fabs(std::sqrt(Q) - 0.875);
        if (Glow) {
            Weight *= 2;
            if (Weight > 1) {
                Base = RGB(255, 255, 255);
                Weight = 2 - Weight;
            }
        }
    }
    const double Mix = Weight * Strength;
    auto Channel = [&](int B, int R) { return int(std::nearbyint((1 - Mix) * B + Mix * R)); };
    return RGB(Channel(GetRValue(Base), GetRValue(Ring)), Channel(GetGValue(Base), GetGValue(Ring)),
               Channel(GetBValue(Base), GetBValue(Ring)));
}

// No channel apart by more than one step.
inline bool WithinOneStep(TColor A, TColor B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= 1 && std::abs(GetGValue(A) - GetGValue(B)) <= 1 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 1;
}
