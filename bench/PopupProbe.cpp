// PopupProbe.cpp: in a fresh process of the program, from a real pointer entry into the base
// address circle to its popup's finished frame: the first time, when the popup is built, and
// again after it closed. Prints "first MS" once and "again MS" per repeat; a popup frame that
// is not the finished popup is reported as "unfinished" instead, and "size W H" tells the
// popup's size. With --floor W H it times the floor instead: the same entry into a small area of
// a bare maximised toolkit window, which shows a bare tool window of that size, transient for it
// and shown without activation as the popup is. No fixed waits: it waits for the events it
// needs, so it runs the same headless and on a real display.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "FramePixels.h"
#include "app/template.h"
#include "setupctrls/PopupForm.h"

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

QWidget* VisibleWindow(const char* Caption)
{
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && Window->windowTitle() == Caption)
            return Window;
    return nullptr;
}

// Notes when a window with the given caption has finished a paint and its frame is out.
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
            static_cast<QWidget*>(Watched)->window()->windowTitle() == FCaption) {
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

QPoint ScreenPoint(const TControl* Control, TPoint Client)
{
    const TPoint P = Control->ClientToScreen(Client);
    return {P.X, P.Y};
}

bool Failed(const char* What)
{
    std::fprintf(stderr, "popup_probe: %s\n", What);
    return false;
}

// Notes where the pointer last moved over a window with the given caption.
class TMoveWatch : public QObject {
public:
    explicit TMoveWatch(const char* Caption) : FCaption(Caption) { qApp->installEventFilter(this); }
    std::optional<QPoint> LastMove() const { return FLast; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseMove && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window()->windowTitle() == FCaption)
            FLast = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
        return QObject::eventFilter(Watched, Event);
    }

private:
    QString FCaption;
    std::optional<QPoint> FLast;
};

// Puts the pointer at Rest and waits until the main window has seen it move there. A window
// that just closed may still stand in between for a moment (its frame goes when the window
// manager gets to it), and the window beneath then gets only an entry, with no move to follow
// it; so the pointer is nudged by a pixel until a move arrives.
bool MoveTo(TMoveWatch& Moves, QPoint Rest)
{
    for (int Nudge = 0; Nudge < 100; ++Nudge) {
        const QPoint Target = Rest + QPoint(Nudge % 2, 0);
        QCursor::setPos(Target);
        const auto Deadline = TClock::now() + std::chrono::milliseconds(100);
        if (WaitUntil([&] { return Moves.LastMove() == Target || TClock::now() > Deadline; }) &&
            Moves.LastMove() == Target)
            return true;
    }
    return false;
}

// Enters the circle from a resting place beside it and times the popup's frame.
bool TimePopup(TPaintWatch& Watch, TMoveWatch& Moves, QPoint Rest, QPoint Circle, const char* Label)
{
    if (!MoveTo(Moves, Rest))
        return Failed("the main window never saw the pointer move beside the picture");
    if (!WaitUntil([] { return VisibleWindow(PopupCaption) == nullptr; }))
        return Failed("the popup did not close when the pointer left");
    // The pointer rests a moment before it enters, as a person's does: what the window had
    // still to do for the last closing (the circle unlit, the place of a closed window
    // repainted) is not counted against the popup.
    const auto Rested = TClock::now() + std::chrono::milliseconds(30);
    WaitUntil([&] { return TClock::now() > Rested; });
    Watch.Arm();
    const auto Start = TClock::now();
    QCursor::setPos(Circle);
    if (!WaitUntil([&] { return Watch.Shown(); }))
        return Failed("no popup painted after the pointer entered the circle");
    const double Ms = std::chrono::duration<double, std::milli>(Watch.ShownAt() - Start).count();
    QWidget* Popup = VisibleWindow(PopupCaption);
    if (Popup == nullptr)
        return Failed("the popup painted and went away at once");
    if (long Differing = DifferingPixels(Popup); Differing != 0)
        std::printf("unfinished %s %ld pixels differ\n", Label, Differing);
    else
        std::printf("%s %.3f\n", Label, Ms);
    std::fflush(stdout);
    return true;
}

