// WindowFrame.cpp: learning the window manager's frame before a window is first shown.
//
// The toolkit reports a window's frame only once the window manager has framed it, after the
// first showing; a window sized and placed before that would come out larger than asked, with
// its title bar where its client area should be. Where the window system can be asked in
// advance, it is; what is learned is kept per window and per kind of window, so the question is
// asked once for each kind.
#include "platform/widgets/WindowFrame_p.h"

#include <map>

#include <QWidget>
#include <QWindow>

#include "platform/widgets/FrameExtents_p.h"

namespace {

const char* const FrameProperty = "ktFrame";

// Windows with the same flags get the same frame from the same window manager.
std::map<int, QMargins>& FramesByKind()
{
    static std::map<int, QMargins> Frames;
    return Frames;
}

bool Framed(const QWidget* Window)
{
    return Window->isWindow() && !Window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// What the window system says of a window not shown yet: asked in advance where it can be;
// otherwise what the native window knows of its frame from the start.
QMargins FrameInAdvance(QWidget* Window)
{
    Window->winId();
    if (auto Asked = FrameExtentsInAdvance(Window))
        return *Asked;
    return Window->windowHandle() != nullptr ? Window->windowHandle()->frameMargins() : QMargins();
}

}  // namespace

QMargins FrameOf(QWidget* Window)
{
    if (!Framed(Window))
        return {};
    const int Kind = int(Window->windowFlags());
    if (Window->isVisible()) {
        const QRect Outer = Window->frameGeometry(), Inner = Window->geometry();
        const QMargins Reported(Inner.left() - Outer.left(), Inner.top() - Outer.top(), Outer.right() - Inner.right(),
                                Outer.bottom() - Inner.bottom());
        if (!Reported.isNull()) {
            Window->setProperty(FrameProperty, QVariant::fromValue(Reported));
            // A maximised window may lose its borders; it says nothing about its kind.
            if (!Window->isMaximized() && !Window->isFullScreen())
                FramesByKind()[Kind] = Reported;
            return Reported;
        }
    }
    if (const QVariant Known = Window->property(FrameProperty); Known.isValid())
        return Known.value<QMargins>();
    auto& Frames = FramesByKind();
    if (auto It = Frames.find(Kind); It != Frames.end())
        return It->second;
    const QMargins Answer = FrameInAdvance(Window);
    Frames[Kind] = Answer;
    return Answer;
}

void ForgetFrame(QWidget* Window)
{
    Window->setProperty(FrameProperty, QVariant());
}

QRect OuterGeometry(QWidget* Window)
{
    return Window->geometry().marginsAdded(FrameOf(Window));
}
