// BoardPainter.h: turns the board layout into the finished photograph:
// textured solder mask, copper, silkscreen, parts with their shadows, and the
// uneven light and grain of a real camera.
#pragma once

#include "BoardLayout.h"
#include "RgbImage.h"

namespace boardphoto {

TRgbImage PaintBoard(const TBoardLayout& Layout);

} // namespace boardphoto
