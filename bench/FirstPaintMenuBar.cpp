// FirstPaintMenuBar.cpp: the fair floor: a bare toolkit window with the program's menu bar
// (captions and mnemonics) and one line of text, so that it starts the font machinery before
// its first frame as every window with a menu must.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "FirstPaintProbe.h"

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    WatchForFirstPaint();
    QMainWindow Window;
    Window.setWindowTitle("Setup");
    QMenu* File = Window.menuBar()->addMenu("&File");
    File->addAction("&Exit");
    QMenu* Settings = Window.menuBar()->addMenu("&Settings");
    for (const char* Caption : {"&Base Address", "&IRQ Level", "Manual &Filter Selection", "&Upgrade Connector"})
        Settings->addAction(Caption);
    QMenu* Help = Window.menuBar()->addMenu("&Help");
    Help->addAction("H&ow to use this program");
    Help->addAction("&Technical Support");
    QLabel Text("KT-VARNE Series Settings Program");
    Text.setAlignment(Qt::AlignCenter);
    Window.setCentralWidget(&Text);
    Window.showMaximized();
    return App.exec();
}
