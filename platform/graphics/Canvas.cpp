// Canvas.cpp: the pixel rules. A shape is inscribed in the half-open box (l, t, r, b); a pixel
// belongs to it when its centre lies inside the shape. The pen's 1-pixel outline is every shape
// pixel with a left, right, upper or lower neighbour outside the shape, which gives a thin
// 8-connected line; the brush fills the remaining pixels. On a surface at a device pixel ratio
// the box is scaled first and the same rules run on device pixels, so outlines stay one device
// pixel thin and curves get the finer resolution.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/QtBridge_p.h"

namespace {

// Whether a dash pattern draws its Step-th pixel.
bool PenDraws(TPenStyle Style, int Step)
{
    switch (Style) {
    case psSolid: return true;
    case psDash: return Step % 24 < 18;
    case psDot: return Step % 6 < 3;
    case psDashDot: {
        int Phase = Step % 30;
        return Phase < 18 || (Phase >= 24 && Phase < 27);
    }
    case psClear: return false;
    }
    return true;
}

// Membership of a pixel in a rounded box; an ellipse is a rounded box whose corner ellipse is
// the whole box, a rectangle one whose corners have no extent.
struct TShapeTest {
    TRect Box;
    double RadiusX;
    double RadiusY;

    bool Inside(int X, int Y) const
    {
        if (!Box.Contains({X, Y}))
            return false;
        if (RadiusX <= 0 || RadiusY <= 0)
            return true;
        double PX = X + 0.5, PY = Y + 0.5;
        double CX = std::clamp(PX, Box.Left + RadiusX, Box.Right - RadiusX);
        double CY = std::clamp(PY, Box.Top + RadiusY, Box.Bottom - RadiusY);
        double DX = (PX - CX) / RadiusX, DY = (PY - CY) / RadiusY;
        return DX * DX + DY * DY <= 1.0;
    }
};

TRect Normalised(int Left, int Top, int Right, int Bottom)
{
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
}

}  // namespace

int ToDevice(int Value, double Ratio)
{
    return Ratio == 1.0 ? Value : int(std::lround(Value * Ratio));
}

TRect ToDevice(const TRect& Rect, double Ratio)
{
    return {ToDevice(Rect.Left, Ratio), ToDevice(Rect.Top, Ratio), ToDevice(Rect.Right, Ratio),
            ToDevice(Rect.Bottom, Ratio)};
}

TCanvas::TCanvas(TBitmap* Surface)
{
    if (Surface != nullptr)
        Attach(Surface, {0, 0}, {0, 0, Surface->Width(), Surface->Height()});
}

void TCanvas::Attach(TBitmap* Surface, TPoint Origin, const TRect& Clip)
{
    FSurface = Surface;
    FOrigin = Origin;
    FClip = Clip.Intersect({0, 0, Surface->Width(), Surface->Height()});
}

TRect TCanvas::DeviceClip() const
{
    return FClip.Offset(-FOrigin.X, -FOrigin.Y);
}

TRect TCanvas::ClipRect() const
{
    if (FSurface == nullptr)
        return {};
    const TRect Device = DeviceClip();
    const double Ratio = PixelRatio();
    if (Ratio == 1.0)
        return Device;
    return {int(std::floor(Device.Left / Ratio)), int(std::floor(Device.Top / Ratio)),
            int(std::ceil(Device.Right / Ratio)), int(std::ceil(Device.Bottom / Ratio))};
}

void TCanvas::PlotSurface(int SurfaceX, int SurfaceY, std::uint32_t Pixel)
{
    if (FClip.Contains({SurfaceX, SurfaceY}))
        FSurface->ScanLine(SurfaceY)[SurfaceX] = Pixel;
}

