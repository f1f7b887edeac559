// SolanSettings.cpp: the program entry of the KT-SOLAN settings program. Trust the simulated
// driver's folder, name the program to the desktop, initialise, give the windows the program's
// icon, create the main window from its layout, run.
#include <cstdio>

#include "solan/SimulatedDriver.h"
#include "solan/SolanForm.h"

int main()
{
    try {
        TrustSimulatedDriverBesideProgram();
        Application->SetDesktopName(PROGRAM_DESKTOP_NAME);
        Application->Initialize();
        Application->SetIcon(PROGRAM_ICON);
        Application->CreateForm(SolanForm);
        Application->Run();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "SolanSettings: %s\n", Error.what());
        return 1;
    }
    return 0;
}
