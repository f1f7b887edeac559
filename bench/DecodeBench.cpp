// DecodeBench.cpp: decoding the board photograph, through the program's picture class and
// through the JPEG library alone, warm (repeated in one process) and drawing it stretched.
// Paired against the library alone, cold and warm in fresh processes: paired_decode_bench.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "DecodeYardstick.h"
#include "platform/graphics/Jpeg.h"

namespace {

std::vector<std::uint8_t> Photo()
{
    std::ifstream File(BOARD_PHOTO, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void DecodePhotograph(benchmark::State& State)
{
    const std::vector<std::uint8_t> Data = Photo();
    for (auto _ : State) {
        TJPEGImage Image;
        Image.LoadFromData(Data);
        benchmark::DoNotOptimize(Image.Bitmap());
    }
}
BENCHMARK(DecodePhotograph)->Unit(benchmark::kMillisecond);

void DecodeWithLibraryAlone(benchmark::State& State)
{
    const std::vector<std::uint8_t> Data = Photo();
    for (auto _ : State)
        benchmark::DoNotOptimize(DecodeWithTurboJpegAlone(Data));
}
BENCHMARK(DecodeWithLibraryAlone)->Unit(benchmark::kMillisecond);

// A repaint after the first: the stretched rendition is kept, so this is one block copy.
void RepaintStretchedPhotograph(benchmark::State& State)
{
    TJPEGImage Image;
    Image.LoadFromData(Photo());
    TBitmap Target(400, 400);
    Target.Canvas()->StretchDraw({0, 0, 400, 400}, &Image);
    for (auto _ : State) {
        Target.Canvas()->StretchDraw({0, 0, 400, 400}, &Image);
        benchmark::DoNotOptimize(Target.Bits());
    }
}
BENCHMARK(RepaintStretchedPhotograph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
