// StackPlanReadBench.cpp: reading a stack plan of 10, 100 and 1,000 boards from its file, as
// every sheet, every showing of the stack plan window and every resource check does. The goal:
// 1,000 boards within 50 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/plan/StackPlanText.h"

namespace {

void ReadPlanOfBoards(benchmark::State& State)
{
    char Name[] = "/tmp/stack-plan-bench-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    const std::string Path = Folder + "/stack-plan";
    std::vector<TStackBoard> Boards;
    for (int Index = 0; Index < State.range(0); ++Index)
        Boards.push_back({"KT-VARNE Settings", "KT-VARNE board " + std::to_string(Index + 1),
                          0x100u + 4u * std::uint32_t(Index % 192), 0x103u + 4u * std::uint32_t(Index % 192),
                          Index % 16 == 0 ? 0 : Index % 16, "2026-12-18 10:04"});
    std::ofstream(Path, std::ios::binary) << PlanText(Boards);
    for (auto _ : State) {
        const TStackPlan Plan = ReadStackPlan(Path);
        if (Plan.Boards.size() != Boards.size())
            State.SkipWithError("the plan did not read whole");
        benchmark::DoNotOptimize(Plan.Boards.data());
    }
    State.SetComplexityN(State.range(0));
    State.SetItemsProcessed(State.iterations() * State.range(0));
    std::filesystem::remove_all(Folder);
}
BENCHMARK(ReadPlanOfBoards)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
