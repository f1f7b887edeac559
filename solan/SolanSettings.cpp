// SolanSettings.cpp: the program entry of the KT-SOLAN settings program. Read the command line;
// name the program to the desktop; trust the simulated driver's folder; for a setup sheet, write
// it without a window; otherwise initialise, give the windows the program's icon, create the
// main window from its layout, run; end at once when a driver call is left hanging.
#include <cstdio>
#include <cstdlib>

#include "driver/DriverCalls.h"
#include "setupctrls/sheet/SheetCommandLine.h"
#include "solan/SimulatedDriver.h"
#include "solan/SolanForm.h"

int main(int argc, char** argv)
{
    std::vector<TCommandOption> Options = RangeOptions();
    Options.insert(Options.begin(), SheetFileOption());
    for (const TCommandOption& Option : StackOptions())
        Options.push_back(Option);
    TCommandLine Line("kt-solan-settings", PROGRAM_VERSION, "Settings program of the KT-SOLAN board.", Options);
    if (!Line.Parse(argc, argv))
        return Line.ExitCode();
    TRangeSettings Settings;
    if (const std::string Fault = ReadRangeSettings(Line, Settings); !Fault.empty())
        return Line.Fail(Fault);
    if (const std::string Fault = ReadStackOptions(Line); !Fault.empty())
        return Line.Fail(Fault);
    try {
        Application->SetDesktopName(PROGRAM_DESKTOP_NAME);
        TrustSimulatedDriverBesideProgram();
        const int Written = RunSheetCommand(Line, RangeOptions(), [&Settings](const auto& Take) {
            TSolanForm Form(nullptr);
            // No window waits here, so the sheet may wait for the card's address.
            Form.SetSup->WaitCardsForCheck();
            Form.ApplySettings(Settings);
            TSetupSheet Sheet = Form.SetupSheet();
            Take(Sheet);
        });
        if (Written >= 0)
            return TDriverCalls::Finish(Written);
        Application->Initialize();
        Application->SetIcon(PROGRAM_ICON);
        Application->CreateForm(SolanForm);
        Application->Run();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "SolanSettings: %s\n", Error.what());
        return 1;
    }
    // The window has closed; a driver call still hanging must not hold up the end.
    return TDriverCalls::Finish(0);
}
