// ProbeDesktop.cpp: the probe's pointer moves and screen reads, its own or the driver's.
#include "ProbeDesktop.h"

#include <cstdio>
#include <string>

#include <QCursor>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The driver's answer to the request just written: the rest of the line after Word and a space.
std::string Answer(const char* Word)
{
    std::fflush(stdout);
    char Line[4096];
    if (std::fgets(Line, sizeof Line, stdin) == nullptr)
        return {};
    std::string Text(Line);
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r'))
        Text.pop_back();
    const std::string Prefix = std::string(Word) + " ";
    return Text.rfind(Prefix, 0) == 0 ? Text.substr(Prefix.size()) : std::string();
}

}  // namespace

TProbeDesktop::TClock::time_point TProbeDesktop::MoveTo(const QWidget* Window, QPoint At) const
{
    if (!FFromDriver) {
        const auto Sent = TClock::now();
        QCursor::setPos(Window->mapToGlobal(At));
        return Sent;
    }
    std::printf("move %d %d\n", At.x(), At.y());
    const std::string Sent = Answer("sent");
    return Sent.empty() ? TClock::now() : TClock::time_point(std::chrono::nanoseconds(std::stoll(Sent)));
}

QImage TProbeDesktop::Shown(QWidget* Widget) const
{
    // A widget inside a window is read from its window's pixels: asking it for a native window
    // of its own would change what is measured.
    QWidget* Window = Widget->window();
    const QRect Place(Widget->mapTo(Window, QPoint(0, 0)), Widget->size());
    if (!FFromDriver)
        return Window->screen()
            ->grabWindow(Window->winId(), Place.x(), Place.y(), Place.width(), Place.height())
            .toImage();
    // A Wayland client's requests leave for the compositor when its event loop is about to wait;
    // the frame just finished may still be queued, and the probe is about to wait on the driver
    // instead. So the loop waits once, briefly.
    QEventLoop Idle;
    QTimer::singleShot(5, &Idle, &QEventLoop::quit);
    Idle.exec();
    std::printf("grab %d %d %d %d\n", Place.x(), Place.y(), Place.width(), Place.height());
    const std::string Path = Answer("grabbed");
    return Path.empty() ? QImage() : QImage(QString::fromStdString(Path));
}
