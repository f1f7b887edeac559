// SvgText.cpp: the icon design as SVG, one element per shape, in design units.
#include <cstdio>
#include <sstream>

#include "IconWriters.h"

namespace appicon {

namespace {

// Turns the shape list into SVG text, one self-closing element per shape in list order, which SVG
// paints later over earlier. Geometry is written by the shape's kind, and the shared fill and
// stroke attributes are appended after it.
std::string Hex(TRgb Colour)
{
    // Exactly fits '#', six hex digits and the closing zero.
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", Colour.R, Colour.G, Colour.B);
    return Text;
}

std::string Paint(const TShape& Shape)
{
    std::ostringstream Out;
    // An unfilled shape needs an explicit "none", because SVG fills with black when the attribute
    // is absent.
    Out << " fill=\"" << (Shape.Filled ? Hex(Shape.Fill) : "none") << '"';
    if (Shape.OutlineWidth > 0)
        Out << " stroke=\"" << Hex(Shape.Outline) << "\" stroke-width=\"" << Shape.OutlineWidth << '"';
    return Out.str();
}

}  // namespace

std::string SvgText(const TIconDesign& Design)
{
    std::ostringstream Out;
    Out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << DesignSize << "\" height=\"" << DesignSize
        << "\" viewBox=\"0 0 " << DesignSize << ' ' << DesignSize << "\">\n";
    for (const TShape& Shape : Design.Shapes) {
        if (Shape.Kind == EShapeKind::skCircle)
            Out << "  <circle cx=\"" << Shape.X + Shape.Width / 2 << "\" cy=\"" << Shape.Y + Shape.Height / 2
                << "\" r=\"" << Shape.Width / 2 << '"';
        else
            Out << "  <rect x=\"" << Shape.X << "\" y=\"" << Shape.Y << "\" width=\"" << Shape.Width
                << "\" height=\"" << Shape.Height << "\" rx=\"" << Shape.Radius << '"';
        Out << Paint(Shape) << "/>\n";
    }
    Out << "</svg>\n";
    return Out.str();
}

}  // namespace appicon
