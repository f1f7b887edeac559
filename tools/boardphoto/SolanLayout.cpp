// SolanLayout.cpp: the KT-SOLAN board, an eight-channel analog-input card, as
// parts, silkscreen and copper. Its four highlight areas hold the input-range
// jumpers, the optional D/A outputs and the two halves of the calibration
// circuit; every other part keeps clear of them.

#include "BoardLayout.h"
#include "LayoutParts.h"

namespace boardphoto {

namespace {

constexpr int ChannelCount = 8;

// The range the board ships with: the last of the four, +/-10 V.
constexpr int FactoryRange = 3;

// Left edge and pitch of the per-channel input protection.
constexpr float ProtectionLeft = 70;
constexpr float ProtectionPitch = 28;

// Exactly one of the four jumpers is installed: it selects the input range.
void AddRangeJumpers(TBoardLayout& Layout, const TRectF& Area)
{
    const char* const Ranges[] = {"0-5", "0-10", "+/-5", "+/-10"};
    const int Count = static_cast<int>(std::size(Ranges));
    const float Top = Area.CenterY() - Count * JumperPitch / 2;
    for (int Index = 0; Index < Count; ++Index) {
        TRectF Box = RectAt(Area.CenterX() - PairPitch, Top + Index * JumperPitch + 0.5f, 2 * PairPitch, JumperPitch - 1);
        Layout.Parts.push_back({.Kind = EPartKind::pkJumperHeader, .Box = Box, .Columns = 2, .Rows = 1,
                                .Capped = Index == FactoryRange});
        AddLabel(Layout, Ranges[Index], {Box.Right + 4 + TextLength(Ranges[Index], 1) / 2, Box.CenterY()});
    }
    AddLabel(Layout, "RANGE", {Area.CenterX(), Top - 7});
}

// The D/A converter and its decoupling, fitted only on boards ordered with
// the analog output option.
void AddOptionalOutputs(TBoardLayout& Layout, const TJumperArea& Area)
{
    const float X = Area.Highlight.CenterX();
    const float Y = Area.Highlight.CenterY();
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = RectAt(X - 28, Y - 16, 56, 18), .Marking = "DAC-12", .Columns = 10,
                     .Rows = 2, .Area = Area.Name},
            "U9", {X, Y + 10});
    Layout.Parts.push_back({.Kind = EPartKind::pkCapacitor, .Box = RectAt(X - 44, Y - 9, 8, 4.5f), .Area = Area.Name});
    Layout.Parts.push_back({.Kind = EPartKind::pkCapacitor, .Box = RectAt(X + 36, Y - 9, 8, 4.5f), .Area = Area.Name});
    AddLabel(Layout, "D/A OPTION", {X, Y + 22});
}

// One half of the calibration circuit: a small chip centred in its area.
void AddCalibrationChip(TBoardLayout& Layout, const TJumperArea& Area, const char* Marking, const char* Designator)
{
    const float X = Area.Highlight.CenterX();
    const float Y = Area.Highlight.CenterY();
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = RectAt(X - 12, Y - 12, 24, 18), .Marking = Marking, .Columns = 4,
                     .Rows = 2, .Area = Area.Name},
            Designator, {X, Y + 13});
}

// The field wiring enters through one ribbon header; each channel passes a
// series resistor and a filter capacitor on its way to the multiplexer.
void AddInputs(TBoardLayout& Layout)
{
    AddPart(Layout, {.Kind = EPartKind::pkBoxHeader, .Box = {56, 4, 296, 40}, .Columns = 20, .Rows = 2}, "J3", {66, 48});
    AddLabel(Layout, "ANALOG INPUTS", {240, 48});
    for (int Channel = 0; Channel < ChannelCount; ++Channel) {
        float X = ProtectionLeft + Channel * ProtectionPitch;
        AddPart(Layout, {.Kind = EPartKind::pkResistor, .Box = RectAt(X, 66, 8, 4.5f)}, Numbered("R", Channel + 1),
                {X + 4, 78});
        Layout.Parts.push_back({.Kind = EPartKind::pkCapacitor, .Box = RectAt(X, 88, 8, 4.5f)});
        Layout.Traces.push_back({{{X + 4, 40}, {X + 4, 66}}});
        Layout.Traces.push_back({{{X + 4, 92.5f}, {X + 4, 102}, {72.8f + Channel * 5.6f, 112}, {72.8f + Channel * 5.6f, 120}}});
    }
}

