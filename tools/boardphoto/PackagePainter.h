// PackagePainter.h: components in moulded or metal packages: relays, chips,
// capacitors, chip resistors, the power LED and the plated mounting holes.
#pragma once

#include "BoardLayout.h"
#include "Canvas.h"

namespace boardphoto {

void PaintRelay(TCanvas& Canvas, const TPart& Part);

// Gull-wing chips and optocouplers. Leads run along the long sides: left and
// right when the part stands (Columns == 2), top and bottom when it lies.
void PaintLeadedChip(TCanvas& Canvas, const TPart& Part);

void PaintPlcc(TCanvas& Canvas, const TPart& Part);
void PaintElectrolytic(TCanvas& Canvas, const TPart& Part);
void PaintChipPassive(TCanvas& Canvas, const TPart& Part);
void PaintLed(TCanvas& Canvas, const TPart& Part);
void PaintMountingHole(TCanvas& Canvas, const TPart& Part);

} // namespace boardphoto
