// HostedFrame.cpp: the border and the title strip of a form shown inside another.
#include "platform/widgets/HostedFrame_p.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int Border = 1;

int TitleHeight(const QWidget* Frame)
{
    return Frame->fontMetrics().height() + 8;
}

}  // namespace

QRect HostedClientArea(const QWidget* Frame)
{
    const int Title = TitleHeight(Frame);
    return {Border, Border + Title, Frame->width() - 2 * Border, Frame->height() - 2 * Border - Title};
}

QRect HostedTitleStrip(const QWidget* Frame)
{
    return {Border, Border, Frame->width() - 2 * Border, TitleHeight(Frame)};
}

QRect HostedCloseBox(const QWidget* Frame)
{
    const QRect Strip = HostedTitleStrip(Frame);
    return {Strip.right() - Strip.height() + 1, Strip.top(), Strip.height(), Strip.height()};
}

void PaintHostedFrame(QWidget* Frame, bool Active)
{
    QPainter Painter(Frame);
    const QPalette& Colours = Frame->palette();
    Painter.setPen(Colours.color(QPalette::Dark));
    Painter.drawRect(Frame->rect().adjusted(0, 0, -1, -1));
    const QRect Strip = HostedTitleStrip(Frame);
    Painter.fillRect(Strip, Colours.color(Active ? QPalette::Highlight : QPalette::Mid));
    Painter.setPen(Colours.color(Active ? QPalette::HighlightedText : QPalette::WindowText));
    const QRect Close = HostedCloseBox(Frame);
    const QRect Caption = Strip.adjusted(6, 0, -Close.width(), 0);
    Painter.drawText(Caption, Qt::AlignLeft | Qt::AlignVCenter,
                     Frame->fontMetrics().elidedText(Frame->windowTitle(), Qt::ElideRight, Caption.width()));
    // The close box: a cross, as on the desktop's own title bars.
    const int Inset = Close.height() / 3;
    const QRect Cross = Close.adjusted(Inset, Inset, -Inset, -Inset);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.drawLine(Cross.topLeft(), Cross.bottomRight());
    Painter.drawLine(Cross.topRight(), Cross.bottomLeft());
}
