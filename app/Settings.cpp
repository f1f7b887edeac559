// Settings.cpp: the program entry. Initialise, give the windows the program's icon, create the
// main window from its layout, run.
#include <cstdio>

#include "app/template.h"

int main()
{
    try {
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
