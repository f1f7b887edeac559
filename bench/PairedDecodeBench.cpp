// PairedDecodeBench.cpp: the photograph's decode, the program's against the JPEG library alone,
// cold and warm, each in a fresh process, in paired rounds with alternating order.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"
#include "Statistics.h"

namespace {
// The same index in both vectors is the same round: a round adds one time to each, or the run
// ends.
struct TPairs {
    std::vector<double> Program, Alone;
};

// Runs one fresh process and appends its time to Times; on failure Times stays as it was.
bool DecodeOnce(const std::string& Probe, const char* Way, const char* Temperature, std::vector<double>& Times)
{
    const TProbeResult Result = RunProbe({Probe, Way, Temperature});
    const TProbeLine* Line = Result.Find("decoded ");
    if (!Result.Exited || Line == nullptr)
        return false;
    // Skips the eight characters of "decoded ", so "decoded 12.345" yields 12.345.
    Times.push_back(std::atof(Line->Text.c_str() + 8));
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: paired_decode_bench DECODE_ONCE\n");
        return 2;
    }
    const int Rounds = 21;
    std::printf("decode of the photograph, program against libjpeg-turbo alone, %d paired rounds (medians)\n",
                Rounds);
    for (const char* Temperature : {"cold", "warm"}) {
        TPairs Pairs;
        for (int Round = 0; Round < Rounds; ++Round) {
            // Even rounds start with the program, so of 21 rounds it goes first in 11 and second
            // in 10; neither side always gets the place after the other.
            const bool ProgramFirst = Round % 2 == 0;
            const char* FirstWay = ProgramFirst ? "program" : "turbojpeg";
            const char* SecondWay = ProgramFirst ? "turbojpeg" : "program";
            // The vector is chosen by the same flag as the way, so a time lands on its own side
            // whichever ran first.
            if (!DecodeOnce(argv[1], FirstWay, Temperature, ProgramFirst ? Pairs.Program : Pairs.Alone) ||
                !DecodeOnce(argv[1], SecondWay, Temperature, ProgramFirst ? Pairs.Alone : Pairs.Program)) {
                std::fprintf(stderr, "paired_decode_bench: decode_once failed\n");
                return 1;
            }
        }
        // Dividing within a round, as 12 ms by 10 ms gives 1.2, lets a slowdown that hits both
        // neighbouring runs largely cancel out; the median of these can differ from the ratio of
        // the two medians.
        std::vector<double> Ratios;
        for (std::size_t Round = 0; Round < Pairs.Program.size(); ++Round)
            Ratios.push_back(Pairs.Program[Round] / Pairs.Alone[Round]);
        // The goal is only printed: a ratio above it leaves the exit status at 0.
        std::printf("  %s: program %6.2f ms, libjpeg-turbo %6.2f ms, ratio %5.2f (p10 %.2f, p90 %.2f)   goal <= 1.1\n",
                    Temperature, Median(Pairs.Program), Median(Pairs.Alone), Median(Ratios), Percentile(Ratios, 0.1),
                    Percentile(Ratios, 0.9));
    }
    return 0;
}
