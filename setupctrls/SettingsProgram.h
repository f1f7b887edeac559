// SettingsProgram.h: the entry every board's settings program shares. Its main() names the
// program and hands over its options, its settings reader and its main form's class; the entry
// reads the command line, writes a setup sheet without a window or starts the window, and ends
// at once when a driver call is left hanging.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/CommandLine.h"
#include "platform/widgets/Forms.h"
#include "setupctrls/sheet/SheetCommandLine.h"

// What a program is called, and what it does before its first driver call.
struct TSettingsProgram {
    // The name it is installed as, which heads the help and the version: "kt-varne-settings".
    std::string Name;
    // One line for the help: "Settings program of the KT-VARNE board."
    std::string Description;
    std::string Version;
    // The base name of its desktop entry and the class of its windows.
    std::string DesktopName;
    // The embedded resource its windows' icon is read from.
    std::string Icon;
    // What begins a failure told on standard error, before ": " and the reason.
    std::string ErrorPrefix;
    // Runs once the program is named to the desktop, before the sheet or the window asks the
    // driver anything; may be empty.
    std::function<void()> BeforeDriver;
};

// The program's own part of the run, called by RunSettingsProgram.
struct TSettingsProgramParts {
    // The board's own options; the sheet's file comes before them and the stack plan's after.
    std::vector<TCommandOption> BoardOptions;
    // Reads the board's values from the parsed command line; what is wrong with the first bad
    // one, or empty.
    std::function<std::string(const TCommandLine& Line)> ReadSettings;
    // A command of the board's own, run without a window before the sheet's: its exit code, or
    // -1 when the command line does not ask for it. May be empty.
    std::function<int(const TCommandLine& Line)> RunBoardCommand;
    // Makes the sheet of those values for --sheet, without a window.
    TSheetMaker MakeSheet;
    // Creates the main window, once the toolkit has started.
    std::function<void()> CreateMainForm;
};

// The program's whole run, main()'s exit code: ExitDone, ExitNotWritten, ExitBadUsage or
// ExitCollides from the command line and the sheet, 1 after a failure told as "<ErrorPrefix>:
// <reason>", or 0 once the window has closed. When a driver call was left hanging, the process ends at once
// with that code (TDriverCalls::Finish).
int RunSettingsProgram(int ArgumentCount, char** Arguments, const TSettingsProgram& Program,
                       const TSettingsProgramParts& Parts);

// The same for a main form class Form with a supporter SetSup, ApplySettings(Settings) and
// SetupSheet(): the sheet is made by a form of its own, given the values the command line set,
// and the window is the form created into MainForm. BoardCommand, when given, is the board's own
// command (TSettingsProgramParts::RunBoardCommand) given those values.
template <class Form, class Settings>
int RunSettingsProgram(int ArgumentCount, char** Arguments, const TSettingsProgram& Program,
                       std::vector<TCommandOption> BoardOptions,
                       std::string (*ReadSettings)(const TCommandLine& Line, Settings& Values), Form*& MainForm,
                       int (*BoardCommand)(const TCommandLine& Line, const Settings& Values) = nullptr)
{
    Settings Values;
    TSettingsProgramParts Parts{
        std::move(BoardOptions),
        [&Values, ReadSettings](const TCommandLine& Line) { return ReadSettings(Line, Values); },
        [&Values, BoardCommand](const TCommandLine& Line) { return BoardCommand ? BoardCommand(Line, Values) : -1; },
        [&Values](const auto& Take) {
            Form SheetForm(nullptr);
            // No window waits here, so the check and the sheet may wait for the maker's cards.
            SheetForm.SetSup->WaitCardsForCheck();
            SheetForm.ApplySettings(Values);
            TSetupSheet Sheet = SheetForm.SetupSheet();
            Take(Sheet);
        },
        [&MainForm] { Application->CreateForm(MainForm); },
    };
    return RunSettingsProgram(ArgumentCount, Arguments, Program, Parts);
}
