// WindowOwner.cpp: window systems other than X11 take the toolkit's transient parent as it is.
#include "platform/widgets/WindowOwner_p.h"

void MarkOwnedWindow(QWidget*) {}
