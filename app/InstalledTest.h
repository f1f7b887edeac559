// InstalledTest.h: --test-installed, the installation test from the command line, for a script
// run on the target: the presence step at the address the jumpers were set to, one line per
// step on standard output, and an exit code per outcome. Nothing is written to the board.
#pragma once

#include "app/BoardSettings.h"
#include "app/PresenceStep.h"
#include "platform/widgets/CommandLine.h"

// The exit codes beyond the command line's own (0 is the board answering).
constexpr int ExitNothingAnswers = 3;
constexpr int ExitAnotherDevice = 4;
constexpr int ExitNoDriver = 5;
constexpr int ExitDriverSilent = 6;
constexpr int ExitCopyDiffers = 7;
constexpr int ExitUnsteady = 8;

int InstalledTestExitCode(TPresenceOutcome Outcome);

// With --test-installed: checks that --address names the address to test and that nothing
// asks for a sheet, runs the test and returns its exit code; ExitBadUsage with the fault on
// standard error. Without it, -1: the run goes on as usual.
int RunInstalledTest(const TCommandLine& Line, const TBoardSettings& Settings);
