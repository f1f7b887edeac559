// HighlightPreview.h: a developer's check picture. It shows the photograph as
// the settings program shows it, squeezed into 400 x 400, with each highlight
// ellipse outlined and, inside it, the ellipse that the jumpers should not
// leave, so a moved part is seen at a glance.
#pragma once

#include "BoardLayout.h"
#include "RgbImage.h"

namespace boardphoto {

// The fraction of a highlight ellipse the jumpers of its area stay within.
constexpr float JumperZone = 0.72f;

TRgbImage HighlightPreview(const TRgbImage& Photo, const TBoardLayout& Layout);

} // namespace boardphoto
