// WidgetBinding_p.h: which control a toolkit widget belongs to. A control's widgets carry a
// mark naming it, so an event or a focus change on any widget finds its control.
#pragma once

class QWidget;
class TWinControl;

// Marks a widget as the native window of a control, for ControlOfWidget.
void BindWidget(QWidget* Widget, TWinControl* Control);

// Finds the control that owns a widget, walking up to the nearest bound widget.
TWinControl* ControlOfWidget(QWidget* Widget);
