// HostedFrame_p.h: the frame a form draws around itself when it is shown inside another form's
// window: a one-pixel border and a title strip with the caption and a close box, as a window
// manager's frame would have them.
#pragma once

#include <QRect>

class QWidget;

// Where the form's menu bar and client area go inside its frame widget.
QRect HostedClientArea(const QWidget* Frame);
// The strip along the top holding the caption; dragging it moves the form.
QRect HostedTitleStrip(const QWidget* Frame);
// The close box at the right end of the title strip.
QRect HostedCloseBox(const QWidget* Frame);
// Draws the border and the title strip, in the colours of an active or an inactive window.
void PaintHostedFrame(QWidget* Frame, bool Active);
