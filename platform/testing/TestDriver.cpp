// TestDriver.cpp: the test driver over the toolkit's test functions.
#include "platform/testing/TestDriver.h"

#include <cstdio>
#include <cstdlib>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/UtilityWindow_p.h"

namespace {
// The headless platform lacks stacking and size hints and says so each time they are used;
// that says nothing about the program under test.
QtMessageHandler ToolkitMessages = nullptr;

void QuietHeadlessMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Message.startsWith("This plugin does not support"))
        return;
    if (ToolkitMessages != nullptr)
        ToolkitMessages(Type, Context, Message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(Message));
}
}  // namespace

// The headless platform activates every window it shows but a tooltip, while a desktop's window
// manager leaves a window the toolkit shows without activation (the window property that the X11
// platform turns into a zero user time) unfocused, and the focus where it was. For the platform's
// showing of such a window, its type reads as a tooltip; the widget's ShowToParent, which comes
// once the platform has shown the window, puts the type back.
class TDesktopActivation : public QObject {
protected:
    bool eventFilter(QObject* Receiver, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && Receiver->isWindowType()) {
            auto* Window = static_cast<QWindow*>(Receiver);
            if (Window->property("_q_showWithoutActivating").toBool() && Window->type() != Qt::ToolTip) {
                FShowing = Window;
                FFlags = Window->flags();
                Window->setFlags((FFlags & ~Qt::WindowType_Mask) | Qt::ToolTip);
            }
        } else if (Event->type() == QEvent::ShowToParent && FShowing != nullptr && Receiver->isWidgetType() &&
                   static_cast<QWidget*>(Receiver)->windowHandle() == FShowing) {
            FShowing->setFlags(FFlags);
            FShowing = nullptr;
        }
        return false;
    }

private:
    QPointer<QWindow> FShowing;
    Qt::WindowFlags FFlags;
};

namespace {
// A dialog takes the keyboard from the program's window while it is open, and as it closes a
// desktop's window manager gives the focus to a window of its own choosing, often another
// program's. The driver answers each dialog while a stand-in window holds the activation, and
// leaves none of the program's windows active when it goes; what the program does afterwards
// to have its own window back is then what a person sees.
template <class Answering>
auto AnswerAsDialog(TTestDriver& Driver, Answering Answer)
{
    QWidget StandIn(nullptr, Qt::Dialog);
    StandIn.setWindowTitle(QStringLiteral("Dialog"));
    StandIn.resize(200, 100);
    StandIn.show();
    StandIn.activateWindow();
    Driver.Pump();
    auto Result = Answer();
    StandIn.hide();
    Driver.Pump();
    return Result;
}
}  // namespace

void InitializeTestApplication(int&, char**)
{
    // Test discovery runs the program without the test environment; choose headless here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ToolkitMessages = qInstallMessageHandler(QuietHeadlessMessages);
    Application->Initialize();
}

TTestDriver::TTestDriver() : FDesktopActivation(std::make_unique<TDesktopActivation>())
{
    Application->Initialize();
    if (!RealDisplay())
        QApplication::instance()->installEventFilter(FDesktopActivation.get());
    SetTimersHeld(true);
    Application->SetMessageBoxResponder([this](const TMessageBoxRequest& Request) {
        FBoxes.push_back(Request);
        unsigned Buttons = Request.Flags & 0xF;
        return AnswerAsDialog(*this, [&] { return Buttons == MB_OK ? IDOK : FAnswer; });
    });
    SetSaveDialogResponder([this](const TSaveDialogRequest& Request) {
        FSaveDialogs.push_back(Request);
        return AnswerAsDialog(*this, [this] { return FSaveAnswer; });
    });
    SetPrintDialogResponder([this](const TPrintRequest& Request) {
        FPrintDialogs.push_back(Request);
        return AnswerAsDialog(*this, [this] { return FPrintAnswer; });
    });
    // Test programs lie apart from the printing module that the programs find beside them.
    SetPrintModuleFolder(PRINT_MODULE_DIR);
}

TTestDriver::~TTestDriver()
{
    SetTimersRefused(false);
    SetTimersHeld(false);
    Application->SetMessageBoxResponder({});
    SetSaveDialogResponder({});
    SetPrintDialogResponder({});
    SetPrintModuleFolder({});
    ::Screen->SetWorkAreasOverride({});
    Pump();
}

bool TTestDriver::RealDisplay()
{
    return QGuiApplication::platformName() != "offscreen";
}

void TTestDriver::Pump()
{
    // On a real display the window system answers mapping, exposure and pointer warps
    // asynchronously; give it a moment per pass. Headless, everything is already queued.
    for (int Pass = 0; Pass < 4; ++Pass) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents);
        if (RealDisplay())
            QTest::qWait(15);
    }
}

