// Application.cpp: the application object over the toolkit's, and the screen.
#include <cstdlib>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include "platform/core/Resources.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Accessible_p.h"
#include "platform/widgets/DialogOwner_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/FocusTracker_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/PointerWatch_p.h"
#include "platform/widgets/PoolThreads_p.h"
#include "platform/widgets/StandardClasses.h"

namespace {

// The screen outlives the application object, whose forms leave the screen's list as they go.
TScreen TheScreen;
TApplication TheApplication;

}  // namespace

TApplication* const Application = &TheApplication;
TScreen* const Screen = &TheScreen;

// The toolkit's portable look, with the tighter spacing of the classic desktop that stored
// layouts were made for: a check box's caption starts four pixels after its box.
class TDesktopStyle : public QProxyStyle {
public:
    TDesktopStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Metric == PM_CheckBoxLabelSpacing || Metric == PM_RadioButtonLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
    // A menu bar asks for its overflow button's icon as it is made. The toolkit's own is a
    // stored picture whose reading loads every image-format plugin to ask it about the file,
    // a cost paid before the first frame; this one is drawn.
    QIcon standardIcon(StandardPixmap Which, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Which == SP_ToolBarHorizontalExtensionButton || Which == SP_ToolBarVerticalExtensionButton)
            return OverflowIcon(Which == SP_ToolBarVerticalExtensionButton, Widget);
        return QProxyStyle::standardIcon(Which, Option, Widget);
    }

private:
    // Two chevrons pointing where the items that did not fit would follow.
    static QIcon OverflowIcon(bool Downwards, const QWidget* Widget)
    {
        QPixmap Picture(16, 16);
        Picture.fill(Qt::transparent);
        QPainter Painter(&Picture);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(QPen((Widget ? Widget->palette() : QApplication::palette()).color(QPalette::ButtonText), 1.5));
        for (const int Step : {0, 5}) {
            const QPointF Arrow[3] = {{4.0 + Step, 4.0}, {7.0 + Step, 8.0}, {4.0 + Step, 12.0}};
            QPointF Turned[3];
            for (int Index = 0; Index < 3; ++Index)
                Turned[Index] = Downwards ? QPointF(Arrow[Index].y(), Arrow[Index].x()) : Arrow[Index];
            Painter.drawPolyline(Turned, 3);
        }
        return QIcon(Picture);
    }
};

// The toolkit takes the program's name from the first argument, and on X11 the instance part
// of the windows' class with it.
struct TApplication::TQt {
    explicit TQt(std::string Name) : ProgramName(std::move(Name)) {}
    std::string ProgramName;
    int ArgumentCount{1};
    char* Arguments[2] = {ProgramName.data(), nullptr};
    std::unique_ptr<QApplication> App;
};

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication()
{
    MarkDestroying();
    DestroyComponents();
    // Finalize ran before; a toolkit still alive here is left to the operating system,
    // since tearing it down after its own statics are gone crashes.
    if (FQt)
        (void)FQt.release();
}

bool TApplication::Initialized() const
{
    return QApplication::instance() != nullptr;
}

void TApplication::Initialize()
{
    if (Initialized())
        return;
#if defined(__linux__)
    // Without a display the toolkit aborts; say what is missing instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        throw Exception("No display: set DISPLAY, or QT_QPA_PLATFORM=offscreen to run without one");
#endif
    RegisterStandardClasses();
    FQt = std::make_unique<TQt>(FDesktopName.empty() ? "Settings" : FDesktopName);
    FQt->App = std::make_unique<QApplication>(FQt->ArgumentCount, FQt->Arguments);
    if (!FDesktopName.empty()) {
        // The class part of WM_CLASS on X11 is the application's name; Wayland reads the
        // desktop file name as the windows' application id.
        QGuiApplication::setApplicationName(QString::fromStdString(FDesktopName));
        QGuiApplication::setDesktopFileName(QString::fromStdString(FDesktopName));
    }
    QApplication::setStyle(new TDesktopStyle);
    InstallAccessibility();
    QPalette Palette = QApplication::palette();
    Palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    Palette.setColor(QPalette::Button, ToQColor(clBtnFace));
    QApplication::setPalette(Palette);
    TFont DefaultFont;
    QApplication::setFont(ToQFont(DefaultFont));
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, FQt->App.get(),
                     [this] { Guarded([this] { Idle(); }); });
    QObject::connect(FQt->App.get(), &QApplication::focusChanged, FQt->App.get(), [this](QWidget* Old, QWidget* Now) {
        Guarded([Now] { TrackFocus(Now); });
        // No window of the program had the keyboard: another program had it, on a desktop.
        if (Old == nullptr && Now != nullptr)
            Guarded([this] { OnActivate(this); });
    });
    InstallPointerWatch(FQt->App.get());
}

void TApplication::SetDesktopName(const std::string& Value)
{
    if (Initialized())
        throw Exception("The desktop name is set before the application is initialised");
    FDesktopName = Value;
}

void TApplication::Run()
{
    if (FMainForm != nullptr && !FTerminated) {
        FMainForm->Show();
        if (!FTerminated)
            QApplication::exec();
    }
    Finalize();
}

