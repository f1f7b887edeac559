// Types.h: the small value types every layer speaks: points, rectangles, colours.
// Colours are $00BBGGRR (red in the low byte); a top byte of $80 names a system colour.
#pragma once

#include <cstdint>

struct TPoint {
    int X{0};
    int Y{0};
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A half-open box: columns Left..Right-1 and rows Top..Bottom-1.
struct TRect {
    int Left{0};
    int Top{0};
    int Right{0};
    int Bottom{0};

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    TRect Offset(int DX, int DY) const { return {Left + DX, Top + DY, Right + DX, Bottom + DY}; }
    // Grown by DX on the left and right and DY above and below; negative values shrink it.
    TRect Inflate(int DX, int DY) const { return {Left - DX, Top - DY, Right + DX, Bottom + DY}; }
    TRect Intersect(const TRect& Other) const;
    // The smallest rectangle holding both.
    TRect Union(const TRect& Other) const;
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }

inline TRect TRect::Intersect(const TRect& Other) const
{
    TRect Result{Left > Other.Left ? Left : Other.Left, Top > Other.Top ? Top : Other.Top,
                 Right < Other.Right ? Right : Other.Right, Bottom < Other.Bottom ? Bottom : Other.Bottom};
    if (Result.IsEmpty())
        return {};
    return Result;
}

inline TRect TRect::Union(const TRect& Other) const
{
    return {Left < Other.Left ? Left : Other.Left, Top < Other.Top ? Top : Other.Top,
            Right > Other.Right ? Right : Other.Right, Bottom > Other.Bottom ? Bottom : Other.Bottom};
}

using TColor = std::int32_t;

constexpr TColor RGB(int Red, int Green, int Blue) { return TColor(Red | (Green << 8) | (Blue << 16)); }
constexpr int GetRValue(TColor Color) { return Color & 0xFF; }
constexpr int GetGValue(TColor Color) { return (Color >> 8) & 0xFF; }
constexpr int GetBValue(TColor Color) { return (Color >> 16) & 0xFF; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor SystemColor(int Index) { return TColor(0x80000000u | unsigned(Index)); }
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clInfoBk = SystemColor(24);

// Resolves a system colour to the plain RGB value this platform shows for it.
TColor ColorToRGB(TColor Color);
