// SettingsProgram.cpp: the shared entry: the command line, then the sheet without a window or
// the window, in that order, and the program's end.
#include "setupctrls/SettingsProgram.h"

#include <cstdio>
#include <exception>

#include "driver/DriverCalls.h"

int RunSettingsProgram(int ArgumentCount, char** Arguments, const TSettingsProgram& Program,
                       const TSettingsProgramParts& Parts)
{
    std::vector<TCommandOption> Options = Parts.BoardOptions;
    Options.insert(Options.begin(), SheetFileOption());
    for (const TCommandOption& Option : StackOptions())
        Options.push_back(Option);
    TCommandLine Line(Program.Name, Program.Version, Program.Description, Options);
    if (!Line.Parse(ArgumentCount, Arguments))
        return Line.ExitCode();
    // The board's own values are checked first, so that a bad one stops the run before anything
    // is written.
    if (const std::string Fault = Parts.ReadSettings(Line); !Fault.empty())
        return Line.Fail(Fault);
    if (const std::string Fault = ReadStackOptions(Line); !Fault.empty())
        return Line.Fail(Fault);
    try {
        Application->SetDesktopName(Program.DesktopName);
        if (Program.BeforeDriver)
            Program.BeforeDriver();
        if (Parts.RunBoardCommand)
            if (const int Code = Parts.RunBoardCommand(Line); Code >= 0)
                return TDriverCalls::Finish(Code);
        const int Written = RunSheetCommand(Line, Parts.BoardOptions, Parts.MakeSheet);
        if (Written >= 0)
            return TDriverCalls::Finish(Written);
        Application->Initialize();
        Application->SetIcon(Program.Icon);
        Parts.CreateMainForm();
        Application->Run();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s: %s\n", Program.ErrorPrefix.c_str(), Error.what());
        return 1;
    }
    // The window has closed; a driver call still hanging must not hold up the end.
    return TDriverCalls::Finish(0);
}
