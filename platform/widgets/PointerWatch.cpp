// PointerWatch.cpp: the screen's pointer watch. Each move over any window of the program, and
// each leave of one, goes to Screen->OnPointerMove with the pointer's screen position; a leave
// may be for the desktop, where no window of ours hears the pointer any more.
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/PointerWatch_p.h"

namespace {

// Watches the toolkit's top-level windows, which hear each move once, before any widget does.
class TPointerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Receiver, QEvent* Event) override
    {
        const QEvent::Type Type = Event->type();
        if ((Type != QEvent::MouseMove && Type != QEvent::Leave) || !Receiver->isWindowType() ||
            !Screen->OnPointerMove)
            return false;
        TPoint Position = Screen->CursorPos();
        if (Type == QEvent::MouseMove) {
            const QPoint Global = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
            Position = {Global.x(), Global.y()};
        }
        Guarded([Position] { Screen->OnPointerMove(Position); });
        return false;
    }
};

}  // namespace

void InstallPointerWatch(QApplication* App)
{
    // The application owns the watch and ends it with itself.
    App->installEventFilter(new TPointerWatch(App));
}
