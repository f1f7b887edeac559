// BoardLayout.cpp: the KT-VARNE board as parts, silkscreen and copper.
// The jumper fields are centred in the areas the settings program highlights
// and kept well inside each highlight ellipse; every other part is placed
// clear of those areas so a highlight never lights up an unrelated part.

#include "BoardLayout.h"
#include "LayoutParts.h"

#include <cmath>

namespace boardphoto {

namespace {

// Builds one board's description as lists of areas, parts, labels, vias and traces in photo
// coordinates, for the painter to draw and the tests to check. The highlight areas come first,
// converted from the program's view coordinates, and the jumper fields are then positioned from
// those rectangles. The remaining parts and copper have coordinates of their own, so moving an
// area moves its jumpers but not the chips their traces lead to. The finished layout is built once
// on first request and shared read-only after that.
constexpr float UpgradePitch = 6.0f;

// The base address the board ships with, 300 hex: a jumper is installed where
// its address bit is 0.
constexpr unsigned FactoryAddress = 0x300;
// Has to be one of the levels listed in AddIrqJumpers, or no interrupt jumper is drawn as
// installed.
constexpr int FactoryIrq = 5;

// The row of filter resistors above the filter jumpers.
constexpr float FilterResistorLeft = 262;
// Shared by the resistors in AddLogic and the traces in AddFilterJumpers; a separate number in
// either place would leave the traces ending beside their resistors.
constexpr float FilterResistorPitch = 30;

void AddAddressJumpers(TBoardLayout& Layout, const TRectF& Area)
{
    const int Count = 8;
    // Half the column's height above the centre, so the eight jumpers sit evenly about the middle
    // of the highlight.
    const float Top = Area.CenterY() - Count * JumperPitch / 2;
    for (int Index = 0; Index < Count; ++Index) {
        // The column covers address bits 2 to 9, the lowest at the top.
        int Bit = 2 + Index;
        float Y = Top + Index * JumperPitch;
        // Taking half a unit off the top and bottom leaves a gap of one unit between neighbouring
        // jumpers.
        TRectF Box = RectAt(Area.CenterX() - PairPitch, Y + 0.5f, 2 * PairPitch, JumperPitch - 1);
        // 300 hex has bits 8 and 9 set, so the jumpers for bits 2 to 7 are installed and the last
        // two stay open.
        bool Installed = ((FactoryAddress >> Bit) & 1u) == 0;
        Layout.Parts.push_back({.Kind = EPartKind::pkJumperHeader, .Box = Box, .Columns = 2, .Rows = 1, .Capped = Installed});
        AddLabel(Layout, std::to_string(Bit), {Box.Right + 6, Box.CenterY()});
        // Each jumper runs to the address comparator: down a via beside the
        // jumper, then fanned into the chip's left leads.
        TPointF Via{Box.Right + 14, Box.CenterY()};
        // The trace ends run from 72 to 114, within the left side of U1, which spans 64 to 122.
        // U1's left edge is at 264, two units beyond the last trace point.
        float ChipY = 72 + Index * 6.0f;
        Layout.Vias.push_back(Via);
        Layout.Traces.push_back({{Via, {240, Via.Y}, {252, ChipY}, {262, ChipY}}});
    }
    AddLabel(Layout, "ADDR", {Area.CenterX(), Top - 7});
}

// Stacks the interrupt jumpers like the address column, but with the numbers on the left.
void AddIrqJumpers(TBoardLayout& Layout, const TRectF& Area)
{
    // Levels 8 and 13 are absent, so a jumper's place comes from its index, not its number: 9
    // follows directly below 7.
    const int Levels[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};
    const int Count = static_cast<int>(std::size(Levels));
    const float Top = Area.CenterY() - Count * JumperPitch / 2;
    for (int Index = 0; Index < Count; ++Index) {
        float Y = Top + Index * JumperPitch;
        TRectF Box = RectAt(Area.CenterX() - PairPitch, Y + 0.5f, 2 * PairPitch, JumperPitch - 1);
        Layout.Parts.push_back({.Kind = EPartKind::pkJumperHeader, .Box = Box, .Columns = 2, .Rows = 1,
                                .Capped = Levels[Index] == FactoryIrq});
        std::string Number = std::to_string(Levels[Index]);
        // Moving the label's centre by half its own length keeps a gap of 3 units to the jumper
        // for both one-digit and two-digit numbers.
        AddLabel(Layout, Number, {Box.Left - 3 - TextLength(Number, 1) / 2, Box.CenterY()});
    }
    AddLabel(Layout, "IRQ", {Area.CenterX(), Top - 7});
}

// Lays sixteen upright jumpers side by side in two groups of eight, with a label below and a trace
// above each.
void AddFilterJumpers(TBoardLayout& Layout, const TRectF& Area)
{
    const int PerGroup = 8;
    const float GroupGap = 12;
    // Sixteen pitches plus the one gap between the groups; the gap must be counted here or the row
    // would sit right of centre.
    const float Span = 2 * PerGroup * JumperPitch + GroupGap;
    const float Left = Area.CenterX() - Span / 2;
    for (int Channel = 0; Channel < 2 * PerGroup; ++Channel) {
        float X = Left + Channel * JumperPitch + (Channel >= PerGroup ? GroupGap : 0);
        TRectF Box = RectAt(X + 0.5f, Area.CenterY() - PairPitch, JumperPitch - 1, 2 * PairPitch);
        // Installs the first three of each group: channels 0 to 2 and 8 to 10.
        bool Installed = Channel % 8 < 3;
        Layout.Parts.push_back({.Kind = EPartKind::pkJumperHeader, .Box = Box, .Columns = 1, .Rows = 2, .Capped = Installed});
        std::string Name = Numbered("FLT", Channel);
        // The label runs up, so half its length is added vertically to keep its upper end 3 units
        // below the jumper. The 0.9 dot size must be the same in the measurement and the label.
        AddLabel(Layout, Name, {Box.CenterX(), Box.Bottom + 3 + TextLength(Name, 0.9f) / 2}, 0.9f, ETextDirection::tdUp);
        // Each filter jumper switches in the slow-down resistor above it, one
        // resistor for every two channels, one end each.
        TPointF Via{Box.CenterX(), Box.Top - 6};
        // Integer division gives two channels the same resistor, and the remainder picks the end.
        // Channels 4 and 5 both use resistor 2 at 322, reaching it at 323 and 329, inside its
        // width of 8.
        float Pad = FilterResistorLeft + static_cast<float>(Channel / 2) * FilterResistorPitch + (Channel % 2 == 0 ? 1.0f : 7.0f);
        Layout.Vias.push_back(Via);
        Layout.Traces.push_back({{Via, {Via.X, 192}, {Pad, 180}, {Pad, 169}}});
    }
}

// Centres a two-row header in its area: 3 columns make a box of 18 x 12, 5 columns one of 30 x 12.
void AddUpgradePins(TBoardLayout& Layout, const TRectF& Area, int Columns, const std::string& Designator)
{
    TRectF Box = RectAt(Area.CenterX() - Columns * UpgradePitch / 2, Area.CenterY() - UpgradePitch, Columns * UpgradePitch,
                        2 * UpgradePitch);
    AddPart(Layout, {.Kind = EPartKind::pkPinHeader, .Box = Box, .Columns = Columns, .Rows = 2}, Designator,
            {Box.Left - 3 - TextLength(Designator, 1) / 2, Box.CenterY()});
}

// The field wiring leaves through two ribbon headers along the top edge.
void AddFieldHeaders(TBoardLayout& Layout)
{
    // A box in plain braces gives left, top, right and bottom edges, whereas RectAt takes a corner
    // and then width and height. Mixing them up gives a box of the wrong size.
    AddPart(Layout, {.Kind = EPartKind::pkBoxHeader, .Box = {56, 4, 296, 40}, .Columns = 20, .Rows = 2}, "J4", {66, 48});
    AddPart(Layout, {.Kind = EPartKind::pkBoxHeader, .Box = {306, 4, 546, 40}, .Columns = 20, .Rows = 2}, "J5", {316, 48});
    AddLabel(Layout, "INPUTS", {260, 48});
    AddLabel(Layout, "RELAYS", {510, 48});
}

void AddLogic(TBoardLayout& Layout)
{
    AddLabel(Layout, "KT-VARNE", {470, 70}, 2.4f);
    AddLabel(Layout, "16 ISO IN / 16 RELAY", {470, 90});
    AddLabel(Layout, "PC/104  REV C", {470, 101});

    // Line breaks in a marking separate the rows of text on the package.
    AddPart(Layout, {.Kind = EPartKind::pkPlcc, .Box = {264, 64, 322, 122}, .Marking = "KV-01\nCPLD\n2318"}, "U1", {293, 134});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {348, 116, 404, 134}, .Marking = "HCT245", .Columns = 10, .Rows = 2},
            "U2", {376, 146});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {424, 116, 480, 134}, .Marking = "HCT688", .Columns = 10, .Rows = 2},
            "U3", {452, 146});
    AddPart(Layout, {.Kind = EPartKind::pkElectrolytic, .Box = {512, 112, 542, 142}, .Marking = "47U"}, "C1", {527, 150});
    AddPart(Layout, {.Kind = EPartKind::pkLed, .Box = {568, 90, 576, 95}}, "PWR", {572, 102});

    // Numbered R17 to R24, since R1 to R16 are the input resistors placed in AddRelaysAndInputs.
    // Position and pitch must stay those the filter traces aim at.
    for (int Index = 0; Index < 8; ++Index) {
        float X = FilterResistorLeft + Index * FilterResistorPitch;
        AddPart(Layout, {.Kind = EPartKind::pkResistor, .Box = RectAt(X, 165, 8, 4.5f)}, Numbered("R", 17 + Index),
                {X + 4, 157});
    }
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(302, 139, 8, 4.5f)}, "C2", {320, 141.5f});
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(502, 160, 8, 4.5f)}, "C3", {506, 175});

    // Relay drivers down the left edge, beside the interrupt jumpers.
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {30, 68, 48, 124}, .Marking = "HCT574", .Columns = 2, .Rows = 10},
            "U21", {39, 60});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {30, 152, 48, 208}, .Marking = "HCT574", .Columns = 2, .Rows = 10},
            "U22", {39, 144});
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(35, 222, 8, 4.5f)}, "C4", {39, 235});
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(212, 228, 8, 4.5f)}, "C5", {216, 240});
    AddPart(Layout, {.Kind = EPartKind::pkResistor, .Box = RectAt(150, 230, 8, 4.5f)}, "R33", {154, 242});
}

