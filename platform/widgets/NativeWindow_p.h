// NativeWindow_p.h: the native side of a windowed control. Each TWinControl owns one
// TNativeWindow; its widgets forward the toolkit's events through TNativeBridge, which turns
// them into our messages and events and never lets an exception reach the toolkit.
#pragma once

#include <memory>

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWidget>

#include "platform/widgets/Controls.h"

class QApplication;
class TCustomForm;

struct TNativeWindow {
    virtual ~TNativeWindow() = default;
    // The outermost widget: the top-level window of a form, the widget itself otherwise.
    std::unique_ptr<QWidget> Window;
    // Where child controls live and the back buffer is shown; Window itself unless a form.
    QWidget* Client{nullptr};
};

// Finds the control that owns a widget, walking up to the nearest bridged widget.
TWinControl* ControlOfWidget(QWidget* Widget);

// Runs a callback from the toolkit; an exception goes to the application's handler.
void ReportNativeException();

template <class Function>
void Guarded(Function&& Call)
{
    try {
        Call();
    } catch (...) {
        ReportNativeException();
    }
}

class TNativeBridge {
public:
    static void Paint(TWinControl* Control, QWidget* Widget);
    static void MouseMove(TWinControl* Control, QMouseEvent* Event);
    static void MousePress(TWinControl* Control, QMouseEvent* Event);
    static void MouseRelease(TWinControl* Control, QMouseEvent* Event);
    static void PointerLeft(TWinControl* Control, QWidget* Widget);
    static void PointerEntered(TWinControl* Control, QWidget* Widget);
    static void Resized(TWinControl* Control);
    static void Moved(TWinControl* Control);
    // Shows the control's Hint as a tooltip, or hides the tooltip when it shows none.
    static void ShowHint(TWinControl* Control, QWidget* Widget, const QHelpEvent* Event);
    static bool HasCanvas(const TWinControl* Control) { return Control->HasCanvas(); }
    static void Entered(TWinControl* Control) { Control->DoEnter(); }
    static void Exited(TWinControl* Control) { Control->DoExit(); }
};

// The toolkit widget of a control's native window, or nullptr before it is made.
template <class Widget>
Widget* WidgetOf(TNativeWindow* Native)
{
    return Native ? static_cast<Widget*>(Native->Window.get()) : nullptr;
}

// A native window consisting of one bridged widget.
template <class Widget, class Control>
std::unique_ptr<TNativeWindow> MakeNative(Control* Owner)
{
    auto Native = std::make_unique<TNativeWindow>();
    Native->Window = std::make_unique<Widget>(Owner);
    Native->Client = Native->Window.get();
    return Native;
}

// Hands a change of the keyboard focus to the forms, which raise OnEnter, OnExit, OnActivate
// and OnDeactivate from it.
void TrackFocus(QWidget* Now);
// Raises OnEnter and OnExit as a focus move to Control would, and makes it the form's active
// control, without moving the toolkit's focus or activating the window.
void EnterWithoutFocus(TCustomForm* Form, TWinControl* Control);
// Feeds Screen->OnPointerMove from every window of the application.
void InstallPointerWatch(QApplication* App);

// Marks a widget as the native window of a control, for ControlOfWidget.
void BindWidget(QWidget* Widget, TWinControl* Control);

// A toolkit widget whose events reach its control. Base is the toolkit class it behaves as.
template <class Base>
class TBridged : public Base {
public:
    template <class... Args>
    explicit TBridged(TWinControl* Control, Args&&... A) : Base(std::forward<Args>(A)...), FControl(Control)
    {
        BindWidget(this, Control);
        this->setMouseTracking(true);
    }

protected:
    bool event(QEvent* Event) override
    {
        if (Event->type() != QEvent::ToolTip)
            return Base::event(Event);
        TNativeBridge::ShowHint(FControl, this, static_cast<QHelpEvent*>(Event));
        return true;
    }
    void paintEvent(QPaintEvent* Event) override
    {
        if (TNativeBridge::HasCanvas(FControl))
            TNativeBridge::Paint(FControl, this);
        else
            Base::paintEvent(Event);
    }
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        Base::mouseMoveEvent(Event);
        TNativeBridge::MouseMove(FControl, Event);
    }
    void mousePressEvent(QMouseEvent* Event) override
    {
        Base::mousePressEvent(Event);
        if (TNativeBridge::HasCanvas(FControl))
            TNativeBridge::MousePress(FControl, Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        Base::mouseReleaseEvent(Event);
        if (TNativeBridge::HasCanvas(FControl))
            TNativeBridge::MouseRelease(FControl, Event);
    }
    void enterEvent(QEnterEvent* Event) override
    {
        Base::enterEvent(Event);
        TNativeBridge::PointerEntered(FControl, this);
    }
    void leaveEvent(QEvent* Event) override
    {
        Base::leaveEvent(Event);
        TNativeBridge::PointerLeft(FControl, this);
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        Base::resizeEvent(Event);
        TNativeBridge::Resized(FControl);
    }

    TWinControl* FControl;
};
