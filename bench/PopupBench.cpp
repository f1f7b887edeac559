// PopupBench.cpp: from the pointer entering a circle to its popup painted on screen, the first
// time (the popup is built) and again after it was closed (it is only shown).
#include <benchmark/benchmark.h>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/PopupForm.h"

namespace {

void FirstPopup(benchmark::State& State)
{
    TTestDriver Driver;
    for (auto _ : State) {
        State.PauseTiming();
        auto Form = std::make_unique<TMainForm>(nullptr);
        Form->Show();
        Driver.Pump();
        State.ResumeTiming();
        Form->BaseHighlight->Perform(CM_MOUSEENTER, 0, 0);
        Driver.Pump();
        State.PauseTiming();
        Form.reset();
        Driver.Pump();
        State.ResumeTiming();
    }
}
BENCHMARK(FirstPopup)->Unit(benchmark::kMillisecond);

void PopupShownAgain(benchmark::State& State)
{
    TTestDriver Driver;
    TMainForm Form(nullptr);
    Form.Show();
    Driver.Pump();
    for (auto _ : State) {
        Form.BaseHighlight->Perform(CM_MOUSEENTER, 0, 0);
        Driver.Pump();
        State.PauseTiming();
        Form.BaseHighlight->Popup()->Close();
        Driver.Pump();
        State.ResumeTiming();
    }
}
BENCHMARK(PopupShownAgain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    InitializeTestApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Finalize();
    return 0;
}
