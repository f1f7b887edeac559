// PointerWatch_p.h: the screen's pointer watch, which feeds Screen->OnPointerMove from every
// window of the application and brings a form shown inside another to the front when pressed on.
#pragma once

class QApplication;

// Installs the watch on the application; it lives as long as the application.
void InstallPointerWatch(QApplication* App);
