// PhotoFormat.h: how the board photograph is stored. The quality is chosen so
// the file comes out at about 100 KB, the size the settings program was
// designed around; the test holds the file to that.
#pragma once

#include "JpegWriter.h"

namespace boardphoto {

constexpr TJpegOptions PhotoJpeg{.Quality = 85, .Scan = EJpegScan::jsProgressive};
constexpr TJpegOptions PreviewJpeg{.Quality = 92, .Scan = EJpegScan::jsBaseline};

} // namespace boardphoto
