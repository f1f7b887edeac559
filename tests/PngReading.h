// PngReading.h: what a PNG file says of itself in its chunks, read from the bytes as a printing
// program reads them: the picture's size, and its density from the pHYs chunk.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

struct TPngFacts {
    std::uint32_t Width{0};
    std::uint32_t Height{0};
    // From pHYs; zero when the file has none.
    std::uint32_t PixelsPerUnitX{0};
    std::uint32_t PixelsPerUnitY{0};
    // 1: the metre; 0: no unit, only an aspect ratio.
    int Unit{-1};
};

inline TPngFacts ReadPngFacts(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    const auto Word = [&Bytes](std::size_t At) {
        std::uint32_t Value = 0;
        for (std::size_t Index = 0; Index < 4; ++Index)
            Value = Value << 8 | std::uint8_t(Bytes[At + Index]);
        return Value;
    };
    TPngFacts Facts;
    // The signature, then chunks: length, type, data, CRC.
    for (std::size_t At = 8; At + 8 <= Bytes.size();) {
        const std::uint32_t Length = Word(At);
        const std::string Type = Bytes.substr(At + 4, 4);
        const std::size_t Data = At + 8;
        if (Data + Length + 4 > Bytes.size())
            break;
        if (Type == "IHDR" && Length >= 8) {
            Facts.Width = Word(Data);
            Facts.Height = Word(Data + 4);
        } else if (Type == "pHYs" && Length == 9) {
            Facts.PixelsPerUnitX = Word(Data);
            Facts.PixelsPerUnitY = Word(Data + 4);
            Facts.Unit = std::uint8_t(Bytes[Data + 8]);
        }
        At = Data + Length + 4;
    }
    return Facts;
}

// Dots per inch from a density per metre, as printing programs round it.
inline double PerInch(std::uint32_t PerMetre)
{
    return PerMetre * 0.0254;
}
