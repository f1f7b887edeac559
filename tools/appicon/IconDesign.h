// IconDesign.h: the desktop icon of a board's settings program, as a list of shapes on a
// 256-unit square. The SVG and every PNG size are drawn from this one list, so they agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace appicon {

constexpr int DesignSize = 256;

struct TRgb {
    std::uint8_t R, G, B;
};

enum class EShapeKind { skRoundRect, skCircle };

// A filled shape with an optional outline. A round rectangle's corners have Radius; a circle
// is the one inscribed in its box. An outline of width 0 is none; a shape with no fill is
// only its outline.
struct TShape {
    EShapeKind Kind;
    float X, Y, Width, Height;
    float Radius{0};
    bool Filled{true};
    TRgb Fill{0, 0, 0};
    float OutlineWidth{0};
    TRgb Outline{0, 0, 0};
};

struct TIconDesign {
    std::string Name;  // the installed program's name, which the icon files carry
    std::vector<TShape> Shapes;  // drawn in order, later over earlier
};

// The design for a board ("kt-varne" or "kt-solan"); throws std::invalid_argument otherwise.
TIconDesign DesignForBoard(const std::string& Board);

}  // namespace appicon
