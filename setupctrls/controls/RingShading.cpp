// RingShading.cpp: the shading of a highlight circle's looks over the photograph beneath it.
#include "setupctrls/controls/RingShading.h"

#include <cmath>

void ShadeRing(TBitmap& Bitmap, bool Glow, TColor Ring, float Strength)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    // The shading steps divide by W - 1 and H - 1; a circle thinner than two pixels has no
    // ellipse to shade and keeps the photograph as it is.
    if (W < 2 || H < 2)
        return;
    const float StepX = 2.0f / float(W - 1), StepY = 2.0f / float(H - 1);
    const float RingChannel[3] = {float(GetBValue(Ring)), float(GetGValue(Ring)), float(GetRValue(Ring))};
    for (int Row = 0; Row < H; ++Row) {
        std::uint32_t* Line = Bitmap.ScanLine(Row);
        const float Y = float(Row) * StepY - 1.0f;
        for (int Column = 0; Column < W; ++Column) {
            const float X = float(Column) * StepX - 1.0f;
            const float Q = X * X + Y * Y;
            if (Q >= 1.0f)
                continue;
            std::uint32_t Base = Line[Column];
            float Weight;
            if (Q < 0.5929f) {
                Weight = 0.16f;
            } else {
                const float Distance = std::sqrt(Q);
                Weight = 1.0f - 8.0f * std::fabs(Distance - 0.875f);
                if (Glow) {
                    Weight *= 2.0f;
                    if (Weight > 1.0f) {
                        Base = 0xFFFFFFFFu;
                        Weight = 2.0f - Weight;
                    }
                }
            }
            const float Mix = Weight * Strength;
            std::uint32_t Shaded = 0xFF000000u;
            for (int Channel = 0; Channel < 3; ++Channel) {
                const float BaseChannel = float((Base >> (8 * Channel)) & 0xFF);
                const float Value = std::nearbyint((1.0f - Mix) * BaseChannel + Mix * RingChannel[Channel]);
                Shaded |= std::uint32_t(Value) << (8 * Channel);
            }
            Line[Column] = Shaded;
        }
    }
}
