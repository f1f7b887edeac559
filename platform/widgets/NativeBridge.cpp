// NativeBridge.cpp: where the toolkit's events enter our code: painting, pointer, resizing
// and moving, each guarded so that no exception ever reaches the toolkit.
#include <QPainter>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/WindowFrame_p.h"

// The back buffer is made at the widget's device pixel ratio, so it reaches the screen pixel
// for pixel. It covers only the part where something is drawn over the control's colour; the
// rest is filled directly: a buffer of the whole client would cost memory and first-touch time
// for nothing.
void TNativeBridge::Paint(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        QPainter Painter(Widget);
        const TRect Area = Control->CanvasArea();
        if (Area != Control->ClientRect())
            Painter.fillRect(Widget->rect(), ToQColor(Control->Color()));
        if (Area.IsEmpty())
            return;
        const double Ratio = Widget->devicePixelRatio();
        Control->RenderBuffer(Ratio, Area);
        const TRect Device = ToDevice(Area, Ratio);
        Painter.drawImage(QPointF(Device.Left / Ratio, Device.Top / Ratio), ImageView(*Control->Buffer()));
    });
}

namespace {
TPoint EventPoint(const QMouseEvent* Event)
{
    QPoint P = Event->position().toPoint();
    return {P.x(), P.y()};
}

TMouseButton EventButton(const QMouseEvent* Event)
{
    switch (Event->button()) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}
}  // namespace

void TNativeBridge::MouseMove(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] {
        TPoint Point = EventPoint(Event);
        Control->TrackPointer(&Point);
    });
}

void TNativeBridge::MousePress(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] { Control->PointerPressed(EventPoint(Event), EventButton(Event)); });
}

void TNativeBridge::MouseRelease(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] { Control->PointerReleased(EventPoint(Event), EventButton(Event)); });
}

// The client area's leave ends the tracking of windowless children; the outer window's leave
// tells the control itself. For most controls both are one widget.
void TNativeBridge::PointerLeft(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        if (Widget == Control->FNative->Client)
            Control->TrackPointer(nullptr);
        if (Widget == Control->FNative->Window.get())
            Control->Perform(CM_MOUSELEAVE, 0, 0);
    });
}

void TNativeBridge::PointerEntered(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        if (Widget == Control->FNative->Window.get())
            Control->Perform(CM_MOUSEENTER, 0, 0);
    });
}

void TNativeBridge::Resized(TWinControl* Control)
{
    Guarded([&] {
        QWidget* Window = Control->FNative->Window.get();
        // A hidden window's size is ours to say: the window system may still report the size a
        // window was made with, after the program has sized it anew. Say it again.
        if (Window->isWindow() && !Window->isVisible()) {
            if (OuterGeometry(Window).size() != QSize(Control->FWidth, Control->FHeight))
                Control->BoundsChanged();
            return;
        }
        QSize Outer = Window->isWindow() ? OuterGeometry(Window).size() : Window->size();
        if (Outer.width() != Control->FWidth || Outer.height() != Control->FHeight) {
            Control->FWidth = Outer.width();
            Control->FHeight = Outer.height();
            Control->Resize();
        }
        Control->ClientResized();
    });
}

void TNativeBridge::Moved(TWinControl* Control)
{
    Guarded([&] {
        QWidget* Window = Control->FNative->Window.get();
        QPoint Position = Window->isWindow() ? OuterGeometry(Window).topLeft() : Window->pos();
        Control->FLeft = Position.x();
        Control->FTop = Position.y();
    });
}
