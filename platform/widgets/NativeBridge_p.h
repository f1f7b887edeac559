// NativeBridge_p.h: where the toolkit's events enter a windowed control. Its widgets are
// TBridged ones that forward painting, pointer, resizing and tooltips through TNativeBridge,
// which turns them into our messages and events and never lets an exception reach the toolkit.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "platform/widgets/Controls.h"
#include "platform/widgets/WidgetBinding_p.h"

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
