// Forms.cpp: the form and its native window, a menu bar above the client area.
#include "platform/widgets/Forms.h"

#include <algorithm>

#include <QCloseEvent>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "platform/core/Placement.h"
#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Activation_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/FocusTracker_p.h"
#include "platform/widgets/HostedFrame_p.h"
#include "platform/widgets/MenuBar_p.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Trace.h"
#include "platform/widgets/WindowFrame_p.h"
#include "platform/widgets/WidgetBinding_p.h"
#include "platform/widgets/WindowOwner_p.h"

namespace {

const TEnumNames BorderStyleNames = {{"bsNone", bsNone},           {"bsSingle", bsSingle},
                                     {"bsSizeable", bsSizeable},   {"bsDialog", bsDialog},
                                     {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
const TEnumNames FormStyleNames = {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}};
const TEnumNames WindowStateNames = {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
const TEnumNames PositionNames = {{"poDesigned", poDesigned},
                                  {"poDefault", poDefault},
                                  {"poDefaultPosOnly", poDefaultPosOnly},
                                  {"poDefaultSizeOnly", poDefaultSizeOnly},
                                  {"poScreenCenter", poScreenCenter},
                                  {"poMainFormCenter", poMainFormCenter}};

}  // namespace

// The top-level window of a form: a menu bar above the client widget, which shows the back
// buffer and holds the child controls.
class TFormWindow : public TBridged<QWidget> {
public:
    TFormWindow(TCustomForm* Form) : TBridged<QWidget>(Form), FForm(Form)
    {
        MenuBar = new QMenuBar(this);
        MenuBar->setNativeMenuBar(false);
        MenuBar->hide();
        Client = new TBridged<QWidget>(Form, this);
    }

    void LayoutChildren()
    {
        const QRect Inner = Hosted() ? HostedClientArea(this) : rect();
        int MenuHeight = MenuBar->isVisibleTo(this) ? MenuBar->sizeHint().height() : 0;
        MenuBar->setGeometry(Inner.left(), Inner.top(), Inner.width(), MenuHeight);
        Client->setGeometry(Inner.left(), Inner.top() + MenuHeight, Inner.width(),
                            std::max(0, Inner.height() - MenuHeight));
    }

    // The form's own destruction destroys native children, whose last events still reach this
    // window; the form is then no longer a form to ask.
    bool Hosted() const { return !FForm->HasState(csDestroying) && FForm->HostForm() != nullptr; }

    QMenuBar* MenuBar;
    QWidget* Client;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Drawn active while the form counts itself active, from the activation the focus
        // entering it or its host's window brings, which may come before the window system
        // activates the host; and while the keys are in it, as a window manager draws a window
        // with the keyboard, also for a form that keeps its activation message to itself.
        if (Hosted())
            PaintHostedFrame(this, FForm->Active() || HoldsTheKeys());
    }
    bool HoldsTheKeys() const
    {
        const QWidget* Focus = QApplication::focusWidget();
        return Focus != nullptr && (Focus == this || isAncestorOf(Focus));
    }
    // On the frame of a form shown inside another, the pointer is the window manager's: the
    // close box, the title strip and the border; the form hears none of it.
    void mousePressEvent(QMouseEvent* Event) override
    {
        if (!Hosted()) {
            TBridged<QWidget>::mousePressEvent(Event);
            return;
        }
        const QPoint At = Event->position().toPoint();
        if (Event->button() != Qt::LeftButton)
            return;
        if (HostedCloseBox(this).contains(At))
            Guarded([this] { FForm->Close(); });
        else
            FGrip.Press(this, At);
    }
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        if (Hosted())
            FGrip.Move(this, Event->position().toPoint());
        else
            TBridged<QWidget>::mouseMoveEvent(Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (!FGrip.Release() && !Hosted())
            TBridged<QWidget>::mouseReleaseEvent(Event);
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        LayoutChildren();
        TBridged<QWidget>::resizeEvent(Event);
        TraceMovedInside();
        if (isWindow())
            Guarded([this] { TCustomForm::KeepFollowersBeside(FForm); });
    }
    void moveEvent(QMoveEvent* Event) override
    {
        QWidget::moveEvent(Event);
        TNativeBridge::Moved(FForm);
        TraceMovedInside();
        if (FForm == Application->MainForm() && isWindow() && Event->oldPos() != Event->pos()) {
            const QPoint Step = Event->pos() - Event->oldPos();
            Guarded([this, Step] {
                TCustomForm::FollowMainForm({Step.x(), Step.y()});
                TCustomForm::KeepFollowersBeside(FForm);
            });
        }
    }
    void closeEvent(QCloseEvent* Event) override
    {
        // The form decides what closing means (usually hiding); the toolkit never destroys it.
        Event->ignore();
        Guarded([this] { FForm->Close(); });
    }
    bool event(QEvent* Event) override
    {
        // The host's window gaining or losing the keyboard reaches the forms inside it this way;
        // their frames show it.
        const QEvent::Type Type = Event->type();
        if (Hosted() && (Type == QEvent::WindowActivate || Type == QEvent::WindowDeactivate))
            update();
        return TBridged<QWidget>::event(Event);
    }
    void changeEvent(QEvent* Event) override
    {
        QWidget::changeEvent(Event);
        if (Event->type() != QEvent::ActivationChange)
            return;
        // A form shown inside another is active while its window is and the focus is in it.
        if (Hosted()) {
            if (isAncestorOf(window()->focusWidget()))
                Guarded([this] { FForm->Perform(WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE, 0); });
            return;
        }
        // Putting the focus back on reactivation is the form's own activation processing
        // (WM_ACTIVATE), not the toolkit's: a form that keeps the message to itself gets the
        // focus on its client area only.
        if (!isActiveWindow())
            Client->setFocus(Qt::ActiveWindowFocusReason);
        // A window is framed by the time it is first activated.
        Guarded([this] { FForm->FrameMayHaveChanged(); });
        Guarded([this] { FForm->Perform(WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE, 0); });
    }
    void keyPressEvent(QKeyEvent* Event) override
    {
        // Keys no control took: Enter clicks the default button, Esc the cancel button.
        const bool Enter = IsEnterKey(Event->key());
        const bool Escape = Event->key() == Qt::Key_Escape;
        TButton* Target = Enter || Escape ? FindButton(FForm, Enter) : nullptr;
        if (Target == nullptr) {
            // A form shown inside another is a window of its own to the keyboard: its Enter and
            // Esc never reach the buttons of the window around it.
            if (Hosted() && (Enter || Escape))
                return;
            // The main window's menu commands are the program's: a key no control of another
            // window took works there too. (A window shown inside the main one has them already.)
            if (!Hosted() && FForm != Application->MainForm() && Application->MainForm() != nullptr &&
                OfferToMenuBar(static_cast<TFormWindow*>(Application->MainForm()->Native()->Window.get())->MenuBar, Event))
                return;
            QWidget::keyPressEvent(Event);
            return;
        }
        Guarded([Target] { Target->Click(); });
    }

    static TButton* FindButton(TWinControl* Parent, bool Default)
    {
        for (int Index = 0; Index < Parent->ControlCount(); ++Index) {
            TControl* Control = Parent->Controls(Index);
            if (!Control->Visible() || !Control->Enabled())
                continue;
            if (auto* Button = dynamic_cast<TButton*>(Control); Button && (Default ? Button->Default() : Button->Cancel()))
                return Button;
            if (auto* Container = dynamic_cast<TWinControl*>(Control))
                if (TButton* Found = FindButton(Container, Default))
                    return Found;
        }
        return nullptr;
    }

private:
    // A form inside another placed anew while it shows, by the program or by its frame, says
    // where it stands now; its showing says so itself, after the moves it brings.
    void TraceMovedInside() const
    {
        if (Hosted() && FForm->Visible() && isVisible())
            FForm->TraceShownInside();
    }

    TCustomForm* FForm;
    THostedFrameGrip FGrip;
};

namespace {
// The headless platform has no stacking order and warns on every raise.
void RaiseWindow(QWidget* Window)
{
    if (QGuiApplication::platformName() != "offscreen")
        Window->raise();
}

TFormWindow* FormWindow(TNativeWindow* Native)
{
    return static_cast<TFormWindow*>(Native->Window.get());
}
}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    Screen->FForms.push_back(this);
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    HandleNeeded();
}

