// TestDriver.cpp: the test driver over the toolkit's test functions.
#include "platform/testing/TestDriver.h"

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/NativeWindow_p.h"
#include "platform/QtBridge_p.h"

void InitializeTestApplication(int&, char**)
{
    // Test discovery runs the program without the test environment; choose headless here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
}

TTestDriver::TTestDriver()
{
    Application->Initialize();
    Application->SetMessageBoxResponder([this](const TMessageBoxRequest& Request) {
        FBoxes.push_back(Request);
        unsigned Buttons = Request.Flags & 0xF;
        return Buttons == MB_OK ? IDOK : FAnswer;
    });
}

TTestDriver::~TTestDriver()
{
    Application->SetMessageBoxResponder({});
    Pump();
}

void TTestDriver::Pump()
{
    // On a real display the window system answers mapping, exposure and pointer warps
    // asynchronously; give it a moment per pass. Headless, everything is already queued.
    const bool RealDisplay = QGuiApplication::platformName() != "offscreen";
    for (int Pass = 0; Pass < 4; ++Pass) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents);
        if (RealDisplay)
            QTest::qWait(15);
    }
}

void TTestDriver::RunIdle()
{
    Pump();
    Application->Idle();
    Pump();
}

void TTestDriver::MovePointer(TPoint Screen)
{
    QCursor::setPos(Screen.X, Screen.Y);
    Pump();
}

void TTestDriver::MovePointerTo(const TControl* Control, TPoint Client)
{
    // A window just shown may still be moving into place on a real display.
    Pump();
    MovePointer(Control->ClientToScreen(Client));
}

void TTestDriver::PointAtCentre(const TControl* Control)
{
    MovePointerTo(Control, {Control->Width() / 2, Control->Height() / 2});
}

namespace {
// The toolkit window under a screen point, and the point in its coordinates.
QWindow* WindowAt(TPoint Screen, QPoint& Local)
{
    QWidget* Widget = QApplication::widgetAt(Screen.X, Screen.Y);
    if (Widget == nullptr)
        return nullptr;
    QWidget* Top = Widget->window();
    Local = Top->mapFromGlobal(QPoint(Screen.X, Screen.Y));
    return Top->windowHandle();
}
}  // namespace

void TTestDriver::Press(TPoint Screen)
{
    QPoint Local;
    if (QWindow* Window = WindowAt(Screen, Local))
        QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, Local);
    Pump();
}

void TTestDriver::Release(TPoint Screen)
{
    QPoint Local;
    if (QWindow* Window = WindowAt(Screen, Local))
        QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, Local);
    Pump();
}

void TTestDriver::Click(TPoint Screen)
{
    MovePointer(Screen);
    Press(Screen);
    Release(Screen);
}

void TTestDriver::ClickControl(const TControl* Control)
{
    Pump();
    Click(Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2}));
}

void TTestDriver::Type(const std::string& Text)
{
    if (QWidget* Focus = QApplication::focusWidget())
        QTest::keyClicks(Focus, ToQString(Text));
    Pump();
}

void TTestDriver::PressKey(int QtKey)
{
    if (QWidget* Focus = QApplication::focusWidget())
        QTest::keyClick(Focus, Qt::Key(QtKey));
    Pump();
}

std::unique_ptr<TBitmap> TTestDriver::Grab(TWinControl* Control)
{
    Pump();
    Control->HandleNeeded();
    QImage Image = Control->Native()->Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto Bitmap = std::make_unique<TBitmap>(Image.width(), Image.height(), clBlack);
    for (int Row = 0; Row < Image.height(); ++Row)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(Image.constScanLine(Row)), Image.width(),
                    Bitmap->ScanLine(Row));
    return Bitmap;
}

bool TTestDriver::SaveGrab(TWinControl* Control, const std::string& FileName)
{
    return Grab(Control)->SaveToPngFile(FileName);
}

bool SaveScreenToPng(const std::string& FileName)
{
    QScreen* Primary = QGuiApplication::primaryScreen();
    return Primary != nullptr && Primary->grabWindow(0).save(ToQString(FileName), "PNG");
}

std::vector<std::string> TTestDriver::MenuBarCaptions(TCustomForm* Form)
{
    Pump();
    std::vector<std::string> Captions;
    QMenuBar* Bar = Form->Native()->Window->findChild<QMenuBar*>();
    if (Bar == nullptr || !Bar->isVisibleTo(Form->Native()->Window.get()))
        return Captions;
    for (QAction* Action : Bar->actions())
        Captions.push_back(FromQString(Action->text()));
    return Captions;
}
