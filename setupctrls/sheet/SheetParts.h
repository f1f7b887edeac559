// SheetParts.h: the pieces the setup sheet's page is made of, each drawn by a file of its own
// through one pen. The pen either measures or draws, and the page's layout runs the same code for
// both, so what was measured to fit is exactly what is drawn.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "setupctrls/sheet/SheetDrawing.h"

class TTwoJumper;
struct TSetupSheet;
struct TSheetArea;
struct TSheetVerdict;

inline constexpr TColor SheetRuleColor = 0xC0C0C0;
inline constexpr TColor SheetNoteColor = 0x404040;

// The sizes of one way of setting the page, in page units: character heights, the photograph's
// side, and the space between the page's rows.
struct TSheetStyle {
    int Title;
    int Heading;
    int Text;
    int Note;
    int Photo;
    int Space;
};

// The ways of setting the page, from the roomiest to the tightest: a sheet that holds more (a
// long plan, a calibration's results) takes the first that fits.
std::span<const TSheetStyle> SheetStyles();

class TSheetPen {
public:
    TSheetPen(TCanvas& Canvas, const TSheetStyle& Style, bool Ink) : FCanvas(Canvas), FStyle(Style), FInk(Ink) {}

    TCanvas& Canvas() const { return FCanvas; }
    const TSheetStyle& Style() const { return FStyle; }
    // False while the page is only measured: nothing reaches the canvas but questions of size.
    bool Ink() const { return FInk; }

    // The font of the words that follow, on a clear background.
    void UseFont(int Height, TFontStyles Styles = 0, TColor Color = clBlack);
    // Writes Text wrapped to Width with its top left at (X, Y); the height it takes.
    int Write(int X, int Y, int Width, const std::string& Text);
    // The width of Text on one line in the font in use.
    int WidthOf(const std::string& Text);
    // A horizontal hairline from Left up to Right.
    void Rule(int Left, int Right, int Y, TColor Color = SheetRuleColor);

private:
    TCanvas& FCanvas;
    const TSheetStyle& FStyle;
    bool FInk;
};

// The first jumper the sheet's areas show, whose looks the legend copies; nullptr for none.
const TTwoJumper* FirstSheetJumper(const TSetupSheet& Sheet);

// The heading, the photograph with the areas numbered, and beside it the record's facts and the
// jumpers' legend; returns the height taken.
int DrawSheetHeading(TSheetPen& Pen, TPoint At, int Width, const TSetupSheet& Sheet);
// An installed and an open jumper drawn as Model is, each named; returns the height taken.
int DrawJumperLegend(TSheetPen& Pen, TPoint At, int Width, const TTwoJumper* Model);

// The narrowest cell in which the area's jumper block can stand beside its words; 0 for an area
// without jumpers, whose words fit any cell.
int AreaCellWidth(const TSheetArea& Area);
// An area in a cell of the given width: its number (0 for none) and title, its values and
// verdicts, and its jumper block beside the words, or below them where Beside is false. Records
// where each jumper went when the pen draws; returns the height taken.
int DrawSheetArea(TSheetPen& Pen, TPoint At, int Width, int Number, const TSheetArea& Area, bool Beside,
                  std::vector<TSheetJumperPlace>& Places);
// One verdict: the rest in small grey, a collision in bold black behind a warning mark that a
// black-and-white printer keeps; returns the height taken.
int DrawSheetVerdict(TSheetPen& Pen, TPoint At, int Width, const TSheetVerdict& Verdict);

// The stack plan's boards as a table, this board's row marked, as many rows as end above Bottom
// (this board's always among them, the rest counted in a line); nothing without boards. Returns
// the height taken.
int DrawStackTable(TSheetPen& Pen, TPoint At, int Width, int Bottom, const TSetupSheet& Sheet);

// The labelled lines a technician fills in by hand: serial number, revision, date, technician
// and signature.
int HandFieldsHeight(const TSheetStyle& Style);
void DrawHandFields(TSheetPen& Pen, TPoint At, int Width);
