// SheetCommandLine.cpp: the run that writes a setup sheet without a window.
#include "setupctrls/SheetCommandLine.h"

#include <cstdio>

#include "platform/widgets/Forms.h"
#include "platform/widgets/PageOutput.h"

// Offers the --sheet option and carries out the run it asks for. RunSheetCommand looks the option
// up by the same name, "sheet", so the two must change together. It settles usage faults first,
// then runs the caller's Write between the toolkit's start and end.
TCommandOption SheetFileOption()
{
    return {"sheet", "FILE",
            "Write the setup sheet for the settings given into FILE (.pdf or .png) and exit, showing no window."};
}

int RunSheetCommand(const TCommandLine& Line, const std::vector<TCommandOption>& BoardOptions,
                    const std::function<void(const std::string& FileName)>& Write)
{
    if (!Line.IsSet("sheet")) {
        for (const TCommandOption& Option : BoardOptions)
            if (Line.IsSet(Option.Name))
                return Line.Fail("--" + Option.Name + " is used with --sheet only");
        return -1;
    }
    const std::string FileName = Line.Value("sheet");
    TPageFileFormat Format = pfPdf;
    // Only the yes or no counts here: Format goes no further, and Write gets the name alone.
    if (!PageFileFormat(FileName, Format))
        return Line.Fail("the sheet is written as a .pdf or .png file, not '" + FileName + "'");
    UseNoWindowSystem();
    Application->Initialize();
    int ExitCode = ExitDone;
    // A page that cannot be written becomes an exit code here, so Finalize still runs.
    try {
        Write(FileName);
    } catch (const EPageWriteError& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        ExitCode = ExitNotWritten;
    }
    Application->Finalize();
    return ExitCode;
}