// Times the popup shown again, Repeats times, after its first showing was timed.
bool TimeShownAgain(TPaintWatch& Watch, TMoveWatch& Moves, QPoint Rest, QPoint Circle)
{
    for (int Repeat = 0; Repeat < Repeats; ++Repeat)
        if (!TimePopup(Watch, Moves, Rest, Circle, "again"))
            return false;
    return true;
}

// On a desktop the window manager maximises, places and activates a window after its first
// frame.
bool MaximisedAndActive(const QWidget* Window)
{
    return Window != nullptr && QApplication::activeWindow() == Window &&
           Window->frameGeometry() == Window->screen()->availableGeometry();
}

// The floor's windows: a maximised window with a circle-sized area in it; entering the area
// shows the tool window (built at the first entry), leaving it hides it.
class TFloorArea : public QWidget {
public:
    TFloorArea(QWidget* Main, QSize ToolSize) : QWidget(Main), FToolSize(ToolSize) { setGeometry(200, 200, 30, 30); }

protected:
    void enterEvent(QEnterEvent*) override
    {
        if (FTool == nullptr) {
            FTool = new QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::CustomizeWindowHint);
            FTool->setWindowTitle(PopupCaption);
            FTool->setAttribute(Qt::WA_ShowWithoutActivating);
            FTool->setGeometry(QRect(mapToGlobal(QPoint(68, 0)), FToolSize));
            FTool->winId();
            FTool->windowHandle()->setTransientParent(window()->windowHandle());
        }
        FTool->show();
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
int RunFloor(QSize ToolSize)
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
            const QPoint Centre = Area->mapToGlobal(QPoint(15, 15));
            const QPoint Rest = Area->mapToGlobal(QPoint(-8, 15));
            return TimePopup(ToolWatch, MainMoves, Rest, Centre, "first") &&
                   TimeShownAgain(ToolWatch, MainMoves, Rest, Centre);
        };
        Status = Run() ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return Status;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--floor")
        return RunFloor(QSize(std::atoi(argv[2]), std::atoi(argv[3])));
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
            if (!WaitUntil([&] { return MainWatch.Shown() && MaximisedAndActive(VisibleWindow("Setup")); }))
                return Failed("the main window never painted, became active and maximised");
            MainWatch.Arm();
            VisibleWindow("Setup")->update();
            if (!WaitUntil([&] { return MainWatch.Shown(); }))
                return Failed("the main window did not paint again");
            const QPoint Centre = ScreenPoint(Circle, {Circle->Width() / 2, Circle->Height() / 2});
            // Beside the picture, on the main window: no circle and no popup there.
            const QPoint Rest = ScreenPoint(Board, {-8, Board->Height() / 2});
            // The help window opens by itself shortly after start, over the board; put it away
            // so that it covers nothing the pointer goes through. The popup has been built, hidden,
            // but never shown. The help window is closed once painted: closed before the window manager has mapped it, it
            // would still be mapped for a moment afterwards, in the pointer's way.
            if (!WaitUntil([&] { return VisibleWindow(HelpCaption) != nullptr && HelpWatch.Shown(); }))
                return Failed("the help window never opened");
            VisibleWindow(HelpCaption)->close();
            if (!TimePopup(PopupWatch, MainMoves, Rest, Centre, "first"))
                return false;
            const QWidget* Popup = VisibleWindow(PopupCaption);
            std::printf("size %d %d\n", Popup->width(), Popup->height());
            return TimeShownAgain(PopupWatch, MainMoves, Rest, Centre);
        };
        Status = Run() ? 0 : 1;
        Application->Terminate();
    });
    Application->Run();
    return Status;
}
