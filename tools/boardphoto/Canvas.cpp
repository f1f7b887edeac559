// Canvas.cpp: the shape primitives and the final box filter of TCanvas.

#include "Canvas.h"

namespace boardphoto {

// Samples are stored row by row, Width * Factor to a row. The cast on the first operand makes the
// whole product size_t, so a 600 x 636 canvas at factor 3 asks for 1800 * 1908 = 3,434,400 samples
// without int arithmetic.
TCanvas::TCanvas(int Width, int Height, int Factor, TColorF Background)
    : FWidth(Width), FHeight(Height), FFactor(Factor),
      FSamples(static_cast<std::size_t>(Width) * Factor * Height * Factor, Background)
{
}

void TCanvas::FillRect(const TRectF& Box, TColorF Color, float Alpha)
{
    Paint(Box, [&](float X, float Y) {
        // Paint rounds its bounds outwards to whole subpixels, so the exact box is tested again
        // here. At factor 3 a Left of 0.6 starts the loop at subpixel 1, whose centre 0.5 is
        // rejected. The half-open test keeps abutting boxes from blending twice along their common
        // edge.
        bool Inside = X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom;
        return TPaint{Color, Inside ? Alpha : 0};
    });
}

void TCanvas::FillRoundRect(const TRectF& Box, float Radius, TColorF Color, float Alpha)
{
    Paint(Box, [&](float X, float Y) {
        return TPaint{Color, RoundRectDistance(Box, Radius, X, Y) <= 0 ? Alpha : 0};
    });
}

void TCanvas::FillCircle(TPointF Center, float Radius, TColorF Color, float Alpha)
{
    // With an inner radius of 0 the lower bound of the ring test holds everywhere, which leaves a
    // full disc.
    FillRing(Center, Radius, 0, Color, Alpha);
}

void TCanvas::FillRing(TPointF Center, float Outer, float Inner, TColorF Color, float Alpha)
{
    TRectF Bounds{Center.X - Outer, Center.Y - Outer, Center.X + Outer, Center.Y + Outer};
    Paint(Bounds, [&](float X, float Y) {
        float D2 = (X - Center.X) * (X - Center.X) + (Y - Center.Y) * (Y - Center.Y);
        bool Inside = D2 <= Outer * Outer && D2 >= Inner * Inner;
        return TPaint{Color, Inside ? Alpha : 0};
    });
}

void TCanvas::Line(TPointF From, TPointF To, float Thickness, TColorF Color, float Alpha)
{
    float Half = Thickness / 2;
    TRectF Bounds{std::min(From.X, To.X) - Half, std::min(From.Y, To.Y) - Half,
                  std::max(From.X, To.X) + Half, std::max(From.Y, To.Y) + Half};
    float Dx = To.X - From.X;
    float Dy = To.Y - From.Y;
    // The floor avoids dividing by zero when both ends coincide; T is then 0 and the stroke
    // becomes a dot of diameter Thickness.
    float Length2 = std::max(Dx * Dx + Dy * Dy, 1e-6f);
    Paint(Bounds, [&](float X, float Y) {
        // Clamping T to the segment is what rounds the caps. From (0,0) to (10,0), the point
        // (12,0) gives 1.2, clamped to 1, so it is measured as 2 pixels from the end.
        float T = Clamp01(((X - From.X) * Dx + (Y - From.Y) * Dy) / Length2);
        float Ex = X - (From.X + T * Dx);
        float Ey = Y - (From.Y + T * Dy);
        return TPaint{Color, Ex * Ex + Ey * Ey <= Half * Half ? Alpha : 0};
    });
}

void TCanvas::SoftShadow(const TRectF& Box, float Radius, float Blur, float Opacity)
{
    const TColorF Shadow = Rgb(4, 18, 8);
    Paint(Box.Inflate(Blur), [&](float X, float Y) {
        // Blur must be above zero. T runs from 1 at Blur inside the edge through 0.5 on it to 0 at
        // Blur outside, exactly where the inflated bounds end; smoothstep then eases both ends of
        // the ramp.
        float T = Clamp01(0.5f - RoundRectDistance(Box, Radius, X, Y) / (2 * Blur));
        return TPaint{Shadow, Opacity * T * T * (3 - 2 * T)};
    });
}

void TCanvas::StrokeEllipse(const TRectF& Box, float Thickness, TColorF Color)
{
    float A = Box.Width() / 2;
    float B = Box.Height() / 2;
    Paint(Box.Inflate(Thickness), [&](float X, float Y) {
        float U = (X - Box.CenterX()) / A;
        float V = (Y - Box.CenterY()) / B;
        // Radial distance scaled by the local radius: close enough to the
        // true distance for an outline a couple of pixels wide.
        float R = std::sqrt(U * U + V * V);
        // Local is the ellipse's own radius towards this point, which turns the relative error R -
        // 1 into pixels. With A = 20, a point 22 to the right has R = 1.1 and Local = 20, so it
        // lies 2 pixels off the outline.
        float Local = std::sqrt((U * A) * (U * A) + (V * B) * (V * B)) / std::max(R, 1e-6f);
        return TPaint{Color, std::fabs(R - 1) * Local <= Thickness / 2 ? 1.0f : 0.0f};
    });
}

TRgbImage TCanvas::Resolve() const
{
    TRgbImage Image{FWidth, FHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(FWidth) * FHeight * 3)};
    const float Weight = 1.0f / static_cast<float>(FFactor * FFactor);
    const std::size_t Stride = static_cast<std::size_t>(FWidth) * FFactor;
    // Lighting can push channels outside 0..1, and converting an out-of-range float to a byte is
    // undefined, so the clamp comes first. Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto ToByte = [](float V) { return static_cast<std::uint8_t>(Clamp01(V) * 255.0f + 0.5f); };
    for (int Y = 0; Y < FHeight; ++Y) {
        for (int X = 0; X < FWidth; ++X) {
            TColorF Sum;
            for (int Sy = 0; Sy < FFactor; ++Sy) {
                // Sub points at the first of this pixel's subpixels in row Sy of its block. For X
                // = 2, Y = 1, Sy = 0 at width 600 and factor 3, that is sample 3 * 1800 + 6 =
                // 5406.
                const TColorF* Sub = FSamples.data() + (static_cast<std::size_t>(Y) * FFactor + Sy) * Stride + static_cast<std::size_t>(X) * FFactor;
                for (int Sx = 0; Sx < FFactor; ++Sx) {
                    Sum.R += Sub[Sx].R;
                    Sum.G += Sub[Sx].G;
                    Sum.B += Sub[Sx].B;
                }
            }
            std::uint8_t* Out = Image.Pixels.data() + (static_cast<std::size_t>(Y) * FWidth + X) * 3;
            Out[0] = ToByte(Sum.R * Weight);
            Out[1] = ToByte(Sum.G * Weight);
            Out[2] = ToByte(Sum.B * Weight);
        }
    }
    return Image;
}

} // namespace boardphoto
