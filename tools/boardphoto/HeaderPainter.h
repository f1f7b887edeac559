// HeaderPainter.h: parts made of square pins in plastic, from a two-pin
// option jumper to the bus connectors of the PC/104 stack.
#pragma once

#include "BoardLayout.h"
#include "Canvas.h"

namespace boardphoto {

// A jumper block: one plastic base per pin, a gold pin in each, and when
// Capped a dark shunt over both pins.
void PaintJumperHeader(TCanvas& Canvas, const TPart& Part);

// A bare field of pins on one shared base, such as the upgrade connector.
void PaintPinField(TCanvas& Canvas, const TPart& Part);

// A shrouded ribbon header: a walled box with the pins standing inside.
void PaintBoxHeader(TCanvas& Canvas, const TPart& Part);

// A stack-through bus connector seen from the top: socket openings, each
// showing the gold contact of the pin beneath.
void PaintStackConnector(TCanvas& Canvas, const TPart& Part);

} // namespace boardphoto
