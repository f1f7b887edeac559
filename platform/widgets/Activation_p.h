// Activation_p.h: the program moving the keyboard to one of its own windows.
#pragma once

class QWidget;

// Asks the window system to activate the widget's window, unless it is active already. Where
// the window system keeps the keyboard's moves between windows to itself (Wayland), the request
// would only mark the window as wanting the user's attention, so none is made: the focus set in
// the window waits there until the user comes to it. Says whether it asked.
bool ActivateWindowOf(QWidget* Widget);
