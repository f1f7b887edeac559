// SheetStackTable.cpp: the boards planned for the same computer, as a table on the sheet, so
// that the record of one board also says what the others of its stack took.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/sheet/SetupSheet.h"

namespace {

// Sets the planned boards as rows under fixed columns and leaves some out when they would pass
// Bottom. Each board's row is first measured with a second pen that does not ink, then the choice
// of rows is made, and only those chosen are laid out with the caller's pen. Both pens work on one
// canvas and so share its font, which has to be set before each row is measured or written.
constexpr int CellGap = 8;

struct TColumn {
    const char* Heading;
    // Its share of the table's width, in hundredths.
    int Share;
};

// The shares add up to 100, and CellsOf fills its cells in this same order.
const TColumn Columns[] = {
    {"Board", 28}, {"Program", 22}, {"Addresses", 17}, {"Interrupt", 12}, {"Recorded", 21},
};
constexpr std::size_t ColumnCount = std::size(Columns);

using TCells = std::array<std::string, ColumnCount>;

// A board whose first and last address are the same shows it once, not as a range.
std::string AddressRange(const TStackBoard& Board)
{
    const std::string First = AddressText(Board.First);
    return (Board.Last == Board.First ? First : First + "-" + AddressText(Board.Last)) + " hex";
}

// ThisBoard lengthens the label, so a row must be measured and written with the same flag or its
// height could differ.
TCells CellsOf(const TStackBoard& Board, bool ThisBoard)
{
    return {ThisBoard ? Board.Label + " (this board)" : Board.Label, Board.Program, AddressRange(Board),
            Board.Irq == 0 ? "none" : std::to_string(Board.Irq), Board.Recorded};
}

class TTable {
public:
    // Each column advances by its full share but its text is CellGap narrower, which keeps
    // neighbours apart: at a Width of 700 the first column takes 196, its text 188, and the second
    // starts 196 further right.
    TTable(TSheetPen& Pen, int Left, int Width) : FPen(Pen)
    {
        int X = Left;
        for (std::size_t Column = 0; Column < ColumnCount; ++Column) {
            FLefts[Column] = X;
            FWidths[Column] = Width * Columns[Column].Share / 100 - CellGap;
            X += Width * Columns[Column].Share / 100;
        }
    }

    // Writes a row's cells with their tops at Y, or only measures them; the row's height.
    int Row(int Y, const TCells& Cells)
    {
        // Cells wrap separately, so the tallest one sets the row's height.
        int Height = 0;
        for (std::size_t Column = 0; Column < ColumnCount; ++Column)
            Height = std::max(Height, FPen.Write(FLefts[Column], Y, FWidths[Column], Cells[Column]));
        return Height;
    }

private:
    TSheetPen& FPen;
    std::array<int, ColumnCount> FLefts{};
    std::array<int, ColumnCount> FWidths{};
};

}  // namespace

int DrawStackTable(TSheetPen& Pen, TPoint At, int Width, int Bottom, const TSetupSheet& Sheet)
{
    const std::vector<TStackBoard>& Boards = Sheet.StackBoards;
    if (Boards.empty() && Sheet.StackUnread.empty())
        return 0;
    const TSheetStyle& Style = Pen.Style();
    // An empty label in the sheet's entry marks no row.
    const auto IsThisBoard = [&Sheet](const TStackBoard& Board) {
        return !Sheet.PlanEntry.Label.empty() && Board.Label == Sheet.PlanEntry.Label;
    };
    const auto UseRowFont = [&Pen, &Style](bool Bold) { Pen.UseFont(Style.Note, Bold ? fsBold : 0); };

    int Y = At.Y;
    Pen.UseFont(Style.Heading, fsBold);
    Y += Pen.Write(At.X, Y, Width, "Stack plan: boards planned for this computer") + 4;
    TTable Table(Pen, At.X, Width);
    TCells Headings;
    std::transform(std::begin(Columns), std::end(Columns), Headings.begin(),
                   [](const TColumn& Column) { return std::string(Column.Heading); });
    UseRowFont(true);
    Y += Table.Row(Y, Headings) + 2;
    Pen.Rule(At.X, At.X + Width, Y, clBlack);
    Y += 3;

    // Measured first, so that when the room runs out this board's row is still among those shown.
    TSheetPen Measure(Pen.Canvas(), Style, false);
    TTable Measured(Measure, At.X, Width);
    std::vector<int> Heights(Boards.size());
    for (std::size_t Index = 0; Index < Boards.size(); ++Index) {
        // Bold type runs wider and may wrap onto more lines, so this board's row is measured in
        // bold.
        UseRowFont(IsThisBoard(Boards[Index]));
        Heights[Index] = Measured.Row(0, CellsOf(Boards[Index], IsThisBoard(Boards[Index]))) + 2;
    }
    int NoteHeight = 0;
    if (!Sheet.StackUnread.empty()) {
        Measure.UseFont(Style.Note, fsItalic, SheetNoteColor);
        NoteHeight = Measure.Write(At.X, 0, Width, Sheet.StackUnread);
    }
    std::vector<bool> Shown(Boards.size(), true);
    // When the page is only being measured, Bottom is the largest int, so this does not hold and
    // the full height of the plan is returned.
    if (Y + std::accumulate(Heights.begin(), Heights.end(), 0) + NoteHeight > Bottom) {
        UseRowFont(false);
        // Room is what is left for the other rows once a line for the count, the note and this
        // board's row are set aside. With 200 units left, a line of 14, no note and rows of 16, it
        // is 186, then 170: of 15 boards, ten others and this one are shown and four are counted.
        int Room = Bottom - Y - Pen.Canvas().TextExtent("0").Y - NoteHeight;
        const auto This = std::find_if(Boards.begin(), Boards.end(), IsThisBoard);
        if (This != Boards.end())
            Room -= Heights[std::size_t(This - Boards.begin())];
        // The rows in the plan's order up to the first that does not fit, and this board's.
        bool Full = false;
        for (std::size_t Index = 0; Index < Boards.size(); ++Index) {
            if (Boards.begin() + std::ptrdiff_t(Index) == This)
                continue;
            // Once a row does not fit, later ones are left out too, even if shorter, so the rows
            // shown follow the plan without unmarked holes.
            Full = Full || Heights[Index] > Room;
            Shown[Index] = !Full;
            if (!Full)
                Room -= Heights[Index];
        }
    }
    int Omitted = 0;
    for (std::size_t Index = 0; Index < Boards.size(); ++Index) {
        if (!Shown[Index]) {
            ++Omitted;
            continue;
        }
        UseRowFont(IsThisBoard(Boards[Index]));
        Y += Table.Row(Y, CellsOf(Boards[Index], IsThisBoard(Boards[Index]))) + 2;
    }
    if (Omitted > 0) {
        Pen.UseFont(Style.Note, fsItalic, SheetNoteColor);
        const std::string Count =
            std::to_string(Omitted) + (Omitted == 1 ? " more board of the plan is" : " more boards of the plan are");
        Y += Pen.Write(At.X, Y, Width, Count + " not shown for want of room.");
    }
    if (!Sheet.StackUnread.empty()) {
        Pen.UseFont(Style.Note, fsItalic, SheetNoteColor);
        Y += Pen.Write(At.X, Y, Width, Sheet.StackUnread);
    }
    return Y - At.Y;
}
