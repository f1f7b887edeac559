// SheetLegend.cpp: how to read the sheet's jumpers: an installed one and an open one, drawn by
// the very drawing of the blocks below and in their colours, each named.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>

#include "setupctrls/controls/TwoJumper.h"

namespace {

constexpr int Padding = 6;
constexpr int Between = 8;
constexpr int ItemGap = 24;

struct TLegendItem {
    bool Closed;
    const char* Meaning;
};

const TLegendItem Items[] = {
    {true, "Installed (closed)"},
    {false, "Open"},
};

}  // namespace

int DrawJumperLegend(TSheetPen& Pen, TPoint At, int Width, const TTwoJumper* Model)
{
    // A jumper of the sheet's own looks, laid side by side whatever way the model is turned;
    // without a model, a jumper as it comes.
    TTwoJumper Sample(nullptr);
    int Long = Sample.Width(), Short = Sample.Height();
    if (Model != nullptr) {
        Sample.SetBaseColor(Model->BaseColor());
        Sample.SetJumperColor(Model->JumperColor());
        Sample.SetPinColor(Model->PinColor());
        Sample.SetBorderStyle(Model->BorderStyle());
        Long = std::max(Model->Width(), Model->Height());
        Short = std::min(Model->Width(), Model->Height());
    }
    Sample.SetOrientation(otUp);
    Sample.SetBounds(0, 0, Long, Short);

    Pen.UseFont(Pen.Style().Note);
    const int TextHeight = Pen.Canvas().TextExtent("Open").Y;
    const int Height = std::max(Short, TextHeight) + 2 * Padding;
    int Right = At.X + Padding;
    for (const TLegendItem& Item : Items)
        Right += Long + Between + Pen.WidthOf(Item.Meaning) + ItemGap;
    Right = std::min(Right - ItemGap + Padding, At.X + Width);
    if (!Pen.Ink())
        return Height;

    // On the blocks' own background, which an unparented jumper takes as well.
    TCanvas& Canvas = Pen.Canvas();
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(SheetRuleColor);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.Rectangle(At.X, At.Y, Right, At.Y + Height);
    int X = At.X + Padding;
    for (const TLegendItem& Item : Items) {
        Sample.SetClosed(Item.Closed);
        Sample.DrawOn(Canvas, {X, At.Y + (Height - Short) / 2});
        X += Long + Between;
        Pen.UseFont(Pen.Style().Note);
        const int TextWidth = Pen.WidthOf(Item.Meaning);
        Canvas.TextRect({X, At.Y, X + TextWidth + ItemGap / 2, At.Y + Height}, Item.Meaning, tfLeft | tfVerticalCenter);
        X += TextWidth + ItemGap;
    }
    return Height;
}
