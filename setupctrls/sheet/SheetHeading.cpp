// SheetHeading.cpp: the top of the setup sheet: its heading, the photograph with the areas
// numbered, and beside it when, where, by whom and against what the record was made, with the
// legend of the jumpers below.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>

#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/sheet/SetupSheet.h"

namespace {

// Lays out the title and a rule across the full width, then two columns below it: the photograph's
// square on the left, the facts, the note and the legend on the right. Measuring and drawing take
// the same path, and the photograph is skipped while measuring because the style alone fixes its
// size. Both columns start at the same height, and the taller one decides what is returned.
constexpr int BadgeSize = 18;
constexpr int ColumnGap = 32;

// The disc is filled before UseFont is called, because UseFont leaves the brush clear and the disc
// would then stay hollow. It draws without asking for Ink, so it may be reached only from a
// drawing pass.
void DrawBadge(TSheetPen& Pen, TPoint Centre, int Number)
{
    TCanvas& Canvas = Pen.Canvas();
    const TRect Box = Bounds(Centre.X - BadgeSize / 2, Centre.Y - BadgeSize / 2, BadgeSize, BadgeSize);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(clWhite);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Ellipse(Box);
    Pen.UseFont(12, fsBold, clWhite);
    Canvas.TextRect(Box, std::to_string(Number), tfCenter | tfVerticalCenter);
}

// The photograph scaled into Box, each numbered area's circles drawn as rings with its number
// beside them.
void DrawPhotograph(TSheetPen& Pen, const TSetupSheet& Sheet, const TRect& Box)
{
    TCanvas& Canvas = Pen.Canvas();
    if (TBoardImage* Board = Sheet.Board) {
        const TRect Client = Board->ClientRect();
        const TRect Picture = Board->PictureRect();
        // Maps the board control's client coordinates into Box, multiplying before dividing so
        // that whole numbers lose little: with a Box 256 wide and a client area 400 wide, 100
        // lands 64 from Box's left.
        auto Map = [&](const TRect& R) {
            return TRect{Box.Left + R.Left * Box.Width() / Client.Width(),
                         Box.Top + R.Top * Box.Height() / Client.Height(),
                         Box.Left + R.Right * Box.Width() / Client.Width(),
                         Box.Top + R.Bottom * Box.Height() / Client.Height()};
        };
        Canvas.StretchDraw(Map(Picture), Board->Picture()->Graphic());
        // The number is the area's place in the whole list, counting areas without circles, so it
        // agrees with the number the page's layout gives the same area.
        for (std::size_t Index = 0; Index < Sheet.Areas.size(); ++Index) {
            for (TBoardHighlight* Circle : Sheet.Areas[Index].Circles) {
                const TRect Ring = Map(Circle->BoundsRect());
                Canvas.Pen()->SetStyle(psSolid);
                Canvas.Pen()->SetColor(Circle->RingColor());
                Canvas.Brush()->SetStyle(bsClear);
                Canvas.Ellipse(Ring);
                // A second ellipse one unit further in thickens the ring.
                Canvas.Ellipse(Ring.Inflate(-1, -1));
                // Beside the ring's upper right, kept on the photograph.
                const TPoint Centre{
                    std::clamp(Ring.Right + BadgeSize / 2, Box.Left + BadgeSize / 2, Box.Right - BadgeSize / 2),
                    std::clamp(Ring.Top, Box.Top + BadgeSize / 2, Box.Bottom - BadgeSize / 2)};
                DrawBadge(Pen, Centre, int(Index) + 1);
            }
        }
    }
    // The frame comes last, over the picture's edges, and is all that is drawn when the sheet has
    // no board.
    Canvas.Pen()->SetColor(SheetRuleColor);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Rectangle(Box);
}

}  // namespace

int DrawSheetHeading(TSheetPen& Pen, TPoint At, int Width, const TSetupSheet& Sheet)
{
    const TSheetStyle& Style = Pen.Style();
    int Y = At.Y;
    Pen.UseFont(Style.Title, fsBold);
    Y += Pen.Write(At.X, Y, Width, SheetTitle(Sheet)) + 4;
    Pen.Rule(At.X, At.X + Width, Y);
    Y += 12;

    const TRect Photo = Bounds(At.X, Y, Style.Photo, Style.Photo);
    if (Pen.Ink())
        DrawPhotograph(Pen, Sheet, Photo);
    const int InfoLeft = Photo.Right + ColumnGap, InfoWidth = At.X + Width - InfoLeft;
    int InfoY = Y;
    std::vector<std::string> Facts = {
        "Date and time: " + Sheet.DateTime,
        "Computer: " + Sheet.ComputerName,
        "User: " + Sheet.UserName,
        "Program: " + Sheet.ProgramName + " " + Sheet.Version,
    };
    if (!Sheet.CheckedAgainst.empty())
        Facts.push_back("Checked against: " + Sheet.CheckedAgainst);
    // Set after the photograph, whose badges leave a bold white font on the canvas.
    Pen.UseFont(Style.Text);
    for (const std::string& Fact : Facts)
        InfoY += Pen.Write(InfoLeft, InfoY, InfoWidth, Fact) + 4;
    InfoY += Style.Space;
    Pen.UseFont(Style.Note, fsItalic, SheetNoteColor);
    // The resource check's sentences name addresses too, in the same hexadecimal without a suffix.
    InfoY += Pen.Write(InfoLeft, InfoY, InfoWidth,
                       "The numbers on the photograph mark the setup areas below; each area shows its jumpers as "
                       "they are to be set. Every address on this sheet is hexadecimal.") +
             Style.Space;
    InfoY += DrawJumperLegend(Pen, {InfoLeft, InfoY}, InfoWidth, FirstSheetJumper(Sheet));
    // Photo.Bottom and InfoY are positions on the page, so the top is taken off to give a height.
    return std::max(Photo.Bottom, InfoY) - At.Y;
}
