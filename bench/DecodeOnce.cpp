// DecodeOnce.cpp: the board photograph's decode in a fresh process. Cold, the decoder's code,
// tables and the pixels' pages are touched for the first time, as at the program's start; warm,
// the median of repeated decodes after a first. "program" decodes through the picture class,
// "turbojpeg" through the library alone.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "DecodeYardstick.h"
#include "Statistics.h"
#include "platform/graphics/Jpeg.h"

namespace {
bool Decode(bool Program, const std::vector<std::uint8_t>& Data, double& Ms)
{
    const auto Start = std::chrono::steady_clock::now();
    if (Program) {
        TJPEGImage Image;
        Image.LoadFromData(Data);
    } else if (!DecodeWithTurboJpegAlone(Data)) {
        return false;
    }
    Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    const bool Program = argc == 3 && std::strcmp(argv[1], "program") == 0;
    const bool Alone = argc == 3 && std::strcmp(argv[1], "turbojpeg") == 0;
    const bool Warm = argc == 3 && std::strcmp(argv[2], "warm") == 0;
    const bool Cold = argc == 3 && std::strcmp(argv[2], "cold") == 0;
    if ((!Program && !Alone) || (!Warm && !Cold)) {
        std::fprintf(stderr, "usage: decode_once program|turbojpeg cold|warm\n");
        return 2;
    }
    std::ifstream File(BOARD_PHOTO, std::ios::binary);
    const std::vector<std::uint8_t> Data{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    double Ms = 0;
    if (!Decode(Program, Data, Ms))
        return 1;
    if (Warm) {
        std::vector<double> Times;
        for (int Repeat = 0; Repeat < 20 && Decode(Program, Data, Ms); ++Repeat)
            Times.push_back(Ms);
        Ms = Median(Times);
    }
    std::printf("decoded %.3f\n", Ms);
    return 0;
}