// Places sixteen relays in two rows of eight, with sixteen optocouplers in one row beneath them.
void AddRelaysAndInputs(TBoardLayout& Layout)
{
    const float RelayPitch = 71.5f;
    const float RelayWidth = 60;
    const float RelayHeight = 78;
    const float RowTops[] = {264, 358};
    for (int Index = 0; Index < 16; ++Index) {
        int Row = Index / 8;
        // Centres each relay in its pitch: the first starts at 19.75 and the eighth ends at
        // 580.25.
        float X = 14 + (Index % 8) * RelayPitch + (RelayPitch - RelayWidth) / 2;
        TRectF Box = RectAt(X, RowTops[Row], RelayWidth, RelayHeight);
        AddPart(Layout, {.Kind = EPartKind::pkRelay, .Box = Box, .Marking = "RLY-05\n5VDC\n1A 30V"},
                Numbered("K", Index + 1), {Box.CenterX(), Box.Bottom + 8});
        Layout.SilkOutlines.push_back(Box.Inflate(2));
        // Each relay has a diode below it, to the right of its designator and without a label of
        // its own.
        Layout.Parts.push_back({.Kind = EPartKind::pkDiode, .Box = RectAt(Box.CenterX() + 12, Box.Bottom + 6, 9, 4.5f)});
    }

    // Half the relay pitch puts two optocouplers under each relay column.
    const float OptoPitch = RelayPitch / 2;
    for (int Index = 0; Index < 16; ++Index) {
        float X = 14 + Index * OptoPitch + (OptoPitch - 22) / 2;
        TRectF Box = RectAt(X, 452, 22, 28);
        // Gives U5 to U20, which keeps clear of U1 to U3 and of U21 and U22 in AddLogic.
        AddPart(Layout, {.Kind = EPartKind::pkOptocoupler, .Box = Box, .Marking = "OC\n217", .Columns = 2, .Rows = 2},
                Numbered("U", 5 + Index), {Box.CenterX(), Box.Bottom + 8});
        TRectF Resistor = RectAt(Box.CenterX() - 4, 497, 8, 4.5f);
        AddPart(Layout, {.Kind = EPartKind::pkResistor, .Box = Resistor}, Numbered("R", 1 + Index),
                {Box.CenterX(), 509});
        // Leaves the optocoupler's left side near its lower end, drops past it and bends in to the
        // left end of the resistor.
        Layout.Traces.push_back({{{Box.Left - 3, Box.Bottom - 6}, {Box.Left - 3, 493}, {Resistor.Left - 1, 499}}});
    }
}

