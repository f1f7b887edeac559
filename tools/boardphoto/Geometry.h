// Geometry.h: the few value types the photograph generator draws with.
// Coordinates are photo pixels as floats, so parts can sit between pixels
// and the supersampled canvas still places their edges exactly.
#pragma once

namespace boardphoto {

struct TPointF {
    float X{0};
    float Y{0};
};

// A box from (Left, Top) to (Right, Bottom), right and bottom exclusive.
struct TRectF {
    float Left{0};
    float Top{0};
    float Right{0};
    float Bottom{0};

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    float CenterX() const { return (Left + Right) / 2; }
    float CenterY() const { return (Top + Bottom) / 2; }
    TRectF Offset(float Dx, float Dy) const { return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy}; }
    TRectF Inflate(float D) const { return {Left - D, Top - D, Right + D, Bottom + D}; }
    bool Intersects(const TRectF& Other) const
    {
        return Left < Other.Right && Other.Left < Right && Top < Other.Bottom && Other.Top < Bottom;
    }
};

inline TRectF RectAt(float Left, float Top, float Width, float Height)
{
    return {Left, Top, Left + Width, Top + Height};
}

// Linear RGB-ish colour in 0..1 per channel; blending happens in this space.
struct TColorF {
    float R{0};
    float G{0};
    float B{0};

    TColorF Scaled(float F) const { return {R * F, G * F, B * F}; }
    TColorF Mixed(const TColorF& Other, float T) const
    {
        return {R + (Other.R - R) * T, G + (Other.G - G) * T, B + (Other.B - B) * T};
    }
};

inline TColorF Rgb(int R, int G, int B)
{
    return {R / 255.0f, G / 255.0f, B / 255.0f};
}

} // namespace boardphoto
