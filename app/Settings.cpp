// Settings.cpp: the program entry of KT-VARNE: its names, its board's options and its main
// window, handed to the entry every board's program shares; it trusts the simulated driver's
// folder beside itself, as KT-SOLAN does.
#include "app/InstalledTest.h"
#include "app/template.h"
#include "driver/SimulatedDriver.h"
#include "setupctrls/SettingsProgram.h"

int main(int argc, char** argv)
{
    const TSettingsProgram Program{"kt-varne-settings", "Settings program of the KT-VARNE board.", PROGRAM_VERSION,
                                   PROGRAM_DESKTOP_NAME, PROGRAM_ICON, "Settings",
                                   TrustSimulatedDriverBesideProgram};
    return RunSettingsProgram(argc, argv, Program, BoardOptions(), ReadBoardSettings, MainForm, RunInstalledTest);
}