void AddCopper(TBoardLayout& Layout)
{
    // Relay drive lines climb the left edge from the bus buffer.
    for (int Line = 0; Line < 3; ++Line) {
        float X = 6 + Line * 4;
        Layout.Traces.push_back({{{70, 547 - Line * 4.0f}, {X + 10, 547 - Line * 4.0f}, {X, 537 - Line * 4.0f}, {X, 226}, {X + 16, 210}, {26, 210}}});
    }
    // The decoder drives the data buffer: out of the right-hand leads of U1
    // and down into the top leads of U2, the lowest trace to the first lead.
    for (int Line = 0; Line < 6; ++Line) {
        float Y = 98 - Line * 4.0f;
        // U2 is 56 wide with 10 leads a side, so leads are 5.6 apart and the first is centred 2.8
        // in from 348, at 350.8. Lower lines turn down sooner, which keeps the six from crossing.
        float X = 350.8f + Line * 5.6f;
        Layout.Traces.push_back({{{324, Y}, {X - 4, Y}, {X, Y + 4}, {X, 112}}});
    }
    // Address and data lines from the bus buffers run under the inputs.
    for (int Line = 0; Line < 4; ++Line) {
        float Y = 517 + Line * 4.0f;
        float X = 72.8f + Line * 5.6f;
        Layout.Traces.push_back({{{X, 534}, {X, Y + 4}, {X + 4, Y}, {548, Y}, {556, Y + 8}, {556, 540}}});
    }
    // Supply rails under the relay rows.
    Layout.Traces.push_back({{{10, 353}, {590, 353}}, 3});
    // The trailing 3 makes the supply rails wider than the signal traces, which leave the width at
    // its default.
    Layout.Traces.push_back({{{10, 259}, {236, 259}, {240, 256}}, 3});
    Layout.Traces.push_back({{{560, 259}, {590, 259}, {590, 180}, {548, 150}}, 3});
    // Field inputs down the right edge to the input resistors.
    for (int Line = 0; Line < 4; ++Line) {
        float X = 580 + Line * 4;
        Layout.Traces.push_back({{{X, 42}, {X, 60 + Line * 4.0f}, {X - 8, 68 + Line * 4.0f}, {X - 8, 110}}});
    }
    for (int Column = 0; Column < 7; ++Column) {
        // Falls on the boundary between two relay columns, with a trace 2 units to either side.
        // The first pair is at 83.5 and 87.5, between relays ending at 79.75 and starting at
        // 91.25. The 71.5 must follow RelayPitch.
        float X = 14 + 71.5f * (Column + 1);
        Layout.Traces.push_back({{{X - 2, 268}, {X - 2, 440}}});
        Layout.Traces.push_back({{{X + 2, 268}, {X + 2, 440}}});
    }
}

