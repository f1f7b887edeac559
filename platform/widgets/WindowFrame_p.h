// WindowFrame_p.h: the frame a window manager puts around a top-level window, known before the
// window is first shown, so that a form's Left, Top, Width and Height can always be its frame's.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame around a top-level window: what the window system reports once the window is
// framed; before that, what this window had when it was last framed, what windows of the same
// kind have, or what the window system answers when asked. None for child widgets and frameless
// windows.
QMargins FrameOf(QWidget* Window);

// Forgets what was learned of this window's frame, when its kind changes.
void ForgetFrame(QWidget* Window);

// The window's outer rectangle, frame included, by FrameOf.
QRect OuterGeometry(QWidget* Window);
