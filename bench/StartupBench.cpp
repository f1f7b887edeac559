// StartupBench.cpp: process start to the first finished frame, and peak memory to it, for the
// program and for two floors, in paired runs: each round runs all three back to back in a
// rotating order, so that all see the same moment of a shared machine, and the ratio is taken
// within each round before its median is.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"
#include "Statistics.h"

namespace {

struct TProbeSeries {
    const char* Label;
    std::string Program;
    std::vector<double> Milliseconds;
    std::vector<double> PeakMib;
    int Unfinished{0};
};

bool RunOnce(TProbeSeries& Series)
{
    const TProbeResult Result = RunProbe({Series.Program});
    const TProbeLine* Painted = Result.Find("painted");
    const TProbeLine* Peak = Result.Find("peak-kib ");
    if (!Result.Exited || Painted == nullptr || Peak == nullptr) {
        std::fprintf(stderr, "startup_bench: %s did not report its first frame\n", Series.Program.c_str());
        return false;
    }
    Series.Milliseconds.push_back(Painted->Milliseconds);
    Series.PeakMib.push_back(std::atof(Peak->Text.c_str() + 9) / 1024.0);
    if (Result.Find("finished") == nullptr)
        ++Series.Unfinished;
    return true;
}

// Each round's value of A divided by (or less) its value of B.
std::vector<double> Paired(const std::vector<double>& A, const std::vector<double>& B, bool Ratio)
{
    std::vector<double> Result;
    for (std::size_t I = 0; I < A.size(); ++I)
        Result.push_back(Ratio ? A[I] / B[I] : A[I] - B[I]);
    return Result;
}

void PrintSpread(const char* Label, const std::vector<double>& Values, const char* Format, const char* Goal)
{
    std::printf("  %-28s", Label);
    std::printf(Format, Median(Values));
    std::printf("   (p10 ");
    std::printf(Format, Percentile(Values, 0.1));
    std::printf(", p90 ");
    std::printf(Format, Percentile(Values, 0.9));
    std::printf(")%s\n", Goal);
}

}  // namespace

int main(int argc, char** argv)
{
    int Rounds = 21;
    int First = 1;
    if (argc > 2 && std::string(argv[1]) == "--rounds") {
        Rounds = std::atoi(argv[2]);
        First = 3;
    }
    if (argc - First != 3 || Rounds < 1) {
        std::fprintf(stderr, "usage: startup_bench [--rounds N] PROGRAM_PROBE MENUBAR_FLOOR_PROBE BARE_FLOOR_PROBE\n");
        return 2;
    }
    std::vector<TProbeSeries> Series = {{"program", argv[First], {}, {}, 0},
                                        {"menu-bar window (floor)", argv[First + 1], {}, {}, 0},
                                        {"bare window (old floor)", argv[First + 2], {}, {}, 0}};
    for (int Round = 0; Round < Rounds; ++Round)
        for (std::size_t Step = 0; Step < Series.size(); ++Step)
            if (!RunOnce(Series[(Step + std::size_t(Round)) % Series.size()]))
                return 1;

    const TProbeSeries &Program = Series[0], &Floor = Series[1], &Bare = Series[2];
    std::printf("start-up to the first finished frame, %d paired rounds (medians, with p10 and p90)\n", Rounds);
    for (const TProbeSeries& S : Series)
        PrintSpread(S.Label, S.Milliseconds, "%7.1f ms", "");
    PrintSpread("ratio to menu-bar floor", Paired(Program.Milliseconds, Floor.Milliseconds, true), "%7.2f",
                "   goal <= 1.15");
    PrintSpread("ratio to old bare floor", Paired(Program.Milliseconds, Bare.Milliseconds, true), "%7.2f", "");
    std::printf("peak resident memory at the first frame\n");
    for (const TProbeSeries& S : Series)
        PrintSpread(S.Label, S.PeakMib, "%7.1f MiB", "");
    PrintSpread("program less menu-bar floor", Paired(Program.PeakMib, Floor.PeakMib, false), "%7.1f MiB",
                "   goal <= 5.7 MiB (6 MB)");
    std::printf("first frames that were not the finished window\n");
    bool AllFinished = true;
    for (const TProbeSeries& S : Series) {
        std::printf("  %-28s%7d of %d\n", S.Label, S.Unfinished, Rounds);
        AllFinished = AllFinished && S.Unfinished == 0;
    }
    return AllFinished ? 0 : 1;
}
