// StartupBench.cpp: times process start to first painted window for the program and for a
// bare window, alternating runs so both see the same machine, and reports medians and ratio.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Milliseconds from fork to the child's "painted" line, or -1 if it never came.
double TimeToFirstPaint(const char* Program)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return -1;
    auto Start = std::chrono::steady_clock::now();
    pid_t Child = fork();
    if (Child == 0) {
        dup2(Pipe[1], STDOUT_FILENO);
        close(Pipe[0]);
        execl(Program, Program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(Pipe[1]);
    std::string Output;
    char Buffer[64];
    double Elapsed = -1;
    for (ssize_t Count; (Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) {
        Output.append(Buffer, std::size_t(Count));
        if (Elapsed < 0 && Output.find("painted") != std::string::npos)
            Elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    }
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    return Elapsed;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_bench SETTINGS_PROBE BARE_PROBE\n");
        return 2;
    }
    const int Runs = 7;
    std::vector<double> Settings, Bare;
    for (int Run = 0; Run < Runs; ++Run) {
        double S = TimeToFirstPaint(argv[1]);
        double B = TimeToFirstPaint(argv[2]);
        if (S < 0 || B < 0) {
            std::fprintf(stderr, "startup_bench: a probe did not report its first paint\n");
            return 1;
        }
        Settings.push_back(S);
        Bare.push_back(B);
    }
    double MedianSettings = Median(Settings), MedianBare = Median(Bare);
    std::printf("start-up to first painted window (median of %d runs)\n", Runs);
    std::printf("  program      %8.1f ms\n", MedianSettings);
    std::printf("  bare window  %8.1f ms\n", MedianBare);
    std::printf("  ratio        %8.2f\n", MedianSettings / MedianBare);
    return 0;
}
