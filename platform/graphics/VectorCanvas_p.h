// VectorCanvas_p.h: how a page writer hands its painter to a vector canvas.
#pragma once

#include <QPainter>

#include "platform/graphics/VectorCanvas.h"

// The painter of the page's device, already scaled so that one unit is a 96th of an inch. The
// writer that made it keeps the device alive while the canvas draws.
struct TVectorCanvas::TPainter {
    QPainter& Painter;
};
