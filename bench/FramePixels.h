// FramePixels.h: whether what a window shows on the screen is the finished window.
#pragma once

class QImage;
class QWidget;

// Pixels in which the window's frame on the screen differs from the window rendered afresh
// now; 0 when the frame shown is the finished one.
long DifferingPixels(QWidget* Window);
// The same for a widget, a window or one inside a window, against Shown, what the screen
// shows of it however that was read.
long DifferingPixels(const QImage& Shown, QWidget* Widget);

// The process's peak resident memory so far, in KiB.
long PeakResidentKib();