namespace {

// The window a person would point at: the topmost of our visible forms under the point,
// stay-on-top windows above the others, and among those the one shown last.
QWindow* TopmostFormWindowAt(TPoint Point)
{
    TCustomForm* Best = nullptr;
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        TCustomForm* Form = Screen->Forms(Index);
        // A form inside another stands in its host's client area, not on the screen; the pointer
        // reaches it through the host's window.
        if (!Form->Visible() || Form->HostForm() != nullptr || !Form->BoundsRect().Contains(Point))
            continue;
        auto Rank = [](TCustomForm* F) { return std::pair(F->FormStyle() == fsStayOnTop, F->StackingRank()); };
        if (Best == nullptr || Rank(Form) > Rank(Best))
            Best = Form;
    }
    return Best != nullptr ? Best->Native()->Window->windowHandle() : nullptr;
}

// The window the headless platform gives a pointer move to: the first one containing it.
QWindow* HeadlessChoiceAt(TPoint Point)
{
    for (QWindow* Window : QGuiApplication::topLevelWindows())
        if (Window->type() != Qt::Desktop && Window->isExposed() && Window->geometry().contains(Point.X, Point.Y))
            return Window;
    return nullptr;
}

}  // namespace

void TTestDriver::RunIdle()
{
    Pump();
    Application->Idle();
    Pump();
}

void TTestDriver::ElapseTimers()
{
    Pump();
    ::ElapseTimers();
    Pump();
}

void TTestDriver::LetTimersTick()
{
    SetTimersHeld(false);
}

void TTestDriver::RefuseTimers(bool Refused)
{
    SetTimersRefused(Refused);
}

void TTestDriver::MovePointer(TPoint Screen)
{
    // The headless platform knows no stacking order and would hand a move over a popup to
    // the main window beneath; such moves go straight to the right window instead.
    if (QGuiApplication::platformName() == "offscreen") {
        QWindow* Topmost = TopmostFormWindowAt(Screen);
        if (Topmost != nullptr && Topmost != HeadlessChoiceAt(Screen)) {
            ::Screen->SetCursorPosOverride(&Screen);
            QTest::mouseMove(Topmost, Topmost->mapFromGlobal(QPoint(Screen.X, Screen.Y)));
            Pump();
            return;
        }
    }
    // After a routed move the platform still believes the pointer is where it was before, and
    // ignores a move to that very place; step next to it first.
    // A real display's toolkit remembers the pointer from the last motion it saw, which may be
    // stale after a warp nothing noticed; the same step makes sure the move is taken.
    const bool WasRouted = ::Screen->CursorPos() != TPoint{QCursor::pos().x(), QCursor::pos().y()};
    ::Screen->SetCursorPosOverride(nullptr);
    if (RealDisplay() || (WasRouted && QCursor::pos() == QPoint(Screen.X, Screen.Y))) {
        QCursor::setPos(Screen.X + 1, Screen.Y);
        if (RealDisplay())
            Pump();
    }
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
    QWindow* Window = TopmostFormWindowAt(Screen);
    if (Window == nullptr) {
        QWidget* Widget = QApplication::widgetAt(Screen.X, Screen.Y);
        if (Widget == nullptr)
            return nullptr;
        Window = Widget->window()->windowHandle();
    }
    Local = Window->mapFromGlobal(QPoint(Screen.X, Screen.Y));
    return Window;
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

namespace {

// The modifier keys a test holds, as the toolkit's events carry them.
Qt::KeyboardModifiers HeldModifiers(unsigned Modifiers)
{
    Qt::KeyboardModifiers Held;
    Held.setFlag(Qt::ShiftModifier, Modifiers & kmShift);
    Held.setFlag(Qt::ControlModifier, Modifiers & kmControl);
    Held.setFlag(Qt::AltModifier, Modifiers & kmAlt);
    Held.setFlag(Qt::KeypadModifier, Modifiers & kmKeypad);
    return Held;
}

}  // namespace

void TTestDriver::PressKey(int QtKey, const std::string& Text, unsigned Modifiers)
{
    const Qt::KeyboardModifiers Held = HeldModifiers(Modifiers);
    if (QWidget* Focus = QApplication::focusWidget())
        QTest::sendKeyEvent(QTest::Click, Focus, Qt::Key(QtKey), ToQString(Text), Held);
    Pump();
}

void TTestDriver::SetClipboardText(const std::string& Text)
{
    QGuiApplication::clipboard()->setText(ToQString(Text));
}

void TTestDriver::DropText(TWinControl* Control, TPoint Client, const std::string& Text)
{
    QWidget* Widget = Control->Native()->Window.get();
    QMimeData Data;
    Data.setText(ToQString(Text));
    const QPoint At(Client.X, Client.Y);
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Enter);
    QDragMoveEvent Move(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Move);
    if (Move.isAccepted()) {
        QDropEvent Drop(QPointF(At), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget, &Drop);
    }
    Pump();
}

