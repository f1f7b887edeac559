// PointerWatch.cpp: the screen's pointer watch. Each move over any window of the program, and
// each leave of one, goes to Screen->OnPointerMove as the place the window reports: which form
// the pointer is over and where in its client area. A leave may be for the desktop, where no
// window of ours hears the pointer any more. It also brings a form shown inside another to the
// front when pressed on.
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/PointerWatch_p.h"
#include "platform/widgets/WidgetBinding_p.h"
#include "platform/widgets/WindowFrame_p.h"

namespace {

// The place of a point of a top-level form's window: on a form shown inside it, if one lies
// there, else on the form itself, in the client coordinates of the form found.
TPointerPlace PlaceIn(TCustomForm* TopForm, QPoint Local)
{
    QWidget* Top = TopForm->Native()->Window.get();
    QWidget* Under = Top->childAt(Local);
    TCustomForm* Form = Under != nullptr ? GetParentForm(ControlOfWidget(Under)) : nullptr;
    if (Form == nullptr || (Form != TopForm && Form->HostForm() == nullptr))
        Form = TopForm;
    const QPoint Client = Form->Native()->Client->mapFrom(Top, Local);
    return {Form, {Client.x(), Client.y()}};
}

TCustomForm* TopFormOf(QObject* Window)
{
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        TCustomForm* Form = Screen->Forms(Index);
        if (Form->HostForm() == nullptr && Form->Native()->Window->windowHandle() == Window)
            return Form;
    }
    return nullptr;
}

// After a leave, the window now under the pointer, frame included, as far as the window system
// says: the topmost of the program's visible windows holding the pointer's screen position.
TPointerPlace PlaceAfterLeaving()
{
    if (!Screen->ProgramPlacesWindows())
        return {};
    const TPoint Pointer = Screen->CursorPos();
    const QPoint Global(Pointer.X, Pointer.Y);
    TCustomForm* Topmost = nullptr;
    auto Above = [](const TCustomForm* A, const TCustomForm* B) {
        const bool AOnTop = A->FormStyle() == fsStayOnTop, BOnTop = B->FormStyle() == fsStayOnTop;
        return AOnTop != BOnTop ? AOnTop : A->StackingRank() > B->StackingRank();
    };
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        TCustomForm* Form = Screen->Forms(Index);
        QWidget* Window = Form->Native()->Window.get();
        if (Form->HostForm() != nullptr || !Window->isVisible() || !OuterGeometry(Window).contains(Global))
            continue;
        if (Topmost == nullptr || Above(Form, Topmost))
            Topmost = Form;
    }
    if (Topmost == nullptr)
        return {};
    return PlaceIn(Topmost, Topmost->Native()->Window->mapFromGlobal(Global));
}

// Watches the toolkit's top-level windows, which hear each move once, before any widget does.
class TPointerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Receiver, QEvent* Event) override
    {
        const QEvent::Type Type = Event->type();
        if (Type == QEvent::MouseButtonPress && Receiver->isWindowType()) {
            RaisePressed(Receiver, static_cast<QMouseEvent*>(Event)->position().toPoint());
            return false;
        }
        if ((Type != QEvent::MouseMove && Type != QEvent::Leave) || !Receiver->isWindowType())
            return false;
        Guarded([Receiver, Event, Type] {
            TPointerPlace Place;
            if (Type == QEvent::Leave) {
                Place = PlaceAfterLeaving();
            } else if (TCustomForm* Form = TopFormOf(Receiver)) {
                const QPointF Local = static_cast<QMouseEvent*>(Event)->position();
                Place = PlaceIn(Form, Local.toPoint());
            } else {
                return;
            }
            Screen->PointerMoved(Place);
        });
        return false;
    }

private:
    // A press anywhere on a form shown inside another, its frame or a control on it, brings it
    // to the front, as a window manager raises a window pressed on; the focus follows the press.
    static void RaisePressed(QObject* Window, QPoint Local)
    {
        Guarded([Window, Local] {
            if (TCustomForm* Form = TopFormOf(Window))
                if (TCustomForm* Pressed = PlaceIn(Form, Local).Form; Pressed->HostForm() != nullptr)
                    Pressed->BringToFront();
        });
    }
};

}  // namespace

void InstallPointerWatch(QApplication* App)
{
    // The application owns the watch and ends it with itself.
    App->installEventFilter(new TPointerWatch(App));
}
