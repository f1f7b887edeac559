// IconDesign.cpp: a board seen from above: solder mask, the stacking bus connector, mounting
// holes, an open and an installed jumper drawn as the program draws them, and the highlight
// ring the program puts over a jumper area, in the colour of that board's first circle.
#include "IconDesign.h"

#include <stdexcept>

namespace appicon {

namespace {

// The board's own materials, as on its photograph.
constexpr TRgb SolderMask{22, 96, 48};
constexpr TRgb BoardEdge{12, 58, 28};
constexpr TRgb BlackPlastic{34, 34, 37};
constexpr TRgb Gold{214, 176, 84};
constexpr TRgb Tin{196, 198, 196};
constexpr TRgb Hole{22, 22, 24};
// The jumper control's default colours: grey base, yellow pins, maroon cap, black outline.
constexpr TRgb JumperBase{128, 128, 128};
constexpr TRgb JumperPin{255, 255, 0};
constexpr TRgb JumperCap{128, 0, 0};
constexpr TRgb Black{0, 0, 0};

TShape RoundRect(float X, float Y, float Width, float Height, float Radius, TRgb Fill)
{
    return {EShapeKind::skRoundRect, X, Y, Width, Height, Radius, true, Fill};
}

TShape Circle(float CentreX, float CentreY, float Radius, TRgb Fill)
{
    return {EShapeKind::skCircle, CentreX - Radius, CentreY - Radius, 2 * Radius, 2 * Radius, 0, true, Fill};
}

TShape Outlined(TShape Shape, float Width, TRgb Colour)
{
    Shape.OutlineWidth = Width;
    Shape.Outline = Colour;
    return Shape;
}

void AddBoard(std::vector<TShape>& Shapes)
{
    Shapes.push_back(Outlined(RoundRect(12, 24, 232, 208, 16, SolderMask), 6, BoardEdge));
    for (float X : {34.0f, 222.0f})
        for (float Y : {46.0f, 210.0f}) {
            Shapes.push_back(Circle(X, Y, 10, Tin));
            Shapes.push_back(Circle(X, Y, 5, Hole));
        }
    Shapes.push_back(RoundRect(56, 36, 144, 22, 3, BlackPlastic));
    for (int Pin = 0; Pin < 8; ++Pin)
        Shapes.push_back(RoundRect(63 + 17.0f * float(Pin), 42, 10, 10, 2, Gold));
}

// A jumper 56 x 30 with its left edge at X, pins where the program puts them.
void AddJumper(std::vector<TShape>& Shapes, float X, float Y, bool Installed)
{
    if (Installed)
        Shapes.push_back(Outlined(RoundRect(X, Y, 56, 30, 0, JumperCap), 3, Black));
    else
        Shapes.push_back(Outlined(RoundRect(X + 2, Y + 2, 52, 26, 7, JumperBase), 3, Black));
    Shapes.push_back(Circle(X + 18, Y + 15, 6, JumperPin));
    Shapes.push_back(Circle(X + 38, Y + 15, 6, JumperPin));
}

void AddRing(std::vector<TShape>& Shapes, TRgb Colour)
{
    TShape Ring = Outlined(Circle(128, 146, 72, Black), 12, Colour);
    Ring.Filled = false;
    Shapes.push_back(Ring);
}

}  // namespace

TIconDesign DesignForBoard(const std::string& Board)
{
    TIconDesign Design;
    TRgb RingColour;
    if (Board == "kt-varne") {
        Design.Name = "kt-varne-settings";
        RingColour = {255, 255, 0};  // its circles are settings circles
    } else if (Board == "kt-solan") {
        Design.Name = "kt-solan-settings";
        RingColour = {255, 0, 0};  // its calibration circles set it apart
    } else {
        throw std::invalid_argument("unknown board " + Board);
    }
    AddBoard(Design.Shapes);
    AddJumper(Design.Shapes, 66, 131, false);
    AddJumper(Design.Shapes, 134, 131, true);
    AddRing(Design.Shapes, RingColour);
    return Design;
}

}  // namespace appicon
