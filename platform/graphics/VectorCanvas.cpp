// VectorCanvas.cpp: the canvas's calls as a painter's drawing commands. A shape's outline lies
// inside the shape, as the pixel canvas's does.
#include "platform/graphics/VectorCanvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/graphics/QtBridge_p.h"
#include "platform/graphics/VectorCanvas_p.h"

namespace {

Qt::PenStyle QtPenStyle(TPenStyle Style)
{
    switch (Style) {
    case psSolid: return Qt::SolidLine;
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psClear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

}  // namespace

TVectorCanvas::TVectorCanvas(std::unique_ptr<TPainter> Painter) : FPainter(std::move(Painter))
{
    FPainter->Painter.setRenderHint(QPainter::Antialiasing);
    FPainter->Painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

TVectorCanvas::~TVectorCanvas() = default;

namespace {

// A shape inscribed in Box with corner radii RX and RY: a rectangle when both are 0, an
// ellipse when they are half the box's sides.
QPainterPath ShapePath(const QRectF& Box, double RX, double RY)
{
    QPainterPath Path;
    if (RX <= 0 || RY <= 0)
        Path.addRect(Box);
    else
        Path.addRoundedRect(Box, RX, RY);
    return Path;
}

// Fills the shape with the brush and lays a solid pen's outline inside its edge, band by band
// as the pixel canvas does, so that the page and the screen agree on every pixel's centre; a
// dashed pen is stroked along a box inset by half its width.
void DrawShape(QPainter& Painter, TPen& Pen, TBrush& Brush, const TRect& Box, double RX, double RY)
{
    const TRect R{std::min(Box.Left, Box.Right), std::min(Box.Top, Box.Bottom), std::max(Box.Left, Box.Right),
                  std::max(Box.Top, Box.Bottom)};
    const QRectF Outer(R.Left, R.Top, R.Width(), R.Height());
    const double Width = Pen.Style() == psClear ? 0.0 : Pen.Width();
    const QPainterPath OuterPath = ShapePath(Outer, RX, RY);
    const QPainterPath InnerPath = ShapePath(Outer.adjusted(Width, Width, -Width, -Width), std::max(0.0, RX - Width),
                                             std::max(0.0, RY - Width));
    if (Brush.Style() != bsClear)
        Painter.fillPath(Width > 0 && Pen.Style() == psSolid ? InnerPath : OuterPath, ToQColor(Brush.Color()));
    if (Width <= 0)
        return;
    if (Pen.Style() == psSolid) {
        Painter.fillPath(OuterPath.subtracted(InnerPath), ToQColor(Pen.Color()));
        return;
    }
    Painter.setPen(QPen(ToQColor(Pen.Color()), Width, QtPenStyle(Pen.Style())));
    Painter.setBrush(Qt::NoBrush);
    const QRectF Along = Outer.adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2);
    Painter.drawPath(ShapePath(Along, std::max(0.0, RX - Width / 2), std::max(0.0, RY - Width / 2)));
}

}  // namespace

void TVectorCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    DrawShape(FPainter->Painter, *Pen(), *Brush(), {Left, Top, Right, Bottom}, 0, 0);
}

void TVectorCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    const double Width = std::abs(Right - Left), Height = std::abs(Bottom - Top);
    DrawShape(FPainter->Painter, *Pen(), *Brush(), {Left, Top, Right, Bottom}, std::min<double>(EllipseWidth, Width) / 2,
              std::min<double>(EllipseHeight, Height) / 2);
}

void TVectorCanvas::Ellipse(int Left, int Top, int Right, int Bottom)
{
    DrawShape(FPainter->Painter, *Pen(), *Brush(), {Left, Top, Right, Bottom}, std::abs(Right - Left) / 2.0,
              std::abs(Bottom - Top) / 2.0);
}

void TVectorCanvas::FillRect(const TRect& R)
{
    if (Brush()->Style() != bsClear)
        FPainter->Painter.fillRect(QRectF(R.Left, R.Top, R.Width(), R.Height()), ToQColor(Brush()->Color()));
}

void TVectorCanvas::LineTo(int X, int Y)
{
    const TPoint From = PenPos();
    MoveTo(X, Y);
    if (Pen()->Style() == psClear)
        return;
    QPainter& Painter = FPainter->Painter;
    Painter.setPen(QPen(ToQColor(Pen()->Color()), Pen()->Width(), QtPenStyle(Pen()->Style())));
    // Through the centres of the end pixels, as the pixel canvas's line runs.
    Painter.drawLine(QPointF(From.X + 0.5, From.Y + 0.5), QPointF(X + 0.5, Y + 0.5));
}

void TVectorCanvas::StretchDraw(const TRect& Rect, const TGraphic* Graphic)
{
    if (Graphic == nullptr || Graphic->Empty() || Rect.IsEmpty())
        return;
    // The graphic's own pixels, unscaled: the page device scales them as finely as it can.
    TBitmap Pixels(Graphic->Width(), Graphic->Height());
    Graphic->Draw(*Pixels.Canvas(), {0, 0, Pixels.Width(), Pixels.Height()});
    FPainter->Painter.drawImage(QRectF(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), ImageView(Pixels));
}

void TVectorCanvas::TextOut(int X, int Y, const std::string& Text)
{
    QPainter& Painter = FPainter->Painter;
    Painter.setFont(ToQFont(*Font()));
    const QRectF Box(X, Y, Painter.fontMetrics().horizontalAdvance(ToQString(Text)), Painter.fontMetrics().height());
    if (Brush()->Style() != bsClear)
        Painter.fillRect(Box, ToQColor(Brush()->Color()));
    Painter.setPen(ToQColor(Font()->Color()));
    Painter.drawText(Box, Qt::AlignLeft | Qt::AlignTop, ToQString(Text));
}

void TVectorCanvas::TextRect(const TRect& Box, const std::string& Text, unsigned Flags)
{
    QPainter& Painter = FPainter->Painter;
    Painter.save();
    const QRectF Area(Box.Left, Box.Top, Box.Width(), Box.Height());
    Painter.setClipRect(Area, Qt::IntersectClip);
    Painter.setFont(ToQFont(*Font()));
    if (Brush()->Style() != bsClear)
        Painter.fillRect(Area, ToQColor(Brush()->Color()));
    Painter.setPen(ToQColor(Font()->Color()));
    Painter.drawText(Area, QtTextFlags(Flags), ToQString(Text));
    Painter.restore();
}

TPoint TVectorCanvas::TextExtent(const std::string& Text, int WrapWidth)
{
    const QFontMetricsF Metrics(ToQFont(*Font()), FPainter->Painter.device());
    const QRectF Bounds = WrapWidth > 0
                              ? Metrics.boundingRect(QRectF(0, 0, WrapWidth, 100000), Qt::TextWordWrap, ToQString(Text))
                              : Metrics.boundingRect(QRectF(0, 0, 100000, 100000), 0, ToQString(Text));
    return {int(std::ceil(Bounds.width())), int(std::ceil(std::max(Bounds.height(), Metrics.height())))};
}

int TVectorCanvas::TextWidth(const std::string& Text)
{
    return TextExtent(Text).X;
}

int TVectorCanvas::TextHeight(const std::string& Text)
{
    return TextExtent(Text).Y;
}

void TVectorCanvas::PushPlacement(const TPlacement& Placement)
{
    FPainter->Painter.save();
    FPainter->Painter.setTransform(
        QTransform(Placement.M11, Placement.M12, Placement.M21, Placement.M22, Placement.DX, Placement.DY), true);
}

void TVectorCanvas::PopPlacement()
{
    FPainter->Painter.restore();
}
