// SheetStatus.h: the status line at the foot of a program's main window, where the window says
// what became of each setup sheet, found as the window's component of that name.
#pragma once

#include "platform/widgets/ComCtrls.h"

inline TStatusBar* SheetStatusOf(const TComponent* Window)
{
    return ExactlyAs<TStatusBar>(Window->FindComponent("SheetStatus"));
}
