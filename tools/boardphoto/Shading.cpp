// Shading.cpp: bevels, sheen and metal shared by all part painters.

#include "Shading.h"

#include <cmath>

namespace boardphoto {

// Turns positions inside a box into brightness, so that parts share one light direction.
// PaintBlock asks NearestFaceNormal which edge a bevel point belongs to and FaceLight how bright
// that face is; PaintPinTip picks its faces itself but uses the same FaceLight. PaintMetal has its
// own gradient and streak.
TFaceNormal NearestFaceNormal(const TRectF& Box, float X, float Y)
{
    float ToLeft = X - Box.Left;
    float ToRight = Box.Right - X;
    float ToTop = Y - Box.Top;
    float ToBottom = Box.Bottom - Y;
    float Nearest = std::min(std::min(ToLeft, ToRight), std::min(ToTop, ToBottom));
    // Nearest is a copy of one of the four distances, so exact comparison works. Ties go to top,
    // then left, then bottom: the exact upper left diagonal counts as top.
    if (Nearest == ToTop)
        return {0, -1};
    if (Nearest == ToLeft)
        return {-1, 0};
    if (Nearest == ToBottom)
        return {0, 1};
    return {1, 0};
}

float FaceLight(TFaceNormal Normal)
{
    // Light from the upper left, a little more from above than from the side.
    return 1.0f - 0.30f * Normal.X - 0.42f * Normal.Y;
}

void PaintBlock(TCanvas& Canvas, const TRectF& Box, float Radius, TColorF Color, float Bevel, float Gloss)
{
    const TColorF White{1, 1, 1};
    Canvas.Paint(Box, [&](float X, float Y) {
        float Distance = RoundRectDistance(Box, Radius, X, Y);
        if (Distance > 0)
            return TPaint{Color, 0};
        float U = (X - Box.Left) / Box.Width();
        float V = (Y - Box.Top) / Box.Height();
        float Light = 1.06f - 0.14f * V - 0.05f * U;
        // Within the bevel the face light replaces the gradient of the top rather than adding to
        // it.
        if (Distance > -Bevel)
            Light = FaceLight(NearestFaceNormal(Box, X, Y));
        TColorF Shade = Color.Scaled(Light);
        // A broad soft reflection of the lamp towards the upper left.
        float Dx = U - 0.3f;
        float Dy = V - 0.25f;
        // The sheen fades to 0 at about 0.53 of the box size from its centre; squaring softens the
        // edge, and full gloss adds at most 12% white.
        float Sheen = Clamp01(1 - (Dx * Dx + Dy * Dy) * 3.5f);
        return TPaint{Shade.Mixed(White, Gloss * 0.12f * Sheen * Sheen), 1};
    });
}

void PaintPinTip(TCanvas& Canvas, TPointF Center, float Size, TColorF Color)
{
    const float Half = Size / 2;
    TRectF Box{Center.X - Half, Center.Y - Half, Center.X + Half, Center.Y + Half};
    Canvas.Paint(Box, [&](float X, float Y) {
        float U = (X - Center.X) / Half;
        float V = (Y - Center.Y) / Half;
        if (std::fabs(U) > 1 || std::fabs(V) > 1)
            return TPaint{Color, 0};
        float Light;
        // The middle 35% is the flat tip, brighter than the side faces except the top one at 1.42.
        if (std::fabs(U) < 0.35f && std::fabs(V) < 0.35f)
            Light = 1.32f;
        else if (std::fabs(U) > std::fabs(V))
            Light = FaceLight({U > 0 ? 1.0f : -1.0f, 0});
        else
            Light = FaceLight({0, V > 0 ? 1.0f : -1.0f});
        return TPaint{Color.Scaled(Light), 1};
    });
}

void PaintMetal(TCanvas& Canvas, const TRectF& Box, TColorF Color, bool Vertical)
{
    const TColorF White{1, 1, 1};
    Canvas.Paint(Box, [&](float X, float Y) {
        float Across = Vertical ? (X - Box.Left) / Box.Width() : (Y - Box.Top) / Box.Height();
        // The streak peaks 35% of the way across and is gone beyond about 0.29 to either side, so
        // it spans roughly 0.06 to 0.64.
        float Streak = Clamp01(1 - std::fabs(Across - 0.35f) * 3.5f);
        float Light = 0.78f + 0.25f * (1 - Across);
        return TPaint{Color.Scaled(Light).Mixed(White, 0.45f * Streak * Streak), 1};
    });
}

} // namespace boardphoto
