// JpegFuzz.cpp: any bytes as a JPEG photograph: loaded, then drawn at its own size and
// stretched both larger and smaller, as the board picture draws it. A refused stream is fine.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TJPEGImage Image;
    try {
        Image.LoadFromData(std::span<const std::uint8_t>(Data, Size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    const int Width = Image.Width();
    const int Height = Image.Height();
    TBitmap Target(Width + 7, Height + 5, clWhite);
    Target.Canvas()->Draw(3, 2, &Image);
    Target.Canvas()->StretchDraw({0, 0, Width + 7, Height + 5}, &Image);
    Target.Canvas()->StretchDraw({1, 1, 1 + (Width + 1) / 2, 1 + (Height + 2) / 3}, &Image);
    return 0;
}
