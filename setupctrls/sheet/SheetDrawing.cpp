// SheetDrawing.cpp: the setup sheet's page. The heading with the photograph and the record's
// facts, then the areas in rows (two narrow areas side by side, a wide one alone), the further
// records, the stack plan's table, and at the foot the lines filled in by hand. The page is
// measured in each of the sheet's styles, from the roomiest, and drawn in the first in which
// everything fits above the foot.
#include "setupctrls/sheet/SheetDrawing.h"

#include <algorithm>
#include <limits>

#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/sheet/SheetParts.h"

namespace {

constexpr int Margin = 48;
constexpr int Gap = 16;

// The areas in the rows of the page: a pair of areas that each fit half the width, in the
// sheet's order, shares a row; any other area has one of its own.
std::vector<std::vector<std::size_t>> AreaRows(const TSetupSheet& Sheet, int Half)
{
    const auto Narrow = [&Sheet, Half](std::size_t Index) { return AreaCellWidth(Sheet.Areas[Index]) <= Half; };
    std::vector<std::vector<std::size_t>> Rows;
    for (std::size_t Index = 0; Index < Sheet.Areas.size(); ++Index) {
        if (Index + 1 < Sheet.Areas.size() && Narrow(Index) && Narrow(Index + 1)) {
            Rows.push_back({Index, Index + 1});
            ++Index;
        } else {
            Rows.push_back({Index});
        }
    }
    return Rows;
}

int FootTop(TPageSize Page, const TSheetStyle& Style)
{
    return Page.Height - Margin - HandFieldsHeight(Style);
}

// Everything above the foot, drawn or only measured; the stack plan's rows end above
// TableBottom. Returns the bottom of what it laid out.
int LayOutAboveFoot(TSheetPen& Pen, TPageSize Page, const TSetupSheet& Sheet, int TableBottom,
                    std::vector<TSheetJumperPlace>& Places)
{
    const TSheetStyle& Style = Pen.Style();
    const int Left = Margin, Width = Page.Width - 2 * Margin, Right = Left + Width;
    const int Half = (Width - Gap) / 2;
    int Y = Margin;
    Y += DrawSheetHeading(Pen, {Left, Y}, Width, Sheet) + Gap;

    for (const std::vector<std::size_t>& Row : AreaRows(Sheet, Half)) {
        Pen.Rule(Left, Right, Y);
        const int Top = Y + Style.Space;
        int Bottom = Top;
        int X = Left;
        for (const std::size_t Index : Row) {
            const TSheetArea& Area = Sheet.Areas[Index];
            const int CellWidth = Row.size() == 1 ? Width : Half;
            // Only an area of the photograph has a number.
            const int Number = Area.Circles.empty() ? 0 : int(Index) + 1;
            const bool Beside = AreaCellWidth(Area) <= CellWidth;
            Bottom = std::max(Bottom, Top + DrawSheetArea(Pen, {X, Top}, CellWidth, Number, Area, Beside, Places));
            X += Half + Gap;
        }
        Y = Bottom + Style.Space;
    }
    for (const TSheetSection& Section : Sheet.Sections) {
        Pen.Rule(Left, Right, Y);
        Y += Style.Space;
        Pen.UseFont(Style.Heading, fsBold);
        Y += Pen.Write(Left, Y, Width, Section.Title) + 2;
        Pen.UseFont(Style.Note);
        for (const std::string& Line : Section.Lines)
            Y += Pen.Write(Left, Y, Width, Line) + 1;
        Y += Style.Space;
    }
    if (!Sheet.StackBoards.empty()) {
        Pen.Rule(Left, Right, Y);
        Y += Style.Space;
        Y += DrawStackTable(Pen, {Left, Y}, Width, TableBottom, Sheet) + Style.Space;
    }
    return Y;
}

}  // namespace

std::vector<TSheetJumperPlace> DrawSetupSheet(TCanvas& Canvas, TPageSize Page, const TSetupSheet& Sheet)
{
    std::vector<TSheetJumperPlace> Places;
    const std::span<const TSheetStyle> Styles = SheetStyles();
    // The tightest style serves a sheet that fits in none: its plan's table then shows what fits.
    const TSheetStyle* Chosen = &Styles.back();
    for (const TSheetStyle& Style : Styles) {
        TSheetPen Measure(Canvas, Style, false);
        const int Bottom = LayOutAboveFoot(Measure, Page, Sheet, std::numeric_limits<int>::max(), Places);
        if (Bottom + Gap <= FootTop(Page, Style)) {
            Chosen = &Style;
            break;
        }
    }
    TSheetPen Ink(Canvas, *Chosen, true);
    const int Foot = FootTop(Page, *Chosen);
    LayOutAboveFoot(Ink, Page, Sheet, Foot - Gap, Places);
    DrawHandFields(Ink, {Margin, Foot}, Page.Width - 2 * Margin);
    return Places;
}
