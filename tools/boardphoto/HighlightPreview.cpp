// HighlightPreview.cpp: stretches the photograph the way the program does and
// outlines the highlight areas on it.

#include "HighlightPreview.h"

#include "Canvas.h"

#include <cmath>

namespace boardphoto {

namespace {

// Builds a picture in view coordinates by reading the photograph at scaled positions, then strokes
// two ellipses per jumper area over it. Sampling multiplies by the ViewToPhoto factors and the
// highlight rectangles are divided by them, so both must use the same factors or the outlines
// drift off the parts. The photograph has to be laid down first, because its lambda ignores the
// colour already on the canvas.
TColorF SampleBilinear(const TRgbImage& Image, float X, float Y)
{
    // Pixel centres lie at half coordinates: X 0.5 reads column 0 alone, X 1.0 mixes columns 0 and
    // 1 equally. Clamping repeats the edge pixels and needs an image of at least one pixel each
    // way.
    float Fx = std::clamp(X - 0.5f, 0.0f, static_cast<float>(Image.Width - 1));
    float Fy = std::clamp(Y - 0.5f, 0.0f, static_cast<float>(Image.Height - 1));
    int X0 = static_cast<int>(Fx);
    int Y0 = static_cast<int>(Fy);
    int X1 = std::min(X0 + 1, Image.Width - 1);
    int Y1 = std::min(Y0 + 1, Image.Height - 1);
    float Tx = Fx - static_cast<float>(X0);
    float Ty = Fy - static_cast<float>(Y0);
    auto At = [&](int Px, int Py) {
        const std::uint8_t* Pixel = Image.Row(Py) + Px * 3;
        return Rgb(Pixel[0], Pixel[1], Pixel[2]);
    };
    return At(X0, Y0).Mixed(At(X1, Y0), Tx).Mixed(At(X0, Y1).Mixed(At(X1, Y1), Tx), Ty);
}

TRectF PhotoRectToView(const TRectF& Rect)
{
    return {Rect.Left / ViewToPhotoX, Rect.Top / ViewToPhotoY, Rect.Right / ViewToPhotoX, Rect.Bottom / ViewToPhotoY};
}

TRectF Shrunk(const TRectF& Rect, float Fraction)
{
    float HalfWidth = Rect.Width() * Fraction / 2;
    float HalfHeight = Rect.Height() * Fraction / 2;
    return {Rect.CenterX() - HalfWidth, Rect.CenterY() - HalfHeight, Rect.CenterX() + HalfWidth, Rect.CenterY() + HalfHeight};
}

} // namespace

TRgbImage HighlightPreview(const TRgbImage& Photo, const TBoardLayout& Layout)
{
    TCanvas Canvas(ViewSize, ViewSize, 2, {});
    Canvas.Transform([&](float X, float Y, TColorF) { return SampleBilinear(Photo, X * ViewToPhotoX, Y * ViewToPhotoY); });
    for (const TJumperArea& Area : Layout.Areas) {
        TRectF View = PhotoRectToView(Area.Highlight);
        Canvas.StrokeEllipse(View, 1.5f, Rgb(255, 230, 40));
        // Shrinking about the centre keeps both ellipses concentric; a view 100 wide gets an inner
        // one 72 wide.
        Canvas.StrokeEllipse(Shrunk(View, JumperZone), 0.8f, Rgb(60, 220, 255));
    }
    return Canvas.Resolve();
}

} // namespace boardphoto
