// Activation.cpp: the program moving the keyboard to one of its own windows.
#include "platform/widgets/Activation_p.h"

#include <QWidget>

#include "platform/widgets/Forms.h"

bool ActivateWindowOf(QWidget* Widget)
{
    if (Widget->isActiveWindow() || !Screen->ProgramPlacesWindows())
        return false;
    Widget->activateWindow();
    return true;
}
