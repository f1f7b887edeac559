// SheetRecording.h: a canvas that draws on a bitmap as a PNG page does and also keeps what was
// written where and in which type, and which boxes and lines were drawn: what a PDF's extracted
// text cannot tell (bold, colour, a mark beside a line, whether anything runs off the page).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

struct TWrittenText {
    std::string Text;
    TRect Box;
    TFontStyles Style;
    TColor Color;
    int Height;
};

struct TDrawnBox {
    TRect Box;
    TColor PenColor;
    TColor BrushColor;
    bool Filled;
};

struct TDrawnLine {
    TPoint From;
    TPoint To;
    TColor Color;
};

class TRecordingCanvas : public TCanvas {
public:
    explicit TRecordingCanvas(TBitmap* Surface) : TCanvas(Surface) {}

    using TCanvas::Rectangle;
    void TextRect(const TRect& Box, const std::string& Text, unsigned Flags) override
    {
        Texts.push_back({Text, Box, Font()->Style(), Font()->Color(), Font()->PixelHeight()});
        TCanvas::TextRect(Box, Text, Flags);
    }
    void Rectangle(int Left, int Top, int Right, int Bottom) override
    {
        Boxes.push_back({{Left, Top, Right, Bottom}, Pen()->Color(), Brush()->Color(), Brush()->Style() == bsSolid});
        TCanvas::Rectangle(Left, Top, Right, Bottom);
    }
    void LineTo(int X, int Y) override
    {
        Lines.push_back({PenPos(), {X, Y}, Pen()->Color()});
        TCanvas::LineTo(X, Y);
    }

    // The first text written that is Text exactly; nullptr when none is.
    const TWrittenText* Written(const std::string& Text) const
    {
        const auto Found = std::find_if(Texts.begin(), Texts.end(),
                                        [&Text](const TWrittenText& Written) { return Written.Text == Text; });
        return Found == Texts.end() ? nullptr : &*Found;
    }

    std::vector<TWrittenText> Texts;
    std::vector<TDrawnBox> Boxes;
    std::vector<TDrawnLine> Lines;
};
