// HeaderPainter.cpp: pins, bases, shunts and shrouds.

#include "HeaderPainter.h"

#include "Shading.h"

namespace boardphoto {

namespace {

// Divides the part's box evenly into Columns x Rows cells, both of which must be above zero, and
// returns the one at the zero-based position. A box 40 wide starting at 100 with 20 columns puts
// column 3 at 106..108. Callers that need the pins inset pass a copy of the part with a smaller
// box.
TRectF PinCell(const TPart& Part, int Column, int Row)
{
    float Width = Part.Box.Width() / static_cast<float>(Part.Columns);
    float Height = Part.Box.Height() / static_cast<float>(Part.Rows);
    return RectAt(Part.Box.Left + Column * Width, Part.Box.Top + Row * Height, Width, Height);
}

// Taking the shorter side keeps the pin inside its cell when the pitch differs between the axes: a
// 10 x 12 cell gives 3.8.
float PinSize(const TRectF& Cell)
{
    return std::min(Cell.Width(), Cell.Height()) * 0.38f;
}

void PaintShunt(TCanvas& Canvas, const TRectF& Box)
{
    // A shunt is as wide as the pin pair but leaves a sliver of board between
    // neighbouring jumpers, so a column of installed jumpers still reads as
    // separate blocks.
    TRectF Shunt = Box.Inflate(-0.3f);
    PaintBlock(Canvas, Shunt, 1.6f, material::ShuntBlue, 1.3f, 1.0f);
    // The moulding leaves a slot over the pins and a glossy ridge beside it.
    bool Vertical = Shunt.Height() > Shunt.Width();
    // The slot follows the longer side, and a square shunt counts as horizontal. A 12 x 24 box
    // gives a shunt of 11.4 x 23.4 and a slot of 2.4 x 17.4; a shunt 6 or less along its longer
    // side gets no slot, because the rectangle has no length left.
    TRectF Slot = Vertical ? RectAt(Shunt.CenterX() - 1.2f, Shunt.Top + 3, 2.4f, Shunt.Height() - 6)
                           : RectAt(Shunt.Left + 3, Shunt.CenterY() - 1.2f, Shunt.Width() - 6, 2.4f);
    Canvas.FillRoundRect(Slot, 1, Rgb(10, 11, 20));
    TRectF Ridge = Vertical ? RectAt(Shunt.Left + 1.4f, Shunt.Top + 2, 1.2f, Shunt.Height() - 4)
                            : RectAt(Shunt.Left + 2, Shunt.Top + 1.4f, Shunt.Width() - 4, 1.2f);
    Canvas.FillRoundRect(Ridge, 0.6f, Rgb(120, 130, 170), 0.55f);
}

} // namespace

// Each pin gets its own base, shrunk by 0.4 per side so that 0.8 of board shows between
// neighbours. The cap has to come after the loop, since it is laid over the finished pins, and a
// single one spans the whole box.
void PaintJumperHeader(TCanvas& Canvas, const TPart& Part)
{
    for (int Row = 0; Row < Part.Rows; ++Row) {
        for (int Column = 0; Column < Part.Columns; ++Column) {
            TRectF Cell = PinCell(Part, Column, Row);
            PaintBlock(Canvas, Cell.Inflate(-0.4f), 0.8f, material::BlackPlastic, 1.2f, 0.6f);
            PaintPinTip(Canvas, {Cell.CenterX(), Cell.CenterY()}, PinSize(Cell), material::Gold);
        }
    }
    if (Part.Capped)
        PaintShunt(Canvas, Part.Box);
}

void PaintPinField(TCanvas& Canvas, const TPart& Part)
{
    // Unlike a jumper header, the field has one common base, which reaches 0.8 beyond Part.Box on
    // every side.
    PaintBlock(Canvas, Part.Box.Inflate(0.8f), 0.8f, material::BlackPlastic, 1.0f, 0.5f);
    for (int Row = 0; Row < Part.Rows; ++Row) {
        for (int Column = 0; Column < Part.Columns; ++Column) {
            TRectF Cell = PinCell(Part, Column, Row);
            PaintPinTip(Canvas, {Cell.CenterX(), Cell.CenterY()}, PinSize(Cell) * 1.1f, material::Gold);
        }
    }
}

void PaintBoxHeader(TCanvas& Canvas, const TPart& Part)
{
    const float Wall = 3.5f;
    PaintBlock(Canvas, Part.Box, 1.5f, material::BlackPlastic, 2.0f, 0.8f);
    TRectF Well = Part.Box.Inflate(-Wall);
    PaintBlock(Canvas, Well, 1, Rgb(16, 16, 18), 1.0f, 0);
    // The key slot in the lower wall keeps the ribbon plug the right way round.
    TRectF Key = RectAt(Part.Box.CenterX() - 9, Part.Box.Bottom - Wall - 0.5f, 18, Wall + 0.5f);
    // The key must follow the body and the well because it cuts through what they painted. It
    // starts 0.5 above the well's lower edge, so no strip of wall remains between them: with
    // Bottom at 100 the well ends at 96.5 and the key covers 96 to 100.
    Canvas.FillRect(Key, Rgb(18, 18, 20));
    // PinCell reads the box from the part, so a copy carries the inset one. Wall and margin take 5
    // per side, leaving 50 of a 60-wide header for the columns.
    TPart Pins = Part;
    Pins.Box = Well.Inflate(-1.5f);
    for (int Row = 0; Row < Pins.Rows; ++Row) {
        for (int Column = 0; Column < Pins.Columns; ++Column) {
            TRectF Cell = PinCell(Pins, Column, Row);
            PaintPinTip(Canvas, {Cell.CenterX(), Cell.CenterY()}, PinSize(Cell) * 1.2f, material::Gold);
        }
    }
    // This short silkscreen mark lies below the box, outside Part.Box. Being painted with the
    // part, it comes after the shadow pass and is not darkened by the header's own shadow.
    Canvas.Line({Part.Box.Left + 3, Part.Box.Bottom + 2.5f}, {Part.Box.Left + 7, Part.Box.Bottom + 2.5f}, 1.2f,
                material::Silkscreen, 0.9f);
}

void PaintStackConnector(TCanvas& Canvas, const TPart& Part)
{
    PaintBlock(Canvas, Part.Box, 1.5f, material::BlackPlastic, 2.0f, 0.7f);
    TPart Sockets = Part;
    // The inset of 4 keeps a solid rim around the socket grid.
    Sockets.Box = Part.Box.Inflate(-4);
    for (int Row = 0; Row < Sockets.Rows; ++Row) {
        for (int Column = 0; Column < Sockets.Columns; ++Column) {
            TRectF Cell = PinCell(Sockets, Column, Row);
            // An 8-pixel cell gets an opening of 4.96 and a pin of about 2.1 inside it.
            float Opening = std::min(Cell.Width(), Cell.Height()) * 0.62f;
            TRectF Hole = RectAt(Cell.CenterX() - Opening / 2, Cell.CenterY() - Opening / 2, Opening, Opening);
            // A funnel into the socket: its far walls catch the light.
            PaintBlock(Canvas, Hole, 0.6f, Rgb(12, 12, 13), 1.1f, 0);
            Canvas.FillRect(RectAt(Hole.Right - 1.1f, Hole.Top + 0.5f, 1.1f, Hole.Height() - 1), Rgb(70, 70, 74), 0.7f);
            // The tip goes on last, over the funnel, nudged 0.4 right and down and dimmed so that
            // it looks recessed.
            PaintPinTip(Canvas, {Cell.CenterX() + 0.4f, Cell.CenterY() + 0.4f}, Opening * 0.42f, material::Gold.Scaled(0.85f));
        }
    }
}

} // namespace boardphoto