void TApplication::Finalize()
{
    DestroyComponents();
    FMainForm = nullptr;
    if (FQt) {
        // What the forms' teardown left for the toolkit to delete goes before the toolkit does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FQt->App.reset();
        FQt.reset();
        AwaitPoolThreadsEnd();
    }
}

void TApplication::Terminate()
{
    FTerminated = true;
    // Quitting at once from inside a paint would close the windows before the frame is shown.
    // Only the loop ends; the toolkit's own quit would also try to close every window.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::Idle()
{
    if (!OnIdle.Assigned() || FIdlePending)
        return;
    bool Done = true;
    try {
        OnIdle(this, Done);
    } catch (...) {
        HandleCurrentException();
    }
    if (!Done) {
        // Asked to be called again: wake the loop so that it idles once more.
        FIdlePending = true;
        QTimer::singleShot(0, [this] { FIdlePending = false; });
    }
}

void TApplication::SetIcon(const std::string& ResourceName)
{
    const std::span<const std::uint8_t> Bytes = FindResource(ResourceName);
    QPixmap Picture;
    if (!Picture.loadFromData(Bytes.data(), uint(Bytes.size()), "PNG"))
        throw Exception("Resource " + ResourceName + " is no PNG picture");
    QApplication::setWindowIcon(QIcon(Picture));
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    TMessageBoxRequest Request{Text, Caption, Flags};
    const TDialogOwner Owner;
    if (FResponder)
        return FResponder(Request);
    QMessageBox Box;
    Owner.MarkOwned(&Box);
    Box.setWindowTitle(ToQString(Caption));
    Box.setText(ToQString(Text));
    switch (Flags & 0xF0) {
    case MB_ICONERROR: Box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: Box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: Box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct TChoice {
        QMessageBox::StandardButton Button;
        int Result;
    };
    std::vector<TChoice> Choices;
    switch (Flags & 0xF) {
    case MB_OKCANCEL: Choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: Choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: Choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: Choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const TChoice& Choice : Choices)
        Box.addButton(Choice.Button);
    if ((Flags & MB_DEFBUTTON2) != 0 && Choices.size() > 1)
        Box.setDefaultButton(Choices[1].Button);
    // The program's boxes stand above its stay-on-top popups.
    Box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Box.exec();
    for (const TChoice& Choice : Choices)
        if (Box.clickedButton() == Box.button(Choice.Button))
            return Choice.Result;
    return Choices.size() > 1 ? IDCANCEL : IDOK;
}

void TApplication::HandleException(const std::exception& Error)
{
    struct TOpenReport {
        int& Count;
        explicit TOpenReport(int& Reports) : Count(Reports) { ++Count; }
        ~TOpenReport() { --Count; }
    } Open(FReportsOpen);
    const auto* Own = dynamic_cast<const Exception*>(&Error);
    const std::string& Caption = Own != nullptr && !Own->Caption().empty() ? Own->Caption() : FTitle;
    MessageBox(Error.what(), Caption, MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

void TApplication::HandleCurrentException()
{
    try {
        throw;
    } catch (const std::exception& Error) {
        HandleException(Error);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
}

int TScreen::Width() const
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

int TScreen::Height() const
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

TRect TScreen::WorkAreaAt(TPoint Point) const
{
    if (!FWorkAreasOverride.empty()) {
        for (const TRect& Area : FWorkAreasOverride)
            if (Area.Contains(Point))
                return Area;
        return FWorkAreasOverride.front();
    }
    QScreen* Holder = QGuiApplication::screenAt(QPoint(Point.X, Point.Y));
    if (Holder == nullptr)
        Holder = QGuiApplication::primaryScreen();
    return FromQRect(Holder->availableGeometry());
}

std::vector<TRect> TScreen::WorkAreas() const
{
    if (!FWorkAreasOverride.empty())
        return FWorkAreasOverride;
    std::vector<TRect> Found{FromQRect(QGuiApplication::primaryScreen()->availableGeometry())};
    for (QScreen* Other : QGuiApplication::screens())
        if (Other != QGuiApplication::primaryScreen())
            Found.push_back(FromQRect(Other->availableGeometry()));
    return Found;
}

TPoint TScreen::CursorPos() const
{
    if (FHasCursorOverride)
        return FCursorOverride;
    QPoint Position = QCursor::pos();
    return {Position.x(), Position.y()};
}

void TScreen::SetCursorPosOverride(const TPoint* Position)
{
    FHasCursorOverride = Position != nullptr;
    if (Position != nullptr)
        FCursorOverride = *Position;
}

bool TScreen::ProgramPlacesWindows() const
{
    return !FCompositorPlacesWindows && !QGuiApplication::platformName().startsWith("wayland");
}

void TScreen::PointerMoved(const TPointerPlace& Place)
{
    FPointerPlace = Place;
    OnPointerMove(Place);
}

TCustomForm* TScreen::ActiveForm() const
{
    for (TCustomForm* Form : FForms)
        if (Form->Active())
            return Form;
    return nullptr;
}
