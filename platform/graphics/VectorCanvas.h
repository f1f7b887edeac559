// VectorCanvas.h: a canvas whose shapes, text and pictures become the drawing commands of a
// page (a PDF file, a printer) instead of pixels, so that what is drawn prints sharp at any size.
#pragma once

#include <memory>

#include "platform/graphics/Graphics.h"

// A placement of a drawing on the page: point (x, y) of the drawing lands on
// (M11 x + M21 y + DX, M12 x + M22 y + DY). Quarter turns and moves are all a page needs.
struct TPlacement {
    double M11{1}, M12{0}, M21{0}, M22{1}, DX{0}, DY{0};
};

// Coordinates are the page's own units (96 to the inch), whatever the resolution of the device
// below. The shapes follow the pixel canvas's box rules: a rectangle (l, t, r, b) is the area
// l..r by t..b, its pen outline lies inside it, and ellipses are inscribed in the same box.
// Pixel reads and block copies have no meaning on a page and do nothing. Made only by the
// platform's page writers, which own the device it draws on.
class TVectorCanvas : public TCanvas {
    CLASS_NAME(TVectorCanvas)
public:
    struct TPainter;
    explicit TVectorCanvas(std::unique_ptr<TPainter> Painter);
    ~TVectorCanvas() override;

    using TCanvas::Ellipse;
    using TCanvas::Rectangle;
    void Rectangle(int Left, int Top, int Right, int Bottom) override;
    void RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight) override;
    void Ellipse(int Left, int Top, int Right, int Bottom) override;
    void FillRect(const TRect& R) override;
    void LineTo(int X, int Y) override;
    void StretchDraw(const TRect& Rect, const TGraphic* Graphic) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    void TextRect(const TRect& Box, const std::string& Text, unsigned Flags) override;
    TPoint TextExtent(const std::string& Text, int WrapWidth = 0) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;

    // Draws everything up to the matching PopPlacement placed by Placement, within the
    // placement in force.
    void PushPlacement(const TPlacement& Placement);
    void PopPlacement();

private:
    std::unique_ptr<TPainter> FPainter;
};
