// Settings.cpp: the program entry. Name the program to the desktop, initialise, give the
// windows the program's icon, create the main window from its layout, run.
#include <cstdio>

#include "app/template.h"

int main()
{
    try {
        Application->SetDesktopName(PROGRAM_DESKTOP_NAME);
        Application->Initialize();
        Application->SetIcon(PROGRAM_ICON);
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "Settings: %s\n", Error.what());
        return 1;
    }
    return 0;
}
