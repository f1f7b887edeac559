// HostedFrame_p.h: the frame a form draws around itself when it is shown inside another form's
// window: a border to resize it by and a title strip with the caption and a close box, as a
// window manager's frame would have them.
#pragma once

#include <QRect>

class QWidget;

// Where the form's menu bar and client area go inside its frame widget.
QRect HostedClientArea(const QWidget* Frame);
// The strip along the top holding the caption; dragging it moves the form.
QRect HostedTitleStrip(const QWidget* Frame);
// The close box at the right end of the title strip.
QRect HostedCloseBox(const QWidget* Frame);
// The edges a press at this point of the frame drags to resize the form: the border's, with
// the corners a little way along both; none inside the border.
Qt::Edges HostedResizeEdges(const QWidget* Frame, QPoint At);
// The pointer's shape over those edges, as over a window manager's frame.
Qt::CursorShape HostedResizeCursor(Qt::Edges Edges);
// Draws the border and the title strip, in the colours of an active or an inactive window.
void PaintHostedFrame(QWidget* Frame, bool Active);

// Moving and resizing a form shown inside another by its frame, as a window manager does: a
// press on the title strip drags it, one on the border resizes it, each kept inside the window
// that shows it; the pointer shows the resize cursor over the border.
class THostedFrameGrip {
public:
    // The left button pressed at this point of the frame: whether the grip took hold.
    bool Press(QWidget* Frame, QPoint At);
    // The pointer moved to this point of the frame: moves or resizes the frame while held,
    // shows the cursor of the border under the pointer otherwise. Whether it was held.
    bool Move(QWidget* Frame, QPoint At);
    // The button released: whether the grip had been holding.
    bool Release();

private:
    // What is held: the title strip (all edges), an edge or a corner, or nothing.
    Qt::Edges FHeld;
    bool FDragging{false};
    QRect FStart;
    QPoint FFrom;
};
