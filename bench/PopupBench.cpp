// PopupBench.cpp: pointer entry to a painted popup, over many fresh processes of the program,
// so that "first" is truly the first popup a user meets and not one built in a warm process.
// Each round also times the floor, a bare toolkit tool window of the popup's size shown the same
// way, in a fresh process of its own right after the program's, so both meet the same desktop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"
#include "Statistics.h"

namespace {

struct TTimes {
    std::vector<double> First, Again;
    int Unfinished{0};
};

// Runs the probe once into Times; false when it failed.
bool Probe(const std::vector<std::string>& Command, TTimes& Times, std::string* Size = nullptr)
{
    const TProbeResult Result = RunProbe(Command);
    for (const TProbeLine& Line : Result.Lines) {
        if (Line.Text.rfind("first ", 0) == 0)
            Times.First.push_back(std::atof(Line.Text.c_str() + 6));
        else if (Line.Text.rfind("again ", 0) == 0)
            Times.Again.push_back(std::atof(Line.Text.c_str() + 6));
        else if (Line.Text.rfind("unfinished", 0) == 0)
            ++Times.Unfinished;
        else if (Size != nullptr && Line.Text.rfind("size ", 0) == 0)
            *Size = Line.Text.substr(5);
    }
    return Result.Exited;
}

void Report(const char* Label, const std::vector<double>& Values)
{
    std::printf("  %-26s median %6.2f ms   p90 %6.2f ms\n", Label, Median(Values), Percentile(Values, 0.9));
}

}  // namespace

int main(int argc, char** argv)
{
    int Processes = 20;
    int First = 1;
    if (argc > 2 && std::string(argv[1]) == "--processes") {
        Processes = std::atoi(argv[2]);
        First = 3;
    }
    if (argc - First != 1 || Processes < 1) {
        std::fprintf(stderr, "usage: popup_bench [--processes N] POPUP_PROBE\n");
        return 2;
    }
    const std::string ProbeProgram = argv[First];
    TTimes Popup, Floor;
    std::vector<double> FirstRatios;
    for (int Run = 0; Run < Processes; ++Run) {
        std::string Size;
        if (!Probe({ProbeProgram}, Popup, &Size) || Size.empty()) {
            std::fprintf(stderr, "popup_bench: the probe failed in run %d\n", Run + 1);
            return 1;
        }
        const std::size_t Space = Size.find(' ');
        if (!Probe({ProbeProgram, "--floor", Size.substr(0, Space), Size.substr(Space + 1)}, Floor)) {
            std::fprintf(stderr, "popup_bench: the floor's probe failed in run %d\n", Run + 1);
            return 1;
        }
        if (!Popup.First.empty() && !Floor.First.empty())
            FirstRatios.push_back(Popup.First.back() / Floor.First.back());
    }
    std::printf("pointer entry to the popup's finished frame, %d fresh processes each\n", Processes);
    Report("first popup", Popup.First);
    Report("first bare tool window", Floor.First);
    std::printf("  first, ratio to the floor  median %6.2f      p90 %6.2f      goal p90 <= 8 ms, median ratio <= 1.5\n",
                Median(FirstRatios), Percentile(FirstRatios, 0.9));
    Report("shown again", Popup.Again);
    Report("bare tool window again", Floor.Again);
    std::printf("  %-26s goal p90 <= 2 ms (%zu entries)\n", "", Popup.Again.size());
    std::printf("  popup frames that were not the finished popup: %d (floor: %d)\n", Popup.Unfinished, Floor.Unfinished);
    return Popup.Unfinished == 0 ? 0 : 1;
}
