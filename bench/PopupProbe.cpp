// PopupProbe.cpp: in a fresh process of the program, from a real pointer entry into the base
// address circle to its popup's finished frame: the first time, when the popup is built, and
// again after it closed. Prints "first MS" once and "again MS" per repeat; a popup frame that
// is not the finished popup is reported as "unfinished" instead, and "size W H" tells the
// popup's size. With --floor W H it times the floor instead: the same entry into a small area of
// a bare maximised toolkit window, which shows a bare window of that size of the popup's kind:
// a tool window transient for it and shown without activation where the program places its
// windows, a framed panel inside it where the compositor places them and the popup is shown
// inside the main window. With --pointer-from-driver the pointer and the screen are the
// driver's (ProbeDesktop.h). No fixed waits: it waits for the events it needs, so it runs the
// same headless, on a real display and on a compositor.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "FramePixels.h"
#include "ProbeDesktop.h"
#include "app/template.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

using TClock = std::chrono::steady_clock;

const char* const PopupCaption = "Base Address";
const char* const HelpCaption = "Instructions for Settings utility";
const int Repeats = 10;

// Runs the event loop until Done holds; false if it took longer than any sane run would.
bool WaitUntil(const std::function<bool()>& Done)
{
    const auto Deadline = TClock::now() + std::chrono::seconds(10);
    QTimer Poll;
    Poll.start(1);
    while (!Done()) {
        if (TClock::now() > Deadline)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The window, or the sub-window inside one, that Widget belongs to: a popup shown inside the
// main window is a frame of its own there.
QWidget* FrameOf(QWidget* Widget)
{
    while (!Widget->isWindow() && Widget->windowType() != Qt::SubWindow)
        Widget = Widget->parentWidget();
    return Widget;
}

QWidget* VisibleFrame(const char* Caption)
{
    for (QWidget* Widget : QApplication::allWidgets())
        if (Widget->isVisible() && FrameOf(Widget) == Widget && Widget->windowTitle() == Caption)
            return Widget;
    return nullptr;
}

// Notes when a frame with the given caption has finished a paint and its window's frame is out.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(const char* Caption) : FCaption(Caption) { qApp->installEventFilter(this); }
    void Arm() { FShownAt.reset(); }
    bool Shown() const { return FShownAt.has_value(); }
    TClock::time_point ShownAt() const { return *FShownAt; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !FPending && !Shown() && Watched->isWidgetType() &&
            FrameOf(static_cast<QWidget*>(Watched))->windowTitle() == FCaption) {
            FPending = true;
            QTimer::singleShot(0, [this] {
                FPending = false;
                FShownAt = TClock::now();
            });
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QString FCaption;
    bool FPending{false};
    std::optional<TClock::time_point> FShownAt;
};

// A point of a control in its top-level window's own pixels.
QPoint WindowPoint(const QWidget* Window, const TControl* Control, TPoint Client)
{
    const TPoint P = Control->ClientToScreen(Client);
    return Window->mapFromGlobal(QPoint(P.X, P.Y));
}

bool Failed(const char* What)
{
    std::fprintf(stderr, "popup_probe: %s\n", What);
    return false;
}

// Notes where the pointer last moved over a window with the given caption, in that window's
// own pixels.
class TMoveWatch : public QObject {
public:
    explicit TMoveWatch(const char* Caption) : FCaption(Caption) { qApp->installEventFilter(this); }
    std::optional<QPoint> LastMove() const { return FLast; }
    // When the program first saw the pointer where it last moved to.
    TClock::time_point ArrivedAt() const { return FArrivedAt; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::MouseMove || !Watched->isWidgetType())
            return QObject::eventFilter(Watched, Event);
        const auto* Widget = static_cast<QWidget*>(Watched);
        const QPoint At = Widget->mapTo(Widget->window(), static_cast<QMouseEvent*>(Event)->position().toPoint());
        if (Widget->window()->windowTitle() == FCaption && FLast != At) {
            FLast = At;
            FArrivedAt = TClock::now();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QString FCaption;
    std::optional<QPoint> FLast;
    TClock::time_point FArrivedAt;
};

// Puts the pointer at Rest and waits until the main window has seen it move there. A window
// that just closed may still stand in between for a moment (its frame goes when the window
// manager gets to it), and the window beneath then gets only an entry, with no move to follow
// it; so the pointer is nudged by a pixel until a move arrives.
bool MoveTo(const TProbeDesktop& Desktop, TMoveWatch& Moves, const QWidget* Window, QPoint Rest)
{
    for (int Nudge = 0; Nudge < 100; ++Nudge) {
        const QPoint Target = Rest + QPoint(Nudge % 2, 0);
        Desktop.MoveTo(Window, Target);
        const auto Deadline = TClock::now() + std::chrono::milliseconds(100);
        if (WaitUntil([&] { return Moves.LastMove() == Target || TClock::now() > Deadline; }) &&
            Moves.LastMove() == Target)
            return true;
    }
    return false;
}

// Pixels in which the popup's frame on the screen differs from the popup rendered afresh. A
// compositor shows a client's frame when it gets to it, so its output is read again, a few
// times, until it shows the finished popup.
long FrameDiffers(const TProbeDesktop& Desktop, QWidget* Popup)
{
    long Differing = DifferingPixels(Desktop.Shown(Popup), Popup);
    for (int Again = 0; Differing != 0 && Desktop.FromDriver() && Again < 20; ++Again)
        Differing = DifferingPixels(Desktop.Shown(Popup), Popup);
    return Differing;
}

// Where the pointer goes in the main window: a resting place and the circle beside it.
struct TEntry {
    const QWidget* Window;
    QPoint Rest, Circle;
};

// Enters the circle from a resting place beside it and times the popup's frame.
bool TimePopup(const TProbeDesktop& Desktop, TPaintWatch& Watch, TMoveWatch& Moves, const TEntry& Entry,
               const char* Label)
{
    if (!MoveTo(Desktop, Moves, Entry.Window, Entry.Rest))
        return Failed("the main window never saw the pointer move beside the picture");
    if (!WaitUntil([] { return VisibleFrame(PopupCaption) == nullptr; }))
        return Failed("the popup did not close when the pointer left");
    // The pointer rests a moment before it enters, as a person's does: what the window had
    // still to do for the last closing (the circle unlit, the place of a closed window
    // repainted) is not counted against the popup.
    const auto Rested = TClock::now() + std::chrono::milliseconds(30);
    WaitUntil([&] { return TClock::now() > Rested; });
    Watch.Arm();
    const auto Start = Desktop.MoveTo(Entry.Window, Entry.Circle);
    if (!WaitUntil([&] { return Watch.Shown(); }))
        return Failed("no popup painted after the pointer entered the circle");
    const double Ms = std::chrono::duration<double, std::milli>(Watch.ShownAt() - Start).count();
    QWidget* Popup = VisibleFrame(PopupCaption);
    if (Popup == nullptr)
        return Failed("the popup painted and went away at once");
    if (long Differing = FrameDiffers(Desktop, Popup); Differing != 0)
        std::printf("unfinished %s %ld pixels differ\n", Label, Differing);
    else
        std::printf("%s %.3f reached %.3f\n", Label, Ms,
                    std::chrono::duration<double, std::milli>(Watch.ShownAt() - Moves.ArrivedAt()).count());
    std::fflush(stdout);
    return true;
}

// Times the popup shown again, Repeats times, after its first showing was timed.
bool TimeShownAgain(const TProbeDesktop& Desktop, TPaintWatch& Watch, TMoveWatch& Moves, const TEntry& Entry)
{
    for (int Repeat = 0; Repeat < Repeats; ++Repeat)
        if (!TimePopup(Desktop, Watch, Moves, Entry, "again"))
            return false;
    return true;
}

// On a desktop the window manager maximises, places and activates a window after its first
// frame. A compositor that places windows itself gives the window its final size before its
// first frame, and tells no position.
bool MaximisedAndActive(const QWidget* Window)
{
    return Window != nullptr && QApplication::activeWindow() == Window &&
           (!Screen->ProgramPlacesWindows() || Window->frameGeometry() == Window->screen()->availableGeometry());
}

// The floor's windows: a maximised window with a circle-sized area in it; entering the area
// shows the tool window (built at the first entry), leaving it hides it. Where the popup is
// shown inside the main window, the floor's is a framed panel inside the maximised window.
class TFloorArea : public QWidget {
public:
    TFloorArea(QWidget* Main, QSize ToolSize) : QWidget(Main), FToolSize(ToolSize) { setGeometry(200, 200, 30, 30); }

protected:
    void enterEvent(QEnterEvent*) override
    {
        if (FTool == nullptr && !Screen->ProgramPlacesWindows()) {
            auto* Panel = new QFrame(parentWidget(), Qt::SubWindow);
            Panel->setFrameStyle(QFrame::Box | QFrame::Plain);
            Panel->setWindowTitle(PopupCaption);
            Panel->setGeometry(QRect(geometry().topLeft() + QPoint(68, 0), FToolSize));
            FTool = Panel;
        } else if (FTool == nullptr) {
            FTool = new QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::CustomizeWindowHint);
            FTool->setWindowTitle(PopupCaption);
            FTool->setAttribute(Qt::WA_ShowWithoutActivating);
            FTool->setGeometry(QRect(mapToGlobal(QPoint(68, 0)), FToolSize));
            FTool->winId();
            FTool->windowHandle()->setTransientParent(window()->windowHandle());
        }
        FTool->show();
        // Above the window's other children, as a popup shown inside the main window is raised.
        if (!FTool->isWindow())
            FTool->raise();
    }
    void leaveEvent(QEvent*) override
    {
        if (FTool != nullptr)
            FTool->hide();
    }

private:
    QSize FToolSize;
    QWidget* FTool{nullptr};
};

}  // namespace

// The floor: the same timing over bare toolkit windows.
int RunFloor(const TProbeDesktop& Desktop, QSize ToolSize)
{
    Application->Initialize();
    TPaintWatch MainWatch("Setup");
    TPaintWatch ToolWatch(PopupCaption);
    TMoveWatch MainMoves("Setup");
    QWidget Main;
    Main.setWindowTitle("Setup");
    auto* Area = new TFloorArea(&Main, ToolSize);
    Main.showMaximized();
    int Status = 1;
    QTimer::singleShot(0, [&] {
        auto Run = [&] {
            if (!WaitUntil([&] { return MainWatch.Shown() && MaximisedAndActive(&Main); }))
                return Failed("the floor's window never painted, became active and maximised");
            const TEntry Entry{&Main, Area->mapTo(&Main, QPoint(-8, 15)), Area->mapTo(&Main, QPoint(15, 15))};
            return TimePopup(Desktop, ToolWatch, MainMoves, Entry, "first") &&
                   TimeShownAgain(Desktop, ToolWatch, MainMoves, Entry);
        };
        Status = Run() ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return Status;
}

int main(int argc, char** argv)
{
    const bool FromDriver = argc > 1 && std::string(argv[1]) == "--pointer-from-driver";
    const TProbeDesktop Desktop(FromDriver);
    const int First = FromDriver ? 2 : 1;
    if (argc == First + 3 && std::string(argv[First]) == "--floor")
        return RunFloor(Desktop, QSize(std::atoi(argv[First + 1]), std::atoi(argv[First + 2])));
    Application->Initialize();
    TPaintWatch MainWatch("Setup");
    TPaintWatch PopupWatch(PopupCaption);
    TPaintWatch HelpWatch(HelpCaption);
    TMoveWatch MainMoves("Setup");
    Application->CreateForm(MainForm);
    int Status = 1;
    QTimer::singleShot(0, [&] {
        const TBoardHighlight* Circle = MainForm->BaseHighlight;
        const TControl* Board = MainForm->BoardImage1;
        auto Run = [&] {
            // The picture centres itself at the paint after the window is maximised, so one more
            // paint is asked for and waited for; the circle is where it stays only then.
            if (!WaitUntil([&] { return MainWatch.Shown() && MaximisedAndActive(VisibleFrame("Setup")); }))
                return Failed("the main window never painted, became active and maximised");
            QWidget* Main = VisibleFrame("Setup");
            MainWatch.Arm();
            Main->update();
            if (!WaitUntil([&] { return MainWatch.Shown(); }))
                return Failed("the main window did not paint again");
            // Beside the picture, on the main window: no circle and no popup there.
            const TEntry Entry{Main, WindowPoint(Main, Board, {-8, Board->Height() / 2}),
                               WindowPoint(Main, Circle, {Circle->Width() / 2, Circle->Height() / 2})};
            // The help window opens by itself shortly after start, over the board; put it away
            // so that it covers nothing the pointer goes through. The popup has been built, hidden,
            // but never shown. The help window is closed once painted: closed before the window manager has mapped it, it
            // would still be mapped for a moment afterwards, in the pointer's way.
            if (!WaitUntil([&] { return VisibleFrame(HelpCaption) != nullptr && HelpWatch.Shown(); }))
                return Failed("the help window never opened");
            VisibleFrame(HelpCaption)->close();
            // A compositor that keeps the keyboard to itself gives it back to the main window
            // when the help window has gone, and the main window takes it up then: the
            // closing's work, not the popup's.
            if (!Screen->ProgramPlacesWindows() && !WaitUntil([&] { return QApplication::activeWindow() == Main; }))
                return Failed("the main window did not become active again when the help window closed");
            if (!TimePopup(Desktop, PopupWatch, MainMoves, Entry, "first"))
                return false;
            const QWidget* Popup = VisibleFrame(PopupCaption);
            std::printf("size %d %d\n", Popup->width(), Popup->height());
            return TimeShownAgain(Desktop, PopupWatch, MainMoves, Entry);
        };
        Status = Run() ? 0 : 1;
        Application->Terminate();
    });
    Application->Run();
    return Status;
}
