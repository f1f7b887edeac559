// FirstPaintBare.cpp: the floor: a bare toolkit window that does nothing but appear.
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
