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

// Exit codes of a command-line run: done, or stopped by a bad option or value.
constexpr int ExitDone = 0;
constexpr int ExitBadUsage = 2;

class TCommandLine {
public:
    // Program is the name the program is installed as; it heads the help and the version.
    TCommandLine(std::string Program, std::string Version, std::string Description,
                 std::vector<TCommandOption> Options);
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Reads the arguments. False when the program is to end now with ExitCode(): after printing
    // the help or the version (ExitDone), or a fault on standard error (ExitBadUsage).
    bool Parse(int ArgumentCount, char** Arguments);
    int ExitCode() const { return FExitCode; }
    bool IsSet(const std::string& Name) const;
    // The option's last value.
    std::string Value(const std::string& Name) const;

    // Prints "<program>: <Message>" and a pointer to --help on standard error; the exit code
    // for it.
    int Fail(const std::string& Message) const;

private:
    struct TQt;
    std::unique_ptr<TQt> FQt;
    std::string FProgram;
    int FExitCode{ExitDone};
};

// For a run that shows no window: the toolkit then starts without any window system, so it
// works where no display is set. Call before the application is initialised.
void UseNoWindowSystem();
