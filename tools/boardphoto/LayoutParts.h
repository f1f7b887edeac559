// LayoutParts.h: the building blocks every board layout of the maker is made of:
// designators and silkscreen labels, two-pin jumpers, the four mounting holes
// and the PC/104 bus connectors with their buffers, which sit alike on each board.
#pragma once

#include "BoardLayout.h"

#include <string>

namespace boardphoto {

// Two-pin option jumpers: pin pitch along the pair, and the pitch between
// neighbouring jumpers. Smaller than real 2.54 mm so a whole row of them fits
// inside the highlight ellipse the program draws.
constexpr float PairPitch = 9.5f;
constexpr float JumperPitch = 11.0f;

// Designators such as K12: a prefix naming the kind of part and its number.
std::string Numbered(const char* Prefix, int Number);

void AddLabel(TBoardLayout& Layout, std::string Text, TPointF Center, float Dot = 1,
              ETextDirection Direction = ETextDirection::tdRight);
void AddPart(TBoardLayout& Layout, TPart Part, const std::string& Designator, TPointF LabelCenter,
             ETextDirection Direction = ETextDirection::tdRight);

void AddMountingHoles(TBoardLayout& Layout);
void AddBusConnectors(TBoardLayout& Layout);

} // namespace boardphoto