void TCanvas::FillShape(TShape Shape, const TRect& LogicalBox, int EllipseWidth, int EllipseHeight)
{
    if (FSurface == nullptr || LogicalBox.IsEmpty())
        return;
    const double Ratio = PixelRatio();
    const TRect Box = ToDevice(LogicalBox, Ratio);
    EllipseWidth = ToDevice(EllipseWidth, Ratio);
    EllipseHeight = ToDevice(EllipseHeight, Ratio);
    TShapeTest Test{Box, 0, 0};
    if (Shape == TShape::Ellipse)
        Test = {Box, Box.Width() / 2.0, Box.Height() / 2.0};
    else if (Shape == TShape::RoundRect)
        Test = {Box, std::min(EllipseWidth, Box.Width()) / 2.0, std::min(EllipseHeight, Box.Height()) / 2.0};

    const bool DrawPen = FPen.Style() != psClear;
    const bool DrawBrush = FBrush.Style() != bsClear;
    const std::uint32_t PenPixel = ColorToPixel(ColorToRGB(FPen.Color()));
    const std::uint32_t BrushPixel = ColorToPixel(ColorToRGB(FBrush.Color()));
    const TRect Visible = Box.Intersect(DeviceClip());
    for (int Y = Visible.Top; Y < Visible.Bottom; ++Y) {
        for (int X = Visible.Left; X < Visible.Right; ++X) {
            if (!Test.Inside(X, Y))
                continue;
            bool Edge = !Test.Inside(X - 1, Y) || !Test.Inside(X + 1, Y) || !Test.Inside(X, Y - 1) ||
                        !Test.Inside(X, Y + 1);
            // Dashes run along the outline; the step counts round the box's perimeter.
            int Step = (Y == Box.Top || Y == Box.Bottom - 1) ? X - Box.Left : Y - Box.Top;
            if (Edge && DrawPen) {
                if (PenDraws(FPen.Style(), Step))
                    PlotSurface(X + FOrigin.X, Y + FOrigin.Y, PenPixel);
                else if (DrawBrush)
                    PlotSurface(X + FOrigin.X, Y + FOrigin.Y, BrushPixel);
            } else if (DrawBrush) {
                PlotSurface(X + FOrigin.X, Y + FOrigin.Y, BrushPixel);
            }
        }
    }
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    FillShape(TShape::Rectangle, Normalised(Left, Top, Right, Bottom), 0, 0);
}

void TCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    FillShape(TShape::RoundRect, Normalised(Left, Top, Right, Bottom), EllipseWidth, EllipseHeight);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom)
{
    FillShape(TShape::Ellipse, Normalised(Left, Top, Right, Bottom), 0, 0);
}

void TCanvas::FillRect(const TRect& R)
{
    if (FSurface == nullptr || FBrush.Style() == bsClear)
        return;
    const std::uint32_t BrushPixel = ColorToPixel(ColorToRGB(FBrush.Color()));
    const TRect Visible = DeviceRect(Normalised(R.Left, R.Top, R.Right, R.Bottom)).Intersect(DeviceClip());
    for (int Y = Visible.Top; Y < Visible.Bottom; ++Y)
        std::fill_n(FSurface->ScanLine(Y + FOrigin.Y) + Visible.Left + FOrigin.X, Visible.Width(), BrushPixel);
}

void TCanvas::LineTo(int X, int Y)
{
    // Bresenham from the pen position; the end point itself is left out, so that joined
    // lines do not draw their shared corner twice.
    const double Ratio = PixelRatio();
    int X0 = ToDevice(FPenPos.X, Ratio), Y0 = ToDevice(FPenPos.Y, Ratio);
    FPenPos = {X, Y};
    if (FSurface == nullptr || FPen.Style() == psClear)
        return;
    X = ToDevice(X, Ratio);
    Y = ToDevice(Y, Ratio);
    const std::uint32_t PenPixel = ColorToPixel(ColorToRGB(FPen.Color()));
    int DX = std::abs(X - X0), SX = X0 < X ? 1 : -1;
    int DY = -std::abs(Y - Y0), SY = Y0 < Y ? 1 : -1;
    int Error = DX + DY;
    for (int Step = 0; X0 != X || Y0 != Y; ++Step) {
        if (PenDraws(FPen.Style(), Step))
            PlotSurface(X0 + FOrigin.X, Y0 + FOrigin.Y, PenPixel);
        int Twice = 2 * Error;
        if (Twice >= DY) {
            Error += DY;
            X0 += SX;
        }
        if (Twice <= DX) {
            Error += DX;
            Y0 += SY;
        }
    }
}

