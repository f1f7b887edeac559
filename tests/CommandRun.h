// CommandRun.h: running a program of the build or the system without a shell, with variables
// removed from its environment, for tests that judge its exit code and what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

struct TCommandResult {
    int ExitCode{-1};
    std::string Output;
    std::string Errors;
};

namespace CommandRunDetail {

inline std::string ReadAll(int Descriptor)
{
    std::string Text;
    char Buffer[4096];
    for (ssize_t Count; (Count = read(Descriptor, Buffer, sizeof Buffer)) > 0;)
        Text.append(Buffer, std::size_t(Count));
    close(Descriptor);
    return Text;
}

}  // namespace CommandRunDetail

// Runs Arguments[0] with the rest as its arguments and this process's environment less the
// variables named in Unset, plus the "NAME=value" entries of Set. Standard error goes to a file
// while standard output is read, so neither can fill its pipe and stall the program.
inline TCommandResult RunCommand(const std::vector<std::string>& Arguments, const std::vector<std::string>& Unset = {},
                                 const std::vector<std::string>& Set = {})
{
    TCommandResult Result;
    std::vector<std::string> Variables = Set;
    for (char** Entry = environ; *Entry != nullptr; ++Entry) {
        bool Dropped = false;
        for (const std::string& Name : Unset)
            Dropped |= std::strncmp(*Entry, (Name + "=").c_str(), Name.size() + 1) == 0;
        if (!Dropped)
            Variables.emplace_back(*Entry);
    }
    std::vector<char*> Environment;
    for (std::string& Variable : Variables)
        Environment.push_back(Variable.data());
    Environment.push_back(nullptr);
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);

    char ErrorsName[] = "/tmp/command-errors-XXXXXX";
    const int ErrorsFile = mkstemp(ErrorsName);
    int Pipe[2];
    if (ErrorsFile < 0 || pipe(Pipe) != 0)
        return Result;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, ErrorsFile, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    pid_t Child = 0;
    const int Failed = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), Environment.data());
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    Result.Output = CommandRunDetail::ReadAll(Pipe[0]);
    int Status = 0;
    if (!Failed && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status))
        Result.ExitCode = WEXITSTATUS(Status);
    lseek(ErrorsFile, 0, SEEK_SET);
    Result.Errors = CommandRunDetail::ReadAll(ErrorsFile);
    unlink(ErrorsName);
    return Result;
}
