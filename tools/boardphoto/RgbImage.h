// RgbImage.h: a finished 8-bit RGB picture, rows top to bottom, three bytes
// a pixel. It is what the canvas resolves to and what the JPEG writer takes.
#pragma once

#include <cstdint>
#include <vector>

namespace boardphoto {

struct TRgbImage {
    int Width{0};
    int Height{0};
    std::vector<std::uint8_t> Pixels;

    const std::uint8_t* Row(int Y) const { return Pixels.data() + static_cast<std::size_t>(Y) * Width * 3; }
};

} // namespace boardphoto
