// IconWriters.h: the two renderings of an icon design: scalable SVG text and a PNG file of a
// given pixel size.
#pragma once

#include <string>

#include "IconDesign.h"

namespace appicon {

std::string SvgText(const TIconDesign& Design);
// Throws std::runtime_error when the file cannot be written.
void WritePng(const TIconDesign& Design, int Size, const std::string& Path);

}  // namespace appicon
