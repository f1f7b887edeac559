// SolanSettings.cpp: the program entry of KT-SOLAN: its names, its range option and its main
// window, handed to the entry every board's program shares; it trusts the simulated driver's
// folder beside itself.
#include "driver/SimulatedDriver.h"
#include "setupctrls/SettingsProgram.h"
#include "solan/SolanForm.h"

int main(int argc, char** argv)
{
    const TSettingsProgram Program{"kt-solan-settings", "Settings program of the KT-SOLAN board.", PROGRAM_VERSION,
                                   PROGRAM_DESKTOP_NAME, PROGRAM_ICON, "SolanSettings",
                                   TrustSimulatedDriverBesideProgram};
    return RunSettingsProgram(argc, argv, Program, RangeOptions(), ReadRangeSettings, SolanForm);
}
