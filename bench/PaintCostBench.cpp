// PaintCostBench.cpp: what painting costs as the work grows: a panel of 10, 100 and 1,000
// jumpers, a picture with 5 and 50 circles. The time per item should stay flat; a path that
// walks all siblings for each one shows as a time per item that grows with the count.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

const int JumpersPerRow = 40;

// A radio panel holding Count default jumpers in rows.
struct TJumperPanel {
    explicit TJumperPanel(int Count)
    {
        Form->SetBounds(0, 0, JumpersPerRow * 34 + 20, (Count / JumpersPerRow + 1) * 18 + 60);
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, JumpersPerRow * 34, (Count / JumpersPerRow + 1) * 18);
        Panel->SetRadioEnabled(true);
        for (int Index = 0; Index < Count; ++Index) {
            auto* Jumper = new TTwoJumper(Form.get());
            Jumper->SetBounds(Index % JumpersPerRow * 34, Index / JumpersPerRow * 18, 34, 18);
            Jumper->SetParent(Panel);
        }
        Form->Show();
    }
    std::unique_ptr<TForm> Form{std::make_unique<TForm>(nullptr)};
    TRadioPanel* Panel{new TRadioPanel(Form.get())};
};

void PaintJumpers(benchmark::State& State)
{
    TTestDriver Driver;
    TJumperPanel Board(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(Driver.Grab(Board.Panel));
    State.SetComplexityN(State.range(0));
}
BENCHMARK(PaintJumpers)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

// A board picture of Count circles, each its own group with its own menu entry.
struct TCircleBoard {
    explicit TCircleBoard(int Count)
    {
        Form->SetBounds(0, 0, 700, 700);
        Menu->Items()->Add(new TMenuItem(Form.get()));
        Form->SetMenu(Menu);
        Board->SetParent(Form.get());
        Board->SetAutoSize(false);
        Board->SetBounds(0, 0, 600, 600);
        Board->SetMenu(Menu);
        TBitmap Photo(600, 600, clGreen);
        Board->Picture()->Assign(&Photo);
        for (int Index = 0; Index < Count; ++Index) {
            auto* Circle = new TBoardHighlight(Form.get());
            Circle->SetTitle("Area " + std::to_string(Index));
            Circle->SetBounds(Index % 10 * 60, Index / 10 * 60, 60, 60);
            Circle->SetParent(Board);
        }
    }
    std::unique_ptr<TForm> Form{std::make_unique<TForm>(nullptr)};
    TMainMenu* Menu{new TMainMenu(Form.get())};
    TBoardImage* Board{new TBoardImage(Form.get())};
};

// The first paint shades every circle's looks and adds every menu entry.
void FirstPaintCircles(benchmark::State& State)
{
    TTestDriver Driver;
    for (auto _ : State) {
        State.PauseTiming();
        auto Board = std::make_unique<TCircleBoard>(int(State.range(0)));
        Board->Form->Show();
        State.ResumeTiming();
        benchmark::DoNotOptimize(Driver.Grab(Board->Board));
        State.PauseTiming();
        Board.reset();
        Driver.Pump();
        State.ResumeTiming();
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(FirstPaintCircles)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity();

void RepaintCircles(benchmark::State& State)
{
    TTestDriver Driver;
    TCircleBoard Board(int(State.range(0)));
    Board.Form->Show();
    Driver.Grab(Board.Board);
    for (auto _ : State)
        benchmark::DoNotOptimize(Driver.Grab(Board.Board));
    State.SetComplexityN(State.range(0));
}
BENCHMARK(RepaintCircles)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond)->Complexity();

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