TBoardLayout BuildLayout()
{
    TBoardLayout Layout;
    // The order matters, because the calls below pick their area by index. The names are what
    // callers search for.
    Layout.Areas = {
        {"base address", ViewRectToPhoto(117, 32, 38, 89)},
        {"interrupt", ViewRectToPhoto(55, 28, 35, 124)},
        {"filter", ViewRectToPhoto(163, 116, 200, 40)},
        {"upgrade top", ViewRectToPhoto(89, 75, 27, 15)},
        {"upgrade bottom", ViewRectToPhoto(89, 119, 42, 19)},
    };
    // The helpers hold a reference into Areas while they fill the other lists. Adding an area
    // inside one of them could move the vector's storage and leave that reference dangling.
    AddAddressJumpers(Layout, Layout.Areas[0].Highlight);
    AddIrqJumpers(Layout, Layout.Areas[1].Highlight);
    AddFilterJumpers(Layout, Layout.Areas[2].Highlight);
    AddUpgradePins(Layout, Layout.Areas[3].Highlight, 3, "J3");
    AddUpgradePins(Layout, Layout.Areas[4].Highlight, 5, "J3A");
    AddMountingHoles(Layout);
    AddFieldHeaders(Layout);
    AddLogic(Layout);
    AddRelaysAndInputs(Layout);
    AddBusConnectors(Layout);
    AddCopper(Layout);
    return Layout;
}

} // namespace

// Scales each axis by its own factor, so a circle in the view may become an ellipse in the photo.
TRectF ViewRectToPhoto(float Left, float Top, float Width, float Height)
{
    return RectAt(Left * ViewToPhotoX, Top * ViewToPhotoY, Width * ViewToPhotoX, Height * ViewToPhotoY);
}

// Distance from the centre measured in half-axes: 0 at the centre, 1 on the rim, more outside. In
// an area 100 x 50, a point 25 right and 12.5 below the centre has U and V of 0.5 and a radius of
// about 0.71. The area must have a width and height above zero, as both are divisors.
float EllipseRadius(const TRectF& Area, TPointF Point)
{
    float U = (Point.X - Area.CenterX()) / (Area.Width() / 2);
    float V = (Point.Y - Area.CenterY()) / (Area.Height() / 2);
    return std::sqrt(U * U + V * V);
}

// The local static is built on the first call, which C++ guarantees happens once even with several
// threads, and the reference stays valid until the program ends.
const TBoardLayout& KtVarneLayout()
{
    static const TBoardLayout Layout = BuildLayout();
    return Layout;
}

} // namespace boardphoto
