// SheetCommandLine.h: the setup sheet from the command line, written without any window, for a
// remote shell or a build script, and the stack plan's options that every board's program takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/CommandLine.h"
#include "setupctrls/sheet/SetupSheet.h"

// The exit code of a sheet written with a collision on it, each told on standard error, so that
// a script can tell a board set where something else already is.
constexpr int ExitCollides = 4;

// --sheet FILE, which every board's program takes.
TCommandOption SheetFileOption();

// --label TEXT, --stack FILE and --replace, with or without --sheet: the board's name in the stack
// plan, a plan to use instead of the user's own, and leave to record over another board's record
// under that name.
std::vector<TCommandOption> StackOptions();
// Makes the plan and the label given the ones in use; what is wrong with the first bad value (a
// label another board has, without --replace, among them), or empty.
std::string ReadStackOptions(const TCommandLine& Line);

// Hands the sheet of the board's settings to Take while the window it describes still lives.
using TSheetMaker = std::function<void(const std::function<void(TSetupSheet& Sheet)>& Take)>;

// With --sheet: checks the file's type, starts the toolkit with no window system at all, has
// MakeSheet make the sheet, writes it, records the board in the stack plan and ends the toolkit;
// returns ExitDone, ExitBadUsage, or ExitNotWritten with the reason on standard error, also when
// the sheet was written but the board could not be recorded; else ExitCollides when a verdict
// of the sheet collides, each such verdict told on standard error in a line. A board whose addresses are not
// known is recorded nowhere, which is said only when --stack or --label asked for the plan.
// Without --sheet, a board option given is a fault (ExitBadUsage); otherwise -1 says to start the
// program's window as usual. The board's own values are checked before this, so that a bad one
// stops the run before anything is written.
int RunSheetCommand(const TCommandLine& Line, const std::vector<TCommandOption>& BoardOptions,
                    const TSheetMaker& MakeSheet);
