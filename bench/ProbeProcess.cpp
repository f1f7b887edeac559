// ProbeProcess.cpp: fork, exec, and read the probe's output line by line as it comes.
#include "ProbeProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// The pointer aims into Lines, so it holds only while the result lives and Lines is unchanged.
const TProbeLine* TProbeResult::Find(const std::string& Prefix) const
{
    for (const TProbeLine& Line : Lines)
        if (Line.Text.rfind(Prefix, 0) == 0)
            return &Line;
    return nullptr;
}

TProbeResult RunProbe(const std::vector<std::string>& Command)
{
    TProbeResult Result;
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return Result;
    std::vector<char*> Arguments;
    for (const std::string& Word : Command)
        Arguments.push_back(const_cast<char*>(Word.c_str()));
    Arguments.push_back(nullptr);
    const auto Start = std::chrono::steady_clock::now();
    pid_t Child = fork();
    if (Child == 0) {
        dup2(Pipe[1], STDOUT_FILENO);
        close(Pipe[0]);
        close(Pipe[1]);
        execv(Arguments[0], Arguments.data());
        // Reached only when execv fails: 127 leaves Exited false, and _exit skips flushing stdio
        // buffers copied from the parent.
        _exit(127);
    }
    // While the parent kept this write end open, read would never see the end of the output.
    close(Pipe[1]);
    std::string Pending;
    char Buffer[256];
    for (ssize_t Count; (Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) {
        const double Now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
        Pending.append(Buffer, std::size_t(Count));
        // A read may end mid-line: "ab\ncd" stores "ab" and keeps "cd" for the next read. Lines
        // completed by one read share its time.
        for (std::size_t End; (End = Pending.find('\n')) != std::string::npos; Pending.erase(0, End + 1))
            Result.Lines.push_back({Pending.substr(0, End), Now});
    }
    close(Pipe[0]);
    int Status = 0;
    // Comes after the reading, since a child blocked on a full pipe would never exit.
    waitpid(Child, &Status, 0);
    Result.Exited = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    return Result;
}
