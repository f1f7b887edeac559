// FrameExtents_p.h: the frame a window manager will put around a window, asked before the
// window is first shown. Each window system has its own file; CMake picks one.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

// The frame the window manager says it will give this unmapped top-level window, or nothing
// where the window system cannot be asked (the caller then uses what the toolkit knows).
std::optional<QMargins> FrameExtentsInAdvance(QWidget* Window);
