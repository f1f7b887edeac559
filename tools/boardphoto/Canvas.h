// Canvas.h: a tiny supersampling rasteriser. Shapes are tested at the centre
// of each subpixel and the picture is box-filtered down at the end, so every
// edge comes out anti-aliased without per-shape coverage arithmetic.
#pragma once

#include "Geometry.h"
#include "RgbImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace boardphoto {

// What a shader returns for one subpixel: a colour laid over the canvas with
// the given opacity. Alpha 0 leaves the subpixel untouched.
struct TPaint {
    TColorF Color;
    float Alpha{1};
};

// Signed distance from (X, Y) to a rounded box: negative inside, in pixels.
inline float RoundRectDistance(const TRectF& Box, float Radius, float X, float Y)
{
    float Qx = std::fabs(X - Box.CenterX()) - (Box.Width() / 2 - Radius);
    float Qy = std::fabs(Y - Box.CenterY()) - (Box.Height() / 2 - Radius);
    float Outside = std::sqrt(std::max(Qx, 0.0f) * std::max(Qx, 0.0f) + std::max(Qy, 0.0f) * std::max(Qy, 0.0f));
    return Outside + std::min(std::max(Qx, Qy), 0.0f) - Radius;
}

inline float Clamp01(float V)
{
    return std::min(std::max(V, 0.0f), 1.0f);
}

// Holds Width x Height photo pixels, each made of Factor x Factor subpixels.
// All drawing coordinates are in photo pixels.
class TCanvas {
public:
    TCanvas(int Width, int Height, int Factor, TColorF Background);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Calls Shade(x, y) for every subpixel centre inside Bounds and blends in
    // what it returns. Every other drawing call is built on this one.
    template <class TShader>
    void Paint(const TRectF& Bounds, TShader&& Shade)
    {
        const float Step = 1.0f / static_cast<float>(FFactor);
        int X0 = std::max(0, static_cast<int>(std::floor(Bounds.Left * FFactor)));
        int Y0 = std::max(0, static_cast<int>(std::floor(Bounds.Top * FFactor)));
        int X1 = std::min(FWidth * FFactor, static_cast<int>(std::ceil(Bounds.Right * FFactor)));
        int Y1 = std::min(FHeight * FFactor, static_cast<int>(std::ceil(Bounds.Bottom * FFactor)));
        for (int Sy = Y0; Sy < Y1; ++Sy) {
            float Y = (static_cast<float>(Sy) + 0.5f) * Step;
            TColorF* Row = FSamples.data() + static_cast<std::size_t>(Sy) * FWidth * FFactor;
            for (int Sx = X0; Sx < X1; ++Sx) {
                float X = (static_cast<float>(Sx) + 0.5f) * Step;
                TPaint Paint = Shade(X, Y);
                if (Paint.Alpha <= 0)
                    continue;
                float A = std::min(Paint.Alpha, 1.0f);
                Row[Sx] = Row[Sx].Mixed(Paint.Color, A);
            }
        }
    }

    // Rewrites every subpixel as Change(x, y, colour): for effects that
    // depend on what is already there, such as lighting.
    template <class TChange>
    void Transform(TChange&& Change)
    {
        const float Step = 1.0f / static_cast<float>(FFactor);
        const int Columns = FWidth * FFactor;
        for (int Sy = 0; Sy < FHeight * FFactor; ++Sy) {
            float Y = (static_cast<float>(Sy) + 0.5f) * Step;
            TColorF* Row = FSamples.data() + static_cast<std::size_t>(Sy) * Columns;
            for (int Sx = 0; Sx < Columns; ++Sx)
                Row[Sx] = Change((static_cast<float>(Sx) + 0.5f) * Step, Y, Row[Sx]);
        }
    }

    void FillRect(const TRectF& Box, TColorF Color, float Alpha = 1);
    void FillRoundRect(const TRectF& Box, float Radius, TColorF Color, float Alpha = 1);
    void FillCircle(TPointF Center, float Radius, TColorF Color, float Alpha = 1);
    void FillRing(TPointF Center, float Outer, float Inner, TColorF Color, float Alpha = 1);
    // A stroke with round caps, so polylines join without gaps.
    void Line(TPointF From, TPointF To, float Thickness, TColorF Color, float Alpha = 1);
    // A dark blurred copy of a rounded box: the shadow a part casts on the board.
    void SoftShadow(const TRectF& Box, float Radius, float Blur, float Opacity);
    void StrokeEllipse(const TRectF& Box, float Thickness, TColorF Color);

    // Box-filters the subpixels down to one 8-bit pixel each.
    TRgbImage Resolve() const;

private:
    int FWidth;
    int FHeight;
    int FFactor;
    std::vector<TColorF> FSamples;
};

} // namespace boardphoto
