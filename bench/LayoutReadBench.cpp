// LayoutReadBench.cpp: reading a stored layout of 5,000 and 40,000 components, and freeing
// them again. Each new name is checked against every name read before it, so a lookup that
// scans the components shows as a time per component that grows with the count.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Layout.h"

namespace {

// A root of Count plain components, each with a name and one stored value.
std::string LayoutOf(int Count)
{
    std::string Text = "object Root: TComponent\n";
    for (int Index = 0; Index < Count; ++Index)
        Text += "  object Component" + std::to_string(Index) + ": TComponent\n    Tag = " + std::to_string(Index) +
                "\n  end\n";
    return Text + "end\n";
}

void ReadLayoutOfComponents(benchmark::State& State)
{
    RegisterComponentClass<TComponent>();
    const std::string Text = LayoutOf(int(State.range(0)));
    for (auto _ : State) {
        TComponent Root(nullptr);
        ReadLayout(&Root, Text, "bench.layout");
        benchmark::DoNotOptimize(Root.ComponentCount());
    }
    State.SetComplexityN(State.range(0));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(ReadLayoutOfComponents)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
