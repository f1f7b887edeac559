// PngIcon.cpp: the icon design painted with anti-aliasing at a pixel size, as an SVG renderer
// would: outlines centred on the shape's edge, the whole design scaled to the square.
#include <stdexcept>

#include <QImage>
#include <QPainter>

#include "IconWriters.h"

namespace appicon {

void WritePng(const TIconDesign& Design, int Size, const std::string& Path)
{
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.scale(double(Size) / DesignSize, double(Size) / DesignSize);
    for (const TShape& Shape : Design.Shapes) {
        Painter.setBrush(Shape.Filled ? QBrush(QColor(Shape.Fill.R, Shape.Fill.G, Shape.Fill.B)) : QBrush(Qt::NoBrush));
        if (Shape.OutlineWidth > 0)
            Painter.setPen(QPen(QColor(Shape.Outline.R, Shape.Outline.G, Shape.Outline.B), Shape.OutlineWidth));
        else
            Painter.setPen(Qt::NoPen);
        const QRectF Box(Shape.X, Shape.Y, Shape.Width, Shape.Height);
        if (Shape.Kind == EShapeKind::skCircle)
            Painter.drawEllipse(Box);
        else
            Painter.drawRoundedRect(Box, Shape.Radius, Shape.Radius);
    }
    Painter.end();
    if (!Image.save(QString::fromStdString(Path), "PNG"))
        throw std::runtime_error("cannot write " + Path);
}

}  // namespace appicon
