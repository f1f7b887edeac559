// FirstPaintSettings.cpp: the program's own start-up, ended at its first painted window.
#include "FirstPaintProbe.h"
#include "app/template.h"

int main()
{
    Application->Initialize();
    WatchForFirstPaint();
    Application->CreateForm(MainForm);
    Application->Run();
    return 0;
}