void TTestDriver::PressShortCut(int QtKey, unsigned Modifiers)
{
    const Qt::KeyboardModifiers Held = HeldModifiers(Modifiers);
    if (QWidget* Active = QApplication::activeWindow())
        QTest::keyClick(Active->windowHandle(), Qt::Key(QtKey), Held);
    Pump();
}

void TTestDriver::PressShortCut(int QtKey, const std::string& Text, unsigned Modifiers)
{
    const Qt::KeyboardModifiers Held = HeldModifiers(Modifiers);
    if (QWidget* Active = QApplication::activeWindow()) {
        QTest::sendKeyEvent(QTest::Press, Active->windowHandle(), Qt::Key(QtKey), ToQString(Text), Held);
        QTest::sendKeyEvent(QTest::Release, Active->windowHandle(), Qt::Key(QtKey), ToQString(Text), Held);
    }
    Pump();
}

void TTestDriver::CommitText(const std::string& Text)
{
    if (QWidget* Focus = QApplication::focusWidget()) {
        QInputMethodEvent Event;
        Event.setCommitString(ToQString(Text));
        QApplication::sendEvent(Focus, &Event);
    }
    Pump();
}

TRect TTestDriver::ShownFrame(TCustomForm* Form)
{
    QWidget* Window = Form->Native()->Window.get();
    // A window manager frames a window some time after mapping it.
    if (RealDisplay() && QTest::qWaitForWindowExposed(Window))
        (void)QTest::qWaitFor([Window] { return Window->frameGeometry() != Window->geometry(); }, 1000);
    Pump();
    return FromQRect(Window->frameGeometry());
}

std::string TTestDriver::TitleBarButtons(const TCustomForm* Form)
{
    const Qt::WindowFlags Flags = Form->Native()->Window->windowFlags();
    // Without customisation the window manager decides, and gives a window all three.
    const bool Custom = Flags.testFlag(Qt::CustomizeWindowHint);
    std::string Buttons;
    for (auto [Flag, Name] : {std::pair{Qt::WindowMinimizeButtonHint, "minimise"},
                              std::pair{Qt::WindowMaximizeButtonHint, "maximise"},
                              std::pair{Qt::WindowCloseButtonHint, "close"}})
        if (!Custom || Flags.testFlag(Flag))
            Buttons += (Buttons.empty() ? "" : " ") + std::string(Name);
    return Buttons;
}

bool TTestDriver::OnScreen(const TWinControl* Control)
{
    return Control->Native() != nullptr && Control->Native()->Window->isVisible();
}

TCustomForm* TTestDriver::TransientOwner(const TCustomForm* Form)
{
    const QWindow* Window = Form->Native()->Window->windowHandle();
    const QWindow* Owner = Window != nullptr ? Window->transientParent() : nullptr;
    for (int Index = 0; Owner != nullptr && Index < Screen->FormCount(); ++Index)
        if (Screen->Forms(Index)->Native()->Window->windowHandle() == Owner)
            return Screen->Forms(Index);
    return nullptr;
}

std::string TTestDriver::ShownText(const TWinControl* Control)
{
    QWidget* Widget = Control->Native() != nullptr ? Control->Native()->Window.get() : nullptr;
    if (auto* Line = qobject_cast<QLineEdit*>(Widget))
        return FromQString(Line->text());
    if (auto* Combo = qobject_cast<QComboBox*>(Widget))
        return FromQString(Combo->currentText());
    if (auto* Box = qobject_cast<QPlainTextEdit*>(Widget))
        return FromQString(Box->toPlainText());
    return {};
}

std::string TTestDriver::RestPointerOn(const TWinControl* Control)
{
    PointAtCentre(Control);
    QWidget* Widget = Control->Native() != nullptr ? Control->Native()->Window.get() : nullptr;
    if (Widget == nullptr)
        return {};
    const QPoint Centre = Widget->rect().center();
    QHelpEvent Request(QEvent::ToolTip, Centre, Widget->mapToGlobal(Centre));
    QApplication::sendEvent(Widget, &Request);
    const std::string Shown = QToolTip::isVisible() ? FromQString(QToolTip::text()) : std::string();
    // The toolkit hides a tooltip only after a fade of real time; the next rest must find none.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->objectName() == "qtooltip_label") {
            Window->hide();
            Window->deleteLater();
        }
    Pump();
    return Shown;
}

