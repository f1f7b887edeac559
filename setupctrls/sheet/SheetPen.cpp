// SheetPen.cpp: the sheet's ways of setting its type, and the pen that measures or draws its
// words and rules.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>

namespace {

const TSheetStyle Styles[] = {
    {24, 15, 13, 12, 256, 8},
    {20, 14, 12, 11, 208, 6},
    {18, 13, 11, 10, 176, 4},
};

}  // namespace

std::span<const TSheetStyle> SheetStyles()
{
    return Styles;
}

void TSheetPen::UseFont(int Height, TFontStyles Styles, TColor Color)
{
    FCanvas.Font()->SetName("Arial");
    FCanvas.Font()->SetHeight(-Height);
    FCanvas.Font()->SetStyle(Styles);
    FCanvas.Font()->SetColor(Color);
    FCanvas.Brush()->SetStyle(bsClear);
}

int TSheetPen::Write(int X, int Y, int Width, const std::string& Text)
{
    // Measured a little narrower than it is drawn: at a printer's or a 300-dpi picture's finer
    // resolution a line may come out a hair wider than measured, and its last word would wrap
    // onto a line beyond the box, where it would be cut off.
    const TPoint Extent = FCanvas.TextExtent(Text, std::max(1, Width - Width / 25));
    if (FInk)
        FCanvas.TextRect({X, Y, X + Width, Y + Extent.Y}, Text, tfLeft | tfTop | tfWordWrap);
    return Extent.Y;
}

int TSheetPen::WidthOf(const std::string& Text)
{
    return FCanvas.TextExtent(Text).X;
}

void TSheetPen::Rule(int Left, int Right, int Y, TColor Color)
{
    if (!FInk)
        return;
    FCanvas.Pen()->SetStyle(psSolid);
    FCanvas.Pen()->SetWidth(1);
    FCanvas.Pen()->SetColor(Color);
    FCanvas.MoveTo(Left, Y);
    FCanvas.LineTo(Right, Y);
}
