// SheetCommandLine.cpp: the run that writes a setup sheet without a window, and the stack
// plan's options.
#include "setupctrls/sheet/SheetCommandLine.h"

#include <cstdio>

#include "platform/widgets/Forms.h"
#include "platform/widgets/PageOutput.h"
#include "setupctrls/sheet/PlanRecording.h"
#include "setupctrls/plan/StackPlan.h"

// Offers the command line options for the sheet and the stack plan, and carries them out.
// ReadStackOptions puts the plan's path, the label and the leave to replace into settings shared
// with the plan's code, so it has to run before RunSheetCommand, whose recording looks the path up
// again. RunSheetCommand then either answers that a window should open or takes one sheet through
// writing, collision report and recording, each later step able to overwrite the exit code of an
// earlier one.
TCommandOption SheetFileOption()
{
    return {"sheet", "FILE",
            "Write the setup sheet for the settings given into FILE (.pdf or .png) and exit, showing no window."};
}

std::vector<TCommandOption> StackOptions()
{
    return {
        {"label", "TEXT",
         "Name this board TEXT in the stack plan (up to " + std::to_string(StackLabelLimit) +
             " characters); the card name and 1 unless given."},
        {"stack", "FILE", "Use the stack plan in FILE instead of your own."},
        {"replace", "", "Record this board over the record another board has under the same label."},
    };
}

std::string ReadStackOptions(const TCommandLine& Line)
{
    if (Line.IsSet("stack")) {
        if (Line.Value("stack").empty())
            return "--stack: give the file of the stack plan";
        // Set before the label is looked at: the check below peeks at the plan in use, and would
        // otherwise search the wrong one for the label.
        SetStackPlanPath(Line.Value("stack"));
    }
    if (Line.IsSet("label")) {
        std::string Label;
        if (std::string Fault = ReadLabel(Line.Value("label"), Label); !Fault.empty())
            return "--label: " + Fault;
        // A run is a session of its own, so every record under the label is another board's.
        const TStackPlan Plan = PeekStackPlan(StackPlanPath());
        if (const TStackBoard* Other = OtherBoardUnder(Plan.Boards, Label, ""); Other != nullptr && !Line.IsSet("replace"))
            return "--label: " + TakenLabelText(*Other) + "; give another label, or --replace to record this board "
                   "over it";
        // A refused label returns before this, though a path from --stack is in use by then.
        SetBoardLabel(Label);
    }
    SetReplacingOtherBoard(Line.IsSet("replace"));
    return {};
}

int RunSheetCommand(const TCommandLine& Line, const std::vector<TCommandOption>& BoardOptions,
                    const TSheetMaker& MakeSheet)
{
    if (!Line.IsSet("sheet")) {
        for (const TCommandOption& Option : BoardOptions)
            if (Line.IsSet(Option.Name))
                return Line.Fail("--" + Option.Name + " is used with --sheet only");
        return -1;
    }
    const std::string FileName = Line.Value("sheet");
    TPageFileFormat Format = pfPdf;
    // Checked before the toolkit starts, so this return owes no Finalize.
    if (!PageFileFormat(FileName, Format))
        return Line.Fail("the sheet is written as a .pdf or .png file, not '" + FileName + "'");
    const bool PlanAsked = Line.IsSet("stack") || Line.IsSet("label");
    UseNoWindowSystem();
    Application->Initialize();
    int ExitCode = ExitDone;
    try {
        MakeSheet([&](TSetupSheet& Sheet) {
            // Made before the sheet is written, because its constructor puts the plan's boards on
            // the sheet.
            const TPlanRecording Recording(Sheet);
            WriteSheetFile(FileName, Sheet);
            for (const std::string& Collision : SheetCollisions(Sheet)) {
                std::fprintf(stderr, "%s\n", Collision.c_str());
                // A collision stops nothing: the loop tells the rest, and the board is still
                // recorded.
                ExitCode = ExitCollides;
            }
            // Leaves only the lambda, so a collision's code 4 stands and Finalize still runs.
            if (!Sheet.WhyNoPlanEntry.empty() && !PlanAsked)
                return;
            const TPlanChange Change = Recording.Record();
            if (Change.Done && !Change.Said.empty())
                std::fprintf(stderr, "%s\n", Change.Said.c_str());
            if (!Change.Done) {
                std::fprintf(stderr, "%s\n%s\n",
                             "The setup sheet is written, but the board is not recorded in the stack plan.",
                             Change.Said.c_str());
                // Outranks a collision: a sheet with both gives ExitNotWritten, not 4.
                ExitCode = ExitNotWritten;
            }
        });
    } catch (const EPageWriteError& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        ExitCode = ExitNotWritten;
    }
    Application->Finalize();
    return ExitCode;
}
