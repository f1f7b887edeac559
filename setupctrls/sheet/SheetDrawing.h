// SheetDrawing.h: the setup sheet drawn on a page. The same drawing goes to a PDF or PNG file,
// to the printer and to the tests, which read back where each jumper went.
#pragma once

#include <vector>

#include "platform/core/Types.h"
#include "platform/widgets/PageOutput.h"

class TCanvas;
class TTwoJumper;
struct TSetupSheet;

// Where the sheet drew a jumper, in page units.
struct TSheetJumperPlace {
    TTwoJumper* Jumper{nullptr};
    TRect Bounds;
};

// Draws the sheet on a page of the given size; returns where each jumper went.
std::vector<TSheetJumperPlace> DrawSetupSheet(TCanvas& Canvas, TPageSize Page, const TSetupSheet& Sheet);
