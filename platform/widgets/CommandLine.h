// CommandLine.h: a program's command line through the toolkit's parser, with --help and
// --version as desktop programs give them.
#pragma once

#include <memory>
#include <string>
#include <vector>

// An option that takes a value: --Name ValueName.
struct TCommandOption {
    std::string Name;
    std::string ValueName;
    std::string Description;
};

// Exit codes of a command-line run: done; the output (the help, the version, a file) could not be
// written; or stopped by a bad option or value.
constexpr int ExitDone = 0;
constexpr int ExitNotWritten = 1;
constexpr int ExitBadUsage = 2;

class TCommandLine {
public:
    // Program is the name the program is installed as; it heads the help and the version.
    TCommandLine(std::string Program, std::string Version, std::string Description,
                 std::vector<TCommandOption> Options);
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Reads the arguments, each value kept byte for byte. False when the program is to end now
    // with ExitCode(): after the help or the version (ExitDone, or ExitNotWritten when they could
    // not be written), or after a fault told on standard error (ExitBadUsage), an option given
    // twice among them.
    bool Parse(int ArgumentCount, char** Arguments);
    int ExitCode() const { return FExitCode; }
    bool IsSet(const std::string& Name) const;
    // The option's value, bytes as they were given.
    std::string Value(const std::string& Name) const;

    // Prints "<program>: <Message>" and a pointer to --help on standard error; the exit code
    // for it.
    int Fail(const std::string& Message) const;

private:
    // Writes Text on standard output; the exit code, with the reason on standard error.
    int Print(const std::string& Text, const char* What) const;

    struct TQt;
    std::unique_ptr<TQt> FQt;
    std::string FProgram;
    std::vector<TCommandOption> FOptions;
    int FExitCode{ExitDone};
};

// For a run that shows no window: the toolkit then starts without any window system, so it
// works where no display is set, and says nothing on standard error for want of a runtime
// folder. Call before the application is initialised.
void UseNoWindowSystem();
