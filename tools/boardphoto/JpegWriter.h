// JpegWriter.h: encodes a picture as JPEG in memory through the libjpeg API,
// which (unlike TurboJPEG) lets us set the JFIF version and pixel density.
#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <vector>

namespace boardphoto {

enum class EJpegScan {
    jsBaseline,    // one sequential scan: what quick previews use
    jsProgressive, // coarse-to-fine scans: the format of the board photograph
};

struct TJpegOptions {
    int Quality{90};
    EJpegScan Scan{EJpegScan::jsProgressive};
};

// Returns the complete file: JFIF 1.01, 72 x 72 dots per inch, YCbCr.
// Throws std::runtime_error with libjpeg's message when encoding fails.
std::vector<std::uint8_t> EncodeJpeg(const TRgbImage& Image, const TJpegOptions& Options);

} // namespace boardphoto
