// WindowOwner_p.h: telling the window system which window a window belongs to, so that the
// window manager keeps it above its owner and minimises and restores it with it. Each window
// system has its own file; CMake picks one.
#pragma once

class QWidget;

// Writes the toolkit's transient parent of Window, if it has one, as the window system's owner
// of it. Called after each showing: the toolkit writes its own idea of the owner as it shows a
// window, which for a plain window is none.
void MarkOwnedWindow(QWidget* Window);
