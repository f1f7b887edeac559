// SheetCommandLine.h: the setup sheet from the command line, written without any window, for a
// remote shell or a build script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/CommandLine.h"

// --sheet FILE, which every board's program takes.
TCommandOption SheetFileOption();

// With --sheet: checks the file's type, starts the toolkit with no window system at all, calls
// Write with the file name and ends the toolkit; returns ExitDone, ExitBadUsage, or
// ExitNotWritten with the reason on standard error. Without --sheet, a board option given is a
// fault (ExitBadUsage); otherwise -1 says to start the program's window as usual. The board's
// own values are checked before this, so that a bad one stops the run before anything is written.
int RunSheetCommand(const TCommandLine& Line, const std::vector<TCommandOption>& BoardOptions,
                    const std::function<void(const std::string& FileName)>& Write);
