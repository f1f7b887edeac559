// HostedFrame.cpp: the border and the title strip of a form shown inside another.
#include "platform/widgets/HostedFrame_p.h"

#include <algorithm>

#include <QPainter>
#include <QWidget>

namespace {

// Wide enough to take hold of for resizing.
constexpr int Border = 4;
// How far along an edge from a corner a press resizes both edges.
constexpr int CornerReach = 16;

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

Qt::Edges HostedResizeEdges(const QWidget* Frame, QPoint At)
{
    const QRect Outer = Frame->rect();
    if (!Outer.contains(At) || Outer.adjusted(Border, Border, -Border, -Border).contains(At))
        return {};
    // Within the border, the corners reach a little way along both edges.
    const QRect Inner = Outer.adjusted(CornerReach, CornerReach, -CornerReach, -CornerReach);
    Qt::Edges Edges;
    if (At.x() < Inner.left())
        Edges |= Qt::LeftEdge;
    if (At.x() > Inner.right())
        Edges |= Qt::RightEdge;
    if (At.y() < Inner.top())
        Edges |= Qt::TopEdge;
    if (At.y() > Inner.bottom())
        Edges |= Qt::BottomEdge;
    return Edges;
}

Qt::CursorShape HostedResizeCursor(Qt::Edges Edges)
{
    const bool Horizontal = Edges & (Qt::LeftEdge | Qt::RightEdge), Vertical = Edges & (Qt::TopEdge | Qt::BottomEdge);
    if (Horizontal && Vertical) {
        const bool Falling = Edges == (Qt::LeftEdge | Qt::TopEdge) || Edges == (Qt::RightEdge | Qt::BottomEdge);
        return Falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (Horizontal)
        return Qt::SizeHorCursor;
    if (Vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

void PaintHostedFrame(QWidget* Frame, bool Active)
{
    QPainter Painter(Frame);
    const QPalette& Colours = Frame->palette();
    const QColor StripColour = Colours.color(Active ? QPalette::Highlight : QPalette::Mid);
    // The border in the title strip's colours, as a window manager draws an active frame.
    Painter.fillRect(Frame->rect(), StripColour);
    Painter.setPen(Colours.color(QPalette::Dark));
    Painter.drawRect(Frame->rect().adjusted(0, 0, -1, -1));
    const QRect Strip = HostedTitleStrip(Frame);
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

bool THostedFrameGrip::Press(QWidget* Frame, QPoint At)
{
    FHeld = HostedResizeEdges(Frame, At);
    FDragging = !FHeld && HostedTitleStrip(Frame).contains(At) && !HostedCloseBox(Frame).contains(At);
    FStart = Frame->geometry();
    FFrom = Frame->mapToParent(At);
    return FDragging || FHeld;
}

bool THostedFrameGrip::Move(QWidget* Frame, QPoint At)
{
    if (!FDragging && !FHeld) {
        Frame->setCursor(HostedResizeCursor(HostedResizeEdges(Frame, At)));
        return false;
    }
    const QPoint Step = Frame->mapToParent(At) - FFrom;
    const QWidget* Host = Frame->parentWidget();
    if (FDragging) {
        Frame->move(std::clamp(FStart.left() + Step.x(), 0, std::max(0, Host->width() - Frame->width())),
                    std::clamp(FStart.top() + Step.y(), 0, std::max(0, Host->height() - Frame->height())));
        return true;
    }
    // Never smaller than its caption and close box need, nor than the form allows, and never
    // past the host's edges.
    const int Title = TitleHeight(Frame);
    const QSize Least = Frame->minimumSize().expandedTo(QSize(6 * Title, Title + 2 * Border + Title));
    QRect To = FStart;
    if (FHeld & Qt::LeftEdge)
        To.setLeft(std::clamp(FStart.left() + Step.x(), 0, FStart.right() + 1 - Least.width()));
    if (FHeld & Qt::RightEdge)
        To.setRight(std::clamp(FStart.right() + Step.x(), FStart.left() + Least.width() - 1, Host->width() - 1));
    if (FHeld & Qt::TopEdge)
        To.setTop(std::clamp(FStart.top() + Step.y(), 0, FStart.bottom() + 1 - Least.height()));
    if (FHeld & Qt::BottomEdge)
        To.setBottom(std::clamp(FStart.bottom() + Step.y(), FStart.top() + Least.height() - 1, Host->height() - 1));
    Frame->setGeometry(To);
    return true;
}

bool THostedFrameGrip::Release()
{
    const bool Held = FDragging || FHeld;
    FDragging = false;
    FHeld = {};
    return Held;
}