TCustomForm::~TCustomForm()
{
    MarkDestroying();
    // The forms shown inside this one have their windows in its window, which goes now; they
    // leave the screen with it instead of coming back as windows of their own, quietly, since
    // their handlers may be this form's.
    {
        const TQuietFocus Quiet;
        for (TCustomForm* Form : Screen->FForms)
            if (Form->FHostForm == this) {
                Form->Hide();
                Form->SetHostForm(nullptr);
            }
    }
    // No one may take a form that is gone for the one under the pointer.
    if (Screen->FPointerPlace.Form == this)
        Screen->FPointerPlace = {};
    OnDestroy(this);
    if (FMenu != nullptr)
        FMenu->SetChangeHandler({});
    if (Application->MainForm() == this)
        Application->SetMainForm(nullptr);
    std::erase(Screen->FForms, this);
}

const TPropertyTable& TCustomForm::PublishedProperties() const
{
    static const TPropertyTable Table("TCustomForm", &TWinControl::PublishedProperties(), {
        Property("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll, true),
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        EnumProperty("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable,
                     BorderStyleNames),
        CoordinateProperty("ClientHeight", &TWinControl::ClientHeight, &TWinControl::SetClientHeight, 0),
        CoordinateProperty("ClientWidth", &TWinControl::ClientWidth, &TWinControl::SetClientWidth, 0),
        EnumProperty("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal, FormStyleNames),
        ReferenceProperty("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu),
        Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch, 96),
        EnumProperty("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned, PositionNames),
        Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight, 13),
        Property("Visible", &TControl::Visible, &TControl::SetVisible, false),
        EnumProperty("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal,
                     WindowStateNames),
        EventProperty("OnActivate", &TCustomForm::OnActivate),
        EventProperty("OnClose", &TCustomForm::OnClose),
        EventProperty("OnCreate", &TCustomForm::OnCreate),
        EventProperty("OnDeactivate", &TCustomForm::OnDeactivate),
        EventProperty("OnDestroy", &TCustomForm::OnDestroy),
        EventProperty("OnHide", &TCustomForm::OnHide),
        EventProperty("OnShow", &TCustomForm::OnShow),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TCustomForm::CreateNative()
{
    auto Native = std::make_unique<TNativeWindow>();
    auto Window = std::make_unique<TFormWindow>(this);
    Native->Client = Window->Client;
    Native->Window = std::move(Window);
    return Native;
}

void TCustomForm::InitNative()
{
    QWidget* Window = Native()->Window.get();
    Native()->Client->setAttribute(Qt::WA_OpaquePaintEvent);
    Native()->Client->setFocusPolicy(Qt::ClickFocus);
    Window->setWindowTitle(ToQString(Caption()));
    Window->setFont(ToQFont(*Font()));
    ApplyWindowFlags();
    BoundsChanged();
}

void TCustomForm::ApplyWindowFlags()
{
    QWidget* Window = Native()->Window.get();
    if (FHostForm != nullptr) {
        // A sub-window keeps Tab and Shift+Tab among its own controls, as a window does.
        // The window made to learn the frame would stay as a native window inside the host,
        // which takes the pointer and the keys from the widgets around it; the form is drawn
        // in the host's own window instead.
        const bool WasVisible = Window->isVisible();
        Window->setAttribute(Qt::WA_NativeWindow, false);
        Window->setParent(FHostForm->Native()->Client, Qt::SubWindow);
        SetFrameDrawnInside(true);
        if (WasVisible)
            Window->show();
        return;
    }
    SetFrameDrawnInside(false);
    Qt::WindowFlags Flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone: Flags |= Qt::FramelessWindowHint; break;
    case bsToolWindow:
    case bsSizeToolWin:
        Flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
        break;
    case bsDialog: Flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default: break;
    }
    bool WasVisible = Window->isVisible();
    Window->setWindowFlags(Flags);
    ForgetFrame(Window);
    if (WasVisible)
        Window->show();
}

void TCustomForm::SetFrameDrawnInside(bool Drawn)
{
    QWidget* Window = Native()->Window.get();
    // A press on the frame takes the keyboard to the form, never past it to the host (the focus
    // tracker passes it on to one of the form's controls); the pointer moving over the border
    // shows where it resizes, and the client area keeps the plain pointer.
    Window->setFocusPolicy(Drawn ? Qt::ClickFocus : Qt::NoFocus);
    Window->setMouseTracking(Drawn);
    for (QWidget* Inside : {Native()->Client, static_cast<QWidget*>(FormWindow(Native())->MenuBar)}) {
        if (Drawn)
            Inside->setCursor(Qt::ArrowCursor);
        else
            Inside->unsetCursor();
    }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetHostForm(TCustomForm* Host)
{
    if (Host == FHostForm || Host == this)
        return;
    const bool WasVisible = Visible();
    if (WasVisible)
        Hide();
    // The controls keep the client area they were laid out in; the frame grows around it.
    const int Wide = ClientWidth(), High = ClientHeight();
    FHostForm = Host;
    if (Host == nullptr)
        Native()->Window->setParent(nullptr);
    ApplyWindowFlags();
    BoundsChanged();
    SetClientWidth(Wide);
    SetClientHeight(High);
    if (WasVisible)
        Show();
}

void TCustomForm::SetShownBeside(TCustomForm* Host)
{
    // A compositor that places windows by its own rules would put this one anywhere, maybe over
    // what it belongs to or under a window shown after it; inside the host its place is ours.
    SetHostForm(Host != nullptr && !Screen->ProgramPlacesWindows() ? Host : nullptr);
}

TPoint TCustomForm::ClientOrigin() const
{
    const QPoint Origin = Native()->Client->mapTo(Native()->Window.get(), QPoint(0, 0));
    return {Origin.x(), Origin.y()};
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (Value == FFormStyle)
        return;
    FFormStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (Value == FWindowState)
        return;
    FWindowState = Value;
    if (Visible())
        SetVisible(true);
}

void TCustomForm::SetVisible(bool Value)
{
    const bool Changed = Value != Visible();
    TControl::SetVisible(Value);
    QWidget* Window = Native()->Window.get();
    if (!Value) {
        // The window manager may have framed the window since it was placed; the frame counts
        // from now on, so that the window comes back with the same client area.
        if (Window->isVisible()) {
            const QRect Frame = OuterGeometry(Window);
            FLeft = Frame.left();
            FTop = Frame.top();
            FWidth = Frame.width();
            FHeight = Frame.height();
        }
        GiveKeysBack();
        Window->hide();
        if (Changed)
            OnHide(this);
        return;
    }
    if (FMenuRebuildPending)
        RebuildMenuBar();
    if (Changed) {
        KeepAboveMainForm();
        PlaceForShowing();
        MakeChildNatives();
        // While hidden, the window may have taken back the size it was made with.
        BoundsChanged();
    }
    if (FHostForm != nullptr) {
        Window->show();
        TraceShownInside();
    } else {
        switch (FWindowState) {
        case wsMaximized: Window->showMaximized(); break;
        case wsMinimized: Window->showMinimized(); break;
        case wsNormal: Window->showNormal(); break;
        }
        MarkOwnedWindow(Window);
    }
    BringToFront();
    // Shown on purpose, a form inside another takes the keyboard, as a window of its own is
    // activated as it shows.
    if (FHostForm != nullptr && !FShowingInactive)
        if (TWinControl* Target = KeyTarget(); Target != nullptr && Target->CanFocus())
            Target->SetFocus();
    if (Changed)
        OnShow(this);
}

void TCustomForm::BringToFront()
{
    static int Raises = 0;
    FStackingRank = ++Raises;
    QWidget* Window = Native()->Window.get();
    if (FHostForm == nullptr) {
        RaiseWindow(Window);
        return;
    }
    Window->raise();
    if (FKeptInFront)
        return;
    // Those kept in front go back there, in the order they stood.
    std::vector<TCustomForm*> Front;
    for (TCustomForm* Form : Screen->FForms)
        if (Form->FHostForm == FHostForm && Form->FKeptInFront && Form->Visible())
            Front.push_back(Form);
    std::sort(Front.begin(), Front.end(),
              [](const TCustomForm* A, const TCustomForm* B) { return A->FStackingRank < B->FStackingRank; });
    for (TCustomForm* Form : Front)
        Form->Native()->Window->raise();
}

TWinControl* TCustomForm::KeyTarget() const
{
    if (FActiveControl != nullptr && GetParentForm(FActiveControl) == this && FActiveControl->CanFocus())
        return FActiveControl;
    // The focus chain runs through the window's widgets in tab order, round to the window again.
    QWidget* Window = Native()->Window.get();
    for (QWidget* Next = Window->nextInFocusChain(); Next != Window; Next = Next->nextInFocusChain()) {
        if (!Window->isAncestorOf(Next) || !(Next->focusPolicy() & Qt::TabFocus))
            continue;
        TWinControl* Control = ControlOfWidget(Next);
        if (Control != nullptr && Control != this && GetParentForm(Control) == this && Control->CanFocus())
            return Control;
    }
    return nullptr;
}

void TCustomForm::GiveKeysBack()
{
    // The toolkit would pass the keys on to the next control of the window around, maybe one of
    // this form's own that no longer shows. A host taking itself apart takes them with it.
    if (FHostForm == nullptr || FHostForm->HasState(csDestroying) ||
        !Native()->Window->isAncestorOf(QApplication::focusWidget()))
        return;
    TWinControl* Back = FKeysFrom;
    if (Back == nullptr || GetParentForm(Back) == this || !Back->CanFocus())
        Back = FHostForm->FActiveControl;
    if (Back != nullptr && Back->CanFocus())
        Back->SetFocus();
    else
        FHostForm->Native()->Client->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::KeepAboveMainForm()
{
    TCustomForm* MainForm = Application->MainForm();
    if (FFormStyle != fsStayOnTop || MainForm == nullptr || MainForm == this || FHostForm != nullptr)
        return;
    // Transient for the main window: the window manager stacks it above that window only, and
    // minimises and restores it with it. The toolkit's parent chain is not used, so the native
    // window stays the form's own.
    QWidget* Window = Native()->Window.get();
    Window->winId();
    MainForm->Native()->Window->winId();
    Window->windowHandle()->setTransientParent(MainForm->Native()->Window->windowHandle());
}

void TCustomForm::PlaceForShowing()
{
    if (FHostForm != nullptr) {
        PlaceInHost();
        return;
    }
    TCustomForm* MainForm = Application->MainForm();
    switch (FPosition) {
    case poScreenCenter:
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        break;
    case poMainFormCenter:
        if (MainForm == nullptr || MainForm == this) {
            SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
            break;
        }
    {
        // Centred on the main window, but wholly on the usable area of the main window's screen,
        // wherever that screen lies: a window larger than the area is made as large as it.
        const TRect Area = Screen->WorkAreaAt(
            {MainForm->Left() + MainForm->Width() / 2, MainForm->Top() + MainForm->Height() / 2});
        const int FitWidth = std::min(Width(), Area.Width()), FitHeight = std::min(Height(), Area.Height());
        const TPoint Corner = ClampToArea(Bounds(MainForm->Left() + (MainForm->Width() - FitWidth) / 2,
                                                 MainForm->Top() + (MainForm->Height() - FitHeight) / 2, FitWidth,
                                                 FitHeight),
                                          Area);
        SetBounds(Corner.X, Corner.Y, FitWidth, FitHeight);
        break;
    }
    case poDefault:
    case poDefaultPosOnly:
        if (!FShownBefore)
            PlaceByDefault();
        break;
    default: break;
    }
    FShownBefore = true;
}

void TCustomForm::PlaceInHost()
{
    // The host's client area stands for the screen and the main window alike.
    const int AreaWidth = FHostForm->ClientWidth(), AreaHeight = FHostForm->ClientHeight();
    switch (FPosition) {
    case poScreenCenter:
    case poMainFormCenter:
        SetBounds(std::max(0, (AreaWidth - Width()) / 2), std::max(0, (AreaHeight - Height()) / 2), Width(), Height());
        break;
    case poDefault:
    case poDefaultPosOnly:
        if (!FShownBefore)
            SetBounds(16, 16, Width(), Height());
        break;
    default: break;
    }
    // The host may have shrunk while the form was hidden, which kept no form inside it then;
    // the form comes back wholly in sight, its title strip and close box with it.
    const TPoint Corner = ClampToArea(BoundsRect(), {0, 0, AreaWidth, AreaHeight});
    if (Corner.X != Left() || Corner.Y != Top())
        SetBounds(Corner.X, Corner.Y, Width(), Height());
    FShownBefore = true;
    KeepInsideHost();
}

void TCustomForm::KeepInsideHost()
{
    // Partly outside its host, a form is where no one sees it or can reach its title strip; one
    // taller or wider than the host is made to fit, so that what its anchors hold to its lower
    // edge, such as its buttons, stays in sight.
    const int AreaWidth = FHostForm->ClientWidth(), AreaHeight = FHostForm->ClientHeight();
    const int Wide = std::min(Width(), AreaWidth), High = std::min(Height(), AreaHeight);
    const TPoint Corner = ClampToArea(Bounds(Left(), Top(), Wide, High), {0, 0, AreaWidth, AreaHeight});
    if (Corner.X != Left() || Corner.Y != Top() || Wide != Width() || High != Height())
        SetBounds(Corner.X, Corner.Y, Wide, High);
}

void TCustomForm::TraceShownInside() const
{
    if (!Tracing("settings.windows"))
        return;
    const TPoint Origin = FHostForm->ClientOrigin();
    Trace("settings.windows", "inside " + std::to_string(Origin.X + FLeft) + " " + std::to_string(Origin.Y + FTop) +
                                  " " + std::to_string(FWidth) + " " + std::to_string(FHeight) + " " + Caption());
}

void TCustomForm::FollowMainForm(TPoint Step)
{
    if (!Screen->ProgramPlacesWindows())
        return;
    for (TCustomForm* Form : Screen->FForms)
        if (Form != Application->MainForm() && Form->FFormStyle == fsStayOnTop && Form->FHostForm == nullptr &&
            Form->Visible() && !Form->OnMainFormPlaced.Assigned())
            Form->SetBounds(Form->Left() + Step.X, Form->Top() + Step.Y, Form->Width(), Form->Height());
}

void TCustomForm::KeepFollowersBeside(TCustomForm* Placed)
{
    const bool MainForm = Placed == Application->MainForm();
    // A copy: a handler may show or hide forms.
    const std::vector<TCustomForm*> Forms = Screen->FForms;
    for (TCustomForm* Form : Forms) {
        const bool Inside = Form->FHostForm == Placed;
        const bool Follows = MainForm && Form->FFormStyle == fsStayOnTop && Form->FHostForm == nullptr;
        if (Form == Placed || !Form->Visible() || !(Inside || Follows))
            continue;
        if (Inside)
            Form->KeepInsideHost();
        Form->OnMainFormPlaced(Form);
    }
}

void TCustomForm::PlaceByDefault()
{
    // Windows that leave their place to the system cascade from the main window's client
    // corner, below its menu bar, each one a step further than the one shown before.
    static int Shown = 0;
    TCustomForm* MainForm = Application->MainForm();
    const TPoint Corner = MainForm != nullptr && MainForm != this ? MainForm->ClientToScreen({0, 0}) : TPoint{0, 0};
    const int Step = 16 + 24 * (Shown++ % 8);
    SetBounds(Corner.X + Step, Corner.Y + Step, Width(), Height());
}

void TCustomForm::BoundsChanged()
{
    if (Native() == nullptr)
        return;
    // Left and Top place the frame; Width and Height include it, as the window's outer size.
    // The client area is placed inside the frame the window has or will get, so that a window
    // sized before its first showing keeps its size and place once it is framed.
    QWidget* Window = Native()->Window.get();
    const QMargins Frame = FrameOf(Window);
    FAppliedFrame = {Frame.left(), Frame.top(), Frame.right(), Frame.bottom()};
    Window->setGeometry(FLeft + Frame.left(), FTop + Frame.top(),
                        std::max(1, FWidth - Frame.left() - Frame.right()),
                        std::max(1, FHeight - Frame.top() - Frame.bottom()));
    FormWindow(Native())->LayoutChildren();
    ClientResized();
}

void TCustomForm::ApplyConstraints()
{
    TWinControl::ApplyConstraints();
    QWidget* Window = Native()->Window.get();
    const QMargins Margins = FrameOf(Window);
    const QSize Frame(Margins.left() + Margins.right(), Margins.top() + Margins.bottom());
    const TSizeConstraints* Limits = Constraints();
    Window->setMinimumSize(std::max(0, Limits->MinWidth() - Frame.width()),
                           std::max(0, Limits->MinHeight() - Frame.height()));
    Window->setMaximumSize(Limits->MaxWidth() > 0 ? Limits->MaxWidth() - Frame.width() : QWIDGETSIZE_MAX,
                           Limits->MaxHeight() > 0 ? Limits->MaxHeight() - Frame.height() : QWIDGETSIZE_MAX);
}

void TCustomForm::FrameMayHaveChanged()
{
    // A window manager that could not say its frame in advance frames the window on its first
    // showing; from then on the frame counts, and the window goes back to its size and place.
    QWidget* Window = Native()->Window.get();
    const QMargins Frame = FrameOf(Window);
    if (FWindowState != wsNormal ||
        Frame == QMargins(FAppliedFrame.Left, FAppliedFrame.Top, FAppliedFrame.Right, FAppliedFrame.Bottom))
        return;
    BoundsChanged();
    ApplyConstraints();
}

void TCustomForm::TextChanged()
{
    Native()->Window->setWindowTitle(ToQString(Caption()));
    if (FHostForm != nullptr)
        Native()->Window->update();
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (Value == FMenu)
        return;
    if (FMenu != nullptr)
        FMenu->SetChangeHandler({});
    FMenu = Value;
    if (FMenu != nullptr)
        FMenu->SetChangeHandler(TNotifyEvent(this, &TCustomForm::MenuChanged));
    RebuildMenuBar();
}

void TCustomForm::MenuChanged(TObject*)
{
    if (FMenu != nullptr && FMenu->HasState(csDestroying)) {
        FMenu = nullptr;
        RebuildMenuBar();
        return;
    }
    // The change may come from inside a menu command; rebuilding the bar then would delete the
    // action being triggered, so it waits for the event loop.
    if (FMenuRebuildPending)
        return;
    FMenuRebuildPending = true;
    QTimer::singleShot(0, Native()->Window.get(), [this] {
        if (FMenuRebuildPending)
            Guarded([this] { RebuildMenuBar(); });
    });
}

void TCustomForm::RebuildMenuBar()
{
    FMenuRebuildPending = false;
    auto* Window = FormWindow(Native());
    FillNativeMenuBar(Window->MenuBar, this, FMenu != nullptr ? FMenu->Items() : nullptr);
    int OldClientHeight = ClientHeight();
    Window->LayoutChildren();
    if (ClientHeight() != OldClientHeight)
        ClientResized();
}

void TCustomForm::Close()
{
    TCloseAction Action = caHide;
    OnClose(this, Action);
    switch (Action) {
    case caNone: return;
    case caMinimize: Native()->Window->showMinimized(); return;
    case caHide:
    case caFree: break;
    }
    Hide();
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (Action == caFree)
        QTimer::singleShot(0, [this] { delete this; });
}

void TCustomForm::WndProc(TMessage& Message)
{
    if (Message.Msg != WM_ACTIVATE) {
        TWinControl::WndProc(Message);
        return;
    }
    FActive = (Message.WParam & 0xFFFF) != WA_INACTIVE;
    if (FHostForm != nullptr)
        Native()->Window->update();
    // The window's focus was last in a form shown inside this one: the toolkit gives it back there.
    const TWinControl* WindowFocus = ControlOfWidget(Native()->Window->focusWidget());
    const TCustomForm* FocusForm = WindowFocus != nullptr ? GetParentForm(WindowFocus) : nullptr;
    if (FocusForm != nullptr && FocusForm->FHostForm == this)
        return;
    if (FActive && FActiveControl != nullptr && FActiveControl->CanFocus() && !FActiveControl->Focused())
        FActiveControl->SetFocus();
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    if (!Visible())
        throw Exception("Cannot focus a disabled or invisible window");
    ActivateWindowOf(Native()->Window.get());
    if (Control != nullptr)
        Control->SetFocus();
}

void TCustomForm::ShowInactive()
{
    // Showing a widget inside a window activates nothing; and a native window of its own would
    // take the pointer and the keys from the window around it.
    if (FHostForm != nullptr) {
        FShowingInactive = true;
        SetVisible(true);
        FShowingInactive = false;
        return;
    }
    QWidget* Window = Native()->Window.get();
    // The toolkit hands the attribute to the native window only when it makes that window, and
    // never takes it back; a native window made earlier, to learn its frame, would show active.
    // So the native window is told for this showing alone, and the window system reads it as
    // the window is mapped, within SetVisible.
    const char* const WithoutActivating = "_q_showWithoutActivating";
    Window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    Window->winId();
    Window->windowHandle()->setProperty(WithoutActivating, true);
    SetVisible(true);
    Window->windowHandle()->setProperty(WithoutActivating, false);
    Window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TCustomForm::PrepareShowing()
{
    if (FShownBefore || FPreparedForShowing)
        return;
    FPreparedForShowing = true;
    QWidget* Window = Native()->Window.get();
    MakeChildNatives();
    BoundsChanged();
    const qreal Ratio = Window->devicePixelRatioF();
    QImage Scratch((QSizeF(Window->size()) * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    Scratch.setDevicePixelRatio(Ratio);
    Window->render(&Scratch);
}

void TCustomForm::EnterControl(TWinControl* Control)
{
    EnterWithoutFocus(this, Control);
}

void TCustomForm::LayoutFinished()
{
    OnCreate(this);
}

TCustomForm* GetParentForm(const TControl* Control)
{
    while (Control != nullptr && Control->Parent() != nullptr)
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

TPoint OriginInForm(const TControl* Control)
{
    TPoint Origin{0, 0};
    for (; Control != nullptr && Control->Parent() != nullptr; Control = Control->Parent())
        Origin = {Origin.X + Control->Left(), Origin.Y + Control->Top()};
    return Origin;
}
