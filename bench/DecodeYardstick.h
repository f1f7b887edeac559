// DecodeYardstick.h: the photograph decoded by the JPEG library alone, to the same 32-bit
// pixel layout the program uses, with nothing around it: what the program's decode is held to.
#pragma once

#include <cstdint>
#include <memory>
#include <turbojpeg.h>
#include <vector>

inline bool DecodeWithTurboJpegAlone(const std::vector<std::uint8_t>& Data)
{
    tjhandle Handle = tjInitDecompress();
    int Width = 0, Height = 0, Subsampling = 0, Colorspace = 0;
    bool Done = tjDecompressHeader3(Handle, Data.data(), (unsigned long)Data.size(), &Width, &Height, &Subsampling,
                                    &Colorspace) == 0;
    if (Done) {
        std::unique_ptr<unsigned char[]> Pixels(new unsigned char[std::size_t(Width) * std::size_t(Height) * 4]);
        Done = tjDecompress2(Handle, Data.data(), (unsigned long)Data.size(), Pixels.get(), Width, Width * 4, Height,
                             TJPF_BGRX, 0) == 0;
    }
    tjDestroy(Handle);
    return Done;
}