std::string TTestDriver::PointerShape(TPoint Screen)
{
    QWindow* Window = TopmostFormWindowAt(Screen);
    QWidget* Under = nullptr;
    for (int Index = 0; Window != nullptr && Index < ::Screen->FormCount(); ++Index)
        if (QWidget* Top = ::Screen->Forms(Index)->Native()->Window.get(); Top->windowHandle() == Window) {
            const QPoint Local = Top->mapFromGlobal(QPoint(Screen.X, Screen.Y));
            Under = Top->childAt(Local) != nullptr ? Top->childAt(Local) : Top;
        }
    // A widget without a cursor of its own shows its parent's.
    while (Under != nullptr && !Under->testAttribute(Qt::WA_SetCursor))
        Under = Under->parentWidget();
    switch (Under != nullptr ? Under->cursor().shape() : Qt::ArrowCursor) {
    case Qt::ArrowCursor: return "arrow";
    case Qt::SizeHorCursor: return "resize across";
    case Qt::SizeVerCursor: return "resize up and down";
    case Qt::SizeFDiagCursor:
    case Qt::SizeBDiagCursor: return "resize diagonally";
    default: return "other";
    }
}

std::vector<std::string> TTestDriver::ShownItems(const TComboBox* Combo)
{
    std::vector<std::string> Items;
    if (auto* List = Combo->Native() != nullptr ? qobject_cast<QComboBox*>(Combo->Native()->Window.get()) : nullptr)
        for (int Index = 0; Index < List->count(); ++Index)
            Items.push_back(FromQString(List->itemText(Index)));
    return Items;
}

bool TTestDriver::ListDroppedDown(const TComboBox* Combo)
{
    auto* List = Combo->Native() != nullptr ? qobject_cast<QComboBox*>(Combo->Native()->Window.get()) : nullptr;
    return List != nullptr && List->view()->isVisible();
}

// Headless there is no other program: a window outside every form takes the keyboard and
// goes, and no window is left with it.
void TTestDriver::LeaveForAnotherProgram()
{
    QWidget Elsewhere;
    Elsewhere.resize(200, 100);
    Elsewhere.show();
    Elsewhere.activateWindow();
    Pump();
    Elsewhere.hide();
    Pump();
}

void TTestDriver::ComeBackTo(TCustomForm* Form)
{
    QWidget* Window = Form->Native()->Window.get();
    Window->activateWindow();
    Pump();
}

void TTestDriver::ClickCloseBox(TCustomForm* Form)
{
    // The window manager's close request reaches the window as the toolkit's close event.
    Form->Native()->Window->close();
    Pump();
}

void TTestDriver::ResizeWindow(TCustomForm* Form, int ClientWidth, int ClientHeight)
{
    QWidget* Window = Form->Native()->Window.get();
    const int MenuHeight = Window->height() - Form->ClientHeight();
    Window->resize(ClientWidth, ClientHeight + MenuHeight);
    Pump();
}

void TTestDriver::DragWindow(TCustomForm* Form, TPoint Step)
{
    // The window system moves the native window and the form learns it from the move, as from
    // a drag of its title bar; nothing of the program places it.
    QWidget* Window = Form->Native()->Window.get();
    Window->move(Window->pos() + QPoint(Step.X, Step.Y));
    Pump();
}

void TTestDriver::SetWorkAreas(std::vector<TRect> Areas)
{
    ::Screen->SetWorkAreasOverride(std::move(Areas));
}

std::unique_ptr<TBitmap> TTestDriver::Grab(TWinControl* Control)
{
    Pump();
    Control->HandleNeeded();
    QImage Image = Control->Native()->Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto Bitmap = std::make_unique<TBitmap>(Image.width(), Image.height(), clBlack);
    Bitmap->SetPixelRatio(Image.devicePixelRatio());
    for (int Row = 0; Row < Image.height(); ++Row)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(Image.constScanLine(Row)), Image.width(),
                    Bitmap->ScanLine(Row));
    return Bitmap;
}

std::unique_ptr<TBitmap> TTestDriver::Render(TWinControl* Control, double PixelRatio)
{
    Pump();
    Control->RenderBuffer(PixelRatio);
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->Assign(Control->Buffer());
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

std::string TTestDriver::CloseOpenMenu()
{
    Pump();
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (Menu == nullptr)
        return {};
    const std::string Title = FromQString(Menu->menuAction()->text());
    Menu->close();
    Pump();
    return Title;
}

std::unique_ptr<TBitmap> LoadPngFile(const std::string& FileName)
{
    QImage Image;
    if (!Image.load(ToQString(FileName), "PNG"))
        return nullptr;
    return TPixelAdoption::Adopt(Image.convertToFormat(QImage::Format_RGB32));
}
