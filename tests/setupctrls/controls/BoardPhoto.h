// BoardPhoto.h: the real board photograph as a picture, read once, for the tests that draw it.
#pragma once

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/graphics/Graphics.h"

inline const TPicture& Photo()
{
    static TPicture Picture;
    if (Picture.Graphic() == nullptr) {
        std::ifstream File(BOARD_PHOTO, std::ios::binary);
        std::vector<std::uint8_t> Data{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
        Picture.LoadFromData(Data);
    }
    return Picture;
}
