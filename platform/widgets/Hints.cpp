// Hints.cpp: a control's Hint, shown as the toolkit's tooltip when the pointer rests on it.
#include <QToolTip>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/NativeBridge_p.h"

void TNativeBridge::ShowHint(TWinControl* Control, QWidget* Widget, const QHelpEvent* Event)
{
    Guarded([&] {
        if (Control->ShowsHint() && !Control->Hint().empty())
            QToolTip::showText(Event->globalPos(), ToQString(Control->Hint()), Widget);
        else
            QToolTip::hideText();
    });
}