TColor TCanvas::Pixel(int X, int Y) const
{
    if (FSurface == nullptr)
        return -1;
    const TPoint At{ToDevice(X, PixelRatio()) + FOrigin.X, ToDevice(Y, PixelRatio()) + FOrigin.Y};
    return FClip.Contains(At) ? FSurface->Pixel(At) : -1;
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (FSurface == nullptr)
        return;
    const TRect Device = DeviceRect({X, Y, X + 1, Y + 1});
    for (int Row = Device.Top; Row < Device.Bottom; ++Row)
        for (int Column = Device.Left; Column < Device.Right; ++Column)
            PlotSurface(Column + FOrigin.X, Row + FOrigin.Y, ColorToPixel(ColorToRGB(Color)));
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic)
{
    if (Graphic != nullptr && !Graphic->Empty())
        Graphic->Draw(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& Rect, const TGraphic* Graphic)
{
    if (Graphic != nullptr && !Graphic->Empty() && !Rect.IsEmpty())
        Graphic->Draw(*this, Rect);
}

void TCanvas::BlockCopy(int X, int Y, const TBitmap& Source, const TRect& SourceRect)
{
    if (FSurface != nullptr)
        CopyPixels({ToDevice(X, PixelRatio()), ToDevice(Y, PixelRatio())}, Source, SourceRect);
}

void TCanvas::CopyPixels(TPoint DeviceAt, const TBitmap& Source, const TRect& SourceRect)
{
    const TRect From = SourceRect.Intersect({0, 0, Source.Width(), Source.Height()});
    // Where the source block lands, clipped, in surface coordinates.
    const int ShiftX = DeviceAt.X - SourceRect.Left + FOrigin.X, ShiftY = DeviceAt.Y - SourceRect.Top + FOrigin.Y;
    const TRect To = From.Offset(ShiftX, ShiftY).Intersect(FClip);
    for (int Row = To.Top; Row < To.Bottom; ++Row)
        std::copy_n(Source.ScanLine(Row - ShiftY) + (To.Left - ShiftX), To.Width(), FSurface->ScanLine(Row) + To.Left);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect)
{
    if (FSurface == nullptr || Source.FSurface == nullptr || Dest.IsEmpty() || SourceRect.IsEmpty())
        return;
    // Both sides in device pixels: a copy between surfaces of one pixel ratio stays unscaled.
    const TRect To = DeviceRect(Dest);
    const TRect From = Source.DeviceRect(SourceRect).Offset(Source.FOrigin.X, Source.FOrigin.Y);
    if (To.Width() == From.Width() && To.Height() == From.Height()) {
        // The source may be this very surface: copy through a snapshot of the block.
        TBitmap Block(From.Width(), From.Height(), clBlack);
        TCanvas BlockCanvas(&Block);
        BlockCanvas.CopyPixels({0, 0}, *Source.FSurface, From);
        CopyPixels({To.Left, To.Top}, Block, {0, 0, Block.Width(), Block.Height()});
        return;
    }
    std::unique_ptr<TBitmap> Scaled = ScaleSmoothly(*Source.FSurface, From, To.Width(), To.Height());
    CopyPixels({To.Left, To.Top}, *Scaled, {0, 0, Scaled->Width(), Scaled->Height()});
}

std::unique_ptr<TBitmap> ScaleSmoothly(const TBitmap& Source, const TRect& From, int Width, int Height)
{
    // Scaling the whole picture needs no cut-out copy of it first.
    const QImage View = ImageView(Source);
    const bool Whole = From == TRect{0, 0, Source.Width(), Source.Height()};
    return TPixelAdoption::Adopt(
        (Whole ? View : View.copy(ToQRect(From))).scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (FSurface == nullptr)
        return;
    QImage Image = ImageView(*FSurface);
    QPainter Painter(&Image);
    Painter.setClipRect(LogicalRect(FClip, PixelRatio()));
    Painter.translate(LogicalPoint(FOrigin, PixelRatio()));
    QFont Font = ToQFont(FFont);
    Painter.setFont(Font);
    QFontMetrics Metrics(Font);
    QRect Box(X, Y, Metrics.horizontalAdvance(ToQString(Text)), Metrics.height());
    if (FBrush.Style() != bsClear)
        Painter.fillRect(Box, ToQColor(FBrush.Color()));
    Painter.setPen(ToQColor(FFont.Color()));
    Painter.drawText(Box, Qt::AlignLeft | Qt::AlignTop, ToQString(Text));
}

void TCanvas::TextRect(const TRect& Box, const std::string& Text, unsigned Flags)
{
    if (FSurface == nullptr)
        return;
    QImage Image = ImageView(*FSurface);
    QPainter Painter(&Image);
    Painter.setClipRect(LogicalRect(FClip.Intersect(DeviceRect(Box).Offset(FOrigin.X, FOrigin.Y)), PixelRatio()));
    Painter.translate(LogicalPoint(FOrigin, PixelRatio()));
    Painter.setFont(ToQFont(FFont));
    if (FBrush.Style() != bsClear)
        Painter.fillRect(ToQRect(Box), ToQColor(FBrush.Color()));
    Painter.setPen(ToQColor(FFont.Color()));
    Painter.drawText(ToQRect(Box), QtTextFlags(Flags), ToQString(Text));
}

TPoint TCanvas::TextExtent(const std::string& Text, int WrapWidth)
{
    QFontMetrics Metrics(ToQFont(FFont));
    QRect Bounds = WrapWidth > 0 ? Metrics.boundingRect(QRect(0, 0, WrapWidth, 100000), Qt::TextWordWrap, ToQString(Text))
                                 : Metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, ToQString(Text));
    return {Bounds.width(), std::max(Bounds.height(), Metrics.height())};
}

int TCanvas::TextWidth(const std::string& Text)
{
    return QFontMetrics(ToQFont(FFont)).horizontalAdvance(ToQString(Text));
}

int TCanvas::TextHeight(const std::string&)
{
    return QFontMetrics(ToQFont(FFont)).height();
}
