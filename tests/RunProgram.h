// RunProgram.h: running a program of the build or the system, without a shell, for tests that
// read what it prints. The program gets this process's environment and current directory.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Runs a program without a shell and returns what it wrote to its standard output.
inline std::string RunProgram(const std::vector<std::string>& Arguments)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return {};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Child = 0;
    const int Failed = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    std::string Output;
    char Buffer[4096];
    for (ssize_t Count; !Failed && (Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Output.append(Buffer, std::size_t(Count));
    close(Pipe[0]);
    if (!Failed)
        waitpid(Child, nullptr, 0);
    return Output;
}
