// Settings.cpp: the program entry. Read the command line; name the program to the desktop; for
// a setup sheet, write it without a window; otherwise initialise, give the windows the
// program's icon, create the main window from its layout, run.
#include <cstdio>

#include "app/template.h"
#include "driver/DriverCalls.h"
#include "setupctrls/sheet/SheetCommandLine.h"

int main(int argc, char** argv)
{
    std::vector<TCommandOption> Options = BoardOptions();
    Options.insert(Options.begin(), SheetFileOption());
    for (const TCommandOption& Option : StackOptions())
        Options.push_back(Option);
    TCommandLine Line("kt-varne-settings", PROGRAM_VERSION, "Settings program of the KT-VARNE board.", Options);
    if (!Line.Parse(argc, argv))
        return Line.ExitCode();
    TBoardSettings Settings;
    if (const std::string Fault = ReadBoardSettings(Line, Settings); !Fault.empty())
        return Line.Fail(Fault);
    if (const std::string Fault = ReadStackOptions(Line); !Fault.empty())
        return Line.Fail(Fault);
    try {
        Application->SetDesktopName(PROGRAM_DESKTOP_NAME);
        const int Written = RunSheetCommand(Line, BoardOptions(), [&Settings](const auto& Take) {
            TMainForm Form(nullptr);
            // No window waits here, so the check may wait for the maker's cards.
            Form.SetSup->WaitCardsForCheck();
            Form.ApplySettings(Settings);
            TSetupSheet Sheet = Form.SetupSheet();
            Take(Sheet);
        });
        if (Written >= 0)
            return TDriverCalls::Finish(Written);
        Application->Initialize();
        Application->SetIcon(PROGRAM_ICON);
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "Settings: %s\n", Error.what());
        return 1;
    }
    // A driver call of the resource check still hanging must not hold up the end.
    return TDriverCalls::Finish(0);
}
