// ProbeDesktop.h: the pointer and the screen as a probe reaches them. Where the window system
// lets a program move the pointer and read the screen back (X11, headless), the probe does both
// itself; where it does not (Wayland), it asks the driver that started it, over its standard
// output and input, and the driver moves the session's own pointer device and reads the
// compositor's output, so the entry takes the path a person's pointer takes.
#pragma once

#include <chrono>

#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

class TProbeDesktop {
public:
    using TClock = std::chrono::steady_clock;

    // FromDriver: ask the driver, with these lines (positions in pixels of the top-level
    // window's surface, as its own widgets count them):
    //   "move X Y"      answered "sent NS", the steady clock's nanoseconds when the move left;
    //   "grab X Y W H"  answered "grabbed PATH", an image of that part of the screen, or
    //                   "grabbed" alone when none could be taken.
    explicit TProbeDesktop(bool FromDriver) : FFromDriver(FromDriver) {}
    bool FromDriver() const { return FFromDriver; }

    // Moves the pointer to At, in Window's own pixels; returns when the move was sent.
    TClock::time_point MoveTo(const QWidget* Window, QPoint At) const;
    // What the screen shows of Widget, a window or a widget inside one; null when it cannot be
    // read.
    QImage Shown(QWidget* Widget) const;

private:
    bool FFromDriver;
};
