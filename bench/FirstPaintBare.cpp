// FirstPaintBare.cpp: the old, lower floor: a bare toolkit window that draws no text and has no
// menu, so it never starts the font machinery before its first frame.
#include <QApplication>
#include <QWidget>

#include "FirstPaintProbe.h"

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    WatchForFirstPaint();
    QWidget Window;
    Window.showMaximized();
    return App.exec();
}
