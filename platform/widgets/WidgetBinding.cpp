// WidgetBinding.cpp: the mark a control leaves on its widgets, kept as a dynamic property so
// that any widget, the toolkit's own children of a compound widget included, finds its control.
#include <QVariant>
#include <QWidget>

#include "platform/widgets/WidgetBinding_p.h"

namespace {

const char* const ControlProperty = "ktControl";

}  // namespace

void BindWidget(QWidget* Widget, TWinControl* Control)
{
    Widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(Control)));
}

TWinControl* ControlOfWidget(QWidget* Widget)
{
    for (; Widget != nullptr; Widget = Widget->parentWidget()) {
        QVariant Value = Widget->property(ControlProperty);
        if (Value.isValid())
            return static_cast<TWinControl*>(Value.value<void*>());
    }
    return nullptr;
}
