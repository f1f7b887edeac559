// LayoutParts.cpp: the parts and labels shared by the maker's board layouts.

#include "LayoutParts.h"

namespace boardphoto {

// Appends parts and silkscreen labels to a layout that the caller owns. Nothing is cleared or
// checked for duplicates, so a second call to a helper adds its parts again. The bus connectors
// and their chips go through AddPart, which stores the part and then its designator, while the
// mounting holes are pushed directly and so carry no label.
std::string Numbered(const char* Prefix, int Number)
{
    std::string Text = Prefix;
    Text += std::to_string(Number);
    return Text;
}

void AddLabel(TBoardLayout& Layout, std::string Text, TPointF Center, float Dot, ETextDirection Direction)
{
    Layout.Labels.push_back({std::move(Text), Center, Dot, Direction});
}

void AddPart(TBoardLayout& Layout, TPart Part, const std::string& Designator, TPointF LabelCenter,
             ETextDirection Direction)
{
    Layout.Parts.push_back(std::move(Part));
    AddLabel(Layout, Designator, LabelCenter, 1, Direction);
}

void AddMountingHoles(TBoardLayout& Layout)
{
    const float Radius = 17;
    const TPointF Centers[] = {{32, 32}, {568, 32}, {32, 604}, {568, 604}};
    for (TPointF Center : Centers)
        Layout.Parts.push_back({.Kind = EPartKind::pkMountingHole,
                                .Box = {Center.X - Radius, Center.Y - Radius, Center.X + Radius, Center.Y + Radius}});
}

void AddBusConnectors(TBoardLayout& Layout)
{
    // Each connector is its column count times Pitch plus 8 wide. That gives 298 from 238 and 472
    // from 64, so both end at 536; a new Pitch would break this shared right edge.
    const float Pitch = 14.5f;
    AddPart(Layout, {.Kind = EPartKind::pkStackConnector, .Box = {238, 536, 238 + 20 * Pitch + 8, 573}, .Columns = 20, .Rows = 2},
            "J2/P2", {214, 555});
    AddPart(Layout, {.Kind = EPartKind::pkStackConnector, .Box = {64, 584, 64 + 32 * Pitch + 8, 621}, .Columns = 32, .Rows = 2},
            "J1/P1", {36, 572});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {70, 538, 126, 556}, .Marking = "HCT245", .Columns = 10, .Rows = 2},
            "U23", {98, 567});
    AddPart(Layout, {.Kind = EPartKind::pkSoic, .Box = {140, 538, 182, 556}, .Marking = "HCT138", .Columns = 8, .Rows = 2},
            "U24", {161, 567});
}

} // namespace boardphoto