void AddConversion(TBoardLayout& Layout)
{
    AddLabel(Layout, "KT-SOLAN", {480, 70}, 2.4f);
    AddLabel(Layout, "8 CH 16-BIT A/D", {480, 90});
    AddLabel(Layout, "PC/104  REV A", {480, 101});

    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {70, 120, 126, 138}, .Marking = "MUX-8", .Columns = 10, .Rows = 2},
            "U1", {98, 150});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {160, 120, 202, 138}, .Marking = "INA-1", .Columns = 8, .Rows = 2},
            "U2", {181, 150});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {240, 120, 296, 138}, .Marking = "ADC-16", .Columns = 10, .Rows = 2},
            "U3", {268, 150});
    AddPart(Layout, {.Kind = EPartKind::pkPlcc, .Box = {330, 100, 388, 158}, .Marking = "KS-02\nCPLD\n2402"}, "U4",
            {359, 170});
    AddPart(Layout, {.Kind = EPartKind::pkElectrolytic, .Box = {512, 112, 542, 142}, .Marking = "47U"}, "C1", {527, 150});
    AddPart(Layout, {.Kind = EPartKind::pkLed, .Box = {568, 90, 576, 95}}, "PWR", {572, 102});

    // The analog supply: an isolated converter with its reservoir capacitors.
    AddPart(Layout, {.Kind = EPartKind::pkRelay, .Box = RectAt(170, 200, 60, 78), .Marking = "DC/DC\n+/-15V\n1W"}, "PS1",
            {200, 286});
    AddPart(Layout, {.Kind = EPartKind::pkElectrolytic, .Box = {250, 206, 280, 236}, .Marking = "22U"}, "C2", {265, 244});
    AddPart(Layout, {.Kind = EPartKind::pkElectrolytic, .Box = {250, 254, 280, 284}, .Marking = "22U"}, "C3", {265, 292});

    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {30, 180, 48, 236}, .Marking = "HCT574", .Columns = 2, .Rows = 10},
            "U5", {39, 172});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {420, 200, 476, 218}, .Marking = "HCT245", .Columns = 10, .Rows = 2},
            "U6", {448, 230});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {420, 440, 462, 458}, .Marking = "OPA-2", .Columns = 8, .Rows = 2},
            "U10", {441, 470});
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(480, 206, 8, 4.5f)}, "C4", {484, 220});
    AddPart(Layout, {.Kind = EPartKind::pkCapacitor, .Box = RectAt(150, 480, 8, 4.5f)}, "C5", {154, 492});
    AddPart(Layout, {.Kind = EPartKind::pkResistor, .Box = RectAt(190, 480, 8, 4.5f)}, "R9", {194, 492});
}

void AddCopper(TBoardLayout& Layout)
{
    // Multiplexer to amplifier to converter, and the converter's bus to the logic.
    for (int Line = 0; Line < 3; ++Line) {
        float Y = 124 + Line * 4.0f;
        Layout.Traces.push_back({{{126, Y}, {160, Y}}});
        Layout.Traces.push_back({{{202, Y}, {240, Y}}});
        Layout.Traces.push_back({{{296, Y}, {330, Y}}});
    }
    // Supply rails from the converter to the analog section and to the bus.
    Layout.Traces.push_back({{{10, 300}, {60, 300}, {60, 180}}, 3});
    Layout.Traces.push_back({{{230, 240}, {250, 240}}, 3});
    Layout.Traces.push_back({{{160, 500}, {590, 500}, {590, 180}, {548, 150}}, 3});
    // The logic drives the bus buffer and reaches down to the calibration circuit.
    for (int Line = 0; Line < 4; ++Line) {
        float X = 392 + Line * 4.0f;
        Layout.Traces.push_back({{{X, 158}, {X, 190}, {X + 30, 200}}});
        Layout.Vias.push_back({X, 180});
    }
    for (int Line = 0; Line < 3; ++Line) {
        float X = 300 + Line * 5.0f;
        Layout.Traces.push_back({{{X, 300}, {X, 390}}});
        Layout.Vias.push_back({X, 300});
    }
}

TBoardLayout BuildLayout()
{
    TBoardLayout Layout;
    Layout.Areas = {
        {"input range", ViewRectToPhoto(52, 150, 40, 76)},
        {"optional outputs", ViewRectToPhoto(250, 200, 100, 50)},
        {"calibration reference", ViewRectToPhoto(155, 256, 40, 36)},
        {"calibration trim", ViewRectToPhoto(205, 256, 40, 36)},
    };
    AddRangeJumpers(Layout, Layout.Areas[0].Highlight);
    AddOptionalOutputs(Layout, Layout.Areas[1]);
    AddCalibrationChip(Layout, Layout.Areas[2], "REF25", "U7");
    AddCalibrationChip(Layout, Layout.Areas[3], "CAL", "U8");
    AddMountingHoles(Layout);
    AddInputs(Layout);
    AddConversion(Layout);
    AddBusConnectors(Layout);
    AddCopper(Layout);
    return Layout;
}

} // namespace

const TBoardLayout& KtSolanLayout()
{
    static const TBoardLayout Layout = BuildLayout();
    return Layout;
}

} // namespace boardphoto
