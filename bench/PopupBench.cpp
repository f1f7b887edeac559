// PopupBench.cpp: pointer entry to a painted popup, over many fresh processes of the program,
// so that "first" is truly the first popup a user meets and not one built in a warm process.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"
#include "Statistics.h"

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
    std::vector<double> FirstTimes, AgainTimes;
    int Unfinished = 0;
    for (int Run = 0; Run < Processes; ++Run) {
        const TProbeResult Result = RunProbe({argv[First]});
        for (const TProbeLine& Line : Result.Lines) {
            if (Line.Text.rfind("first ", 0) == 0)
                FirstTimes.push_back(std::atof(Line.Text.c_str() + 6));
            else if (Line.Text.rfind("again ", 0) == 0)
                AgainTimes.push_back(std::atof(Line.Text.c_str() + 6));
            else if (Line.Text.rfind("unfinished", 0) == 0)
                ++Unfinished;
        }
        if (!Result.Exited) {
            std::fprintf(stderr, "popup_bench: the probe failed in run %d\n", Run + 1);
            return 1;
        }
    }
    std::printf("pointer entry to the popup's finished frame, %d fresh processes\n", Processes);
    std::printf("  first popup      median %6.2f ms   p90 %6.2f ms   goal p90 <= 8 ms\n", Median(FirstTimes),
                Percentile(FirstTimes, 0.9));
    std::printf("  shown again      median %6.2f ms   p90 %6.2f ms   goal p90 <= 2 ms   (%zu entries)\n",
                Median(AgainTimes), Percentile(AgainTimes, 0.9), AgainTimes.size());
    std::printf("  popup frames that were not the finished popup: %d\n", Unfinished);
    return Unfinished == 0 ? 0 : 1;
}
