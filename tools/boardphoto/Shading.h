// Shading.h: the materials of the board and the lighting shared by every part.
// The light comes from the upper left, so top and left faces are brighter,
// bottom and right faces darker, and shadows fall to the lower right.
#pragma once

#include "Canvas.h"

namespace boardphoto {

namespace material {
inline const TColorF SolderMask = Rgb(22, 96, 48);
inline const TColorF MaskOverCopper = Rgb(52, 138, 60);
inline const TColorF Silkscreen = Rgb(236, 238, 228);
inline const TColorF Tin = Rgb(196, 198, 196);
inline const TColorF Gold = Rgb(214, 176, 84);
inline const TColorF BlackPlastic = Rgb(34, 34, 37);
inline const TColorF EpoxyBlack = Rgb(40, 40, 43);
inline const TColorF RelayBlue = Rgb(30, 74, 162);
inline const TColorF ShuntBlue = Rgb(30, 34, 62);
inline const TColorF Hole = Rgb(22, 22, 24);
inline const TColorF Marking = Rgb(190, 192, 192);
} // namespace material

// Which edge of a box a point is nearest to, as an outward normal: the
// basis for bevel lighting.
struct TFaceNormal {
    float X{0};
    float Y{0};
};

TFaceNormal NearestFaceNormal(const TRectF& Box, float X, float Y);

// Brightness of a face turned towards Normal: above 1 for faces the light
// falls on, below 1 for faces turned away.
float FaceLight(TFaceNormal Normal);

// A moulded plastic block seen from above: a gently graded top face, a bevel
// of width Bevel lit by the face it belongs to, and a soft sheen towards the
// light. Gloss 0 is matt, 1 is shiny.
void PaintBlock(TCanvas& Canvas, const TRectF& Box, float Radius, TColorF Color, float Bevel, float Gloss);

// A square header pin seen end on: a pyramid tip with four lit faces.
void PaintPinTip(TCanvas& Canvas, TPointF Center, float Size, TColorF Color);

// A tinned lead or pad: metal with a bright streak along its length.
void PaintMetal(TCanvas& Canvas, const TRectF& Box, TColorF Color, bool Vertical);

} // namespace boardphoto
