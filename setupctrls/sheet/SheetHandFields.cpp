// SheetHandFields.cpp: what no program can know and the record still needs: the board's serial
// number and revision, who installed it, when, and their signature, as labelled lines to write on.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int FieldGap = 16;
constexpr int LabelGap = 6;

struct TField {
    const char* Label;
    // Its share of the row's width, in hundredths.
    int Share;
};

// Two rows, each filling the width; a signature needs the room of a full name.
const std::vector<TField> Rows[] = {
    {{"Serial number", 40}, {"Revision", 25}, {"Date", 35}},
    {{"Technician", 45}, {"Signature", 55}},
};

// Room for a hand's writing above each line: about a third of an inch.
int RowHeight(const TSheetStyle& Style)
{
    return std::max(32, 2 * Style.Text + 6);
}

}  // namespace

int HandFieldsHeight(const TSheetStyle& Style)
{
    return int(std::size(Rows)) * RowHeight(Style);
}

void DrawHandFields(TSheetPen& Pen, TPoint At, int Width)
{
    const TSheetStyle& Style = Pen.Style();
    Pen.Rule(At.X, At.X + Width, At.Y);
    int Y = At.Y;
    for (const std::vector<TField>& Row : Rows) {
        Y += RowHeight(Style);
        const int Line = Y - 4;
        int X = At.X, Share = 0;
        for (const TField& Field : Row) {
            Share += Field.Share;
            const int Right = At.X + Width * Share / 100;
            const bool Last = &Field == &Row.back();
            Pen.UseFont(Style.Text);
            const int LabelWidth = Pen.WidthOf(Field.Label);
            const int LabelHeight = Pen.Canvas().TextExtent(Field.Label).Y;
            if (Pen.Ink()) {
                TCanvas& Canvas = Pen.Canvas();
                Canvas.TextRect({X, Line - LabelHeight, X + LabelWidth + LabelGap, Line}, Field.Label,
                                tfLeft | tfBottom);
                Pen.Rule(X + LabelWidth + LabelGap, Last ? Right : Right - FieldGap, Line, clBlack);
            }
            X = Right;
        }
    }
}
