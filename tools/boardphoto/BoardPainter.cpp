// BoardPainter.cpp: the painting order of the photograph. Everything lying on
// the board is painted before anything standing on it, and all shadows before
// all parts, so a tall part's shadow falls on the board and not on top of a
// neighbour painted earlier.

#include "BoardPainter.h"

#include "BitmapFont.h"
#include "HeaderPainter.h"
#include "PackagePainter.h"
#include "Random.h"
#include "Shading.h"

#include <cmath>

namespace boardphoto {

namespace {

// Subpixels per photo pixel along each axis.
constexpr int Supersampling = 3;

enum ETextureSeed : std::uint32_t { tsMottle = 11, tsWeave = 12, tsGrain = 13, tsSilkWear = 14 };

// Mask thickness varies gently over the board and the glass weave shows
// faintly through it.
void PaintSolderMask(TCanvas& Canvas)
{
    Canvas.Transform([](float X, float Y, TColorF) {
        float Mottle = ValueNoise(X, Y, 70, tsMottle);
        float Weave = ValueNoise(X, Y, 3.2f, tsWeave);
        return material::SolderMask.Scaled(0.88f + 0.16f * Mottle + 0.06f * Weave);
    });
    // The routed edge of the board is bevelled and catches less light.
    const float Rim = 2.5f;
    const float Width = static_cast<float>(Canvas.Width());
    const float Height = static_cast<float>(Canvas.Height());
    Canvas.Paint({0, 0, Width, Height}, [&](float X, float Y) {
        float Edge = std::min(std::min(X, Width - X), std::min(Y, Height - Y));
        return TPaint{Rgb(10, 40, 20), Edge < Rim ? 0.6f * (1 - Edge / Rim) : 0.0f};
    });
}

void PaintCopper(TCanvas& Canvas, const TBoardLayout& Layout)
{
    for (const TTrace& Trace : Layout.Traces) {
        for (std::size_t Index = 1; Index < Trace.Points.size(); ++Index) {
            // The mask rides up over the copper; its shoulders catch the light.
            Canvas.Line(Trace.Points[Index - 1], Trace.Points[Index], Trace.Width + 0.8f, material::MaskOverCopper.Scaled(1.12f), 0.5f);
            Canvas.Line(Trace.Points[Index - 1], Trace.Points[Index], Trace.Width, material::MaskOverCopper);
        }
    }
    for (TPointF Via : Layout.Vias) {
        Canvas.FillCircle(Via, 2.6f, material::Tin.Scaled(0.9f));
        Canvas.FillCircle({Via.X + 0.2f, Via.Y + 0.2f}, 1.1f, material::Hole);
    }
}

// Screen-printed ink is slightly uneven, so each label gets its own opacity.
void PaintSilkscreen(TCanvas& Canvas, const TBoardLayout& Layout)
{
    TRandom Wear(tsSilkWear);
    for (const TRectF& Outline : Layout.SilkOutlines) {
        float Alpha = Wear.Between(0.75f, 0.9f);
        Canvas.Line({Outline.Left, Outline.Top}, {Outline.Right, Outline.Top}, 1.1f, material::Silkscreen, Alpha);
        Canvas.Line({Outline.Right, Outline.Top}, {Outline.Right, Outline.Bottom}, 1.1f, material::Silkscreen, Alpha);
        Canvas.Line({Outline.Right, Outline.Bottom}, {Outline.Left, Outline.Bottom}, 1.1f, material::Silkscreen, Alpha);
        Canvas.Line({Outline.Left, Outline.Bottom}, {Outline.Left, Outline.Top}, 1.1f, material::Silkscreen, Alpha);
    }
    for (const TSilkLabel& Label : Layout.Labels)
        DrawTextCentered(Canvas, Label.Center, Label.Text, Label.Dot, material::Silkscreen, Label.Direction,
                         Wear.Between(0.8f, 0.95f));
}

// How a part stands off the board: the reach of its shadow and its softness.
struct TStandoff {
    float Offset;
    float Blur;
    float Opacity;
};

TStandoff StandoffOf(const TPart& Part)
{
    switch (Part.Kind) {
    case EPartKind::pkRelay:
    case EPartKind::pkElectrolytic:
        return {5.5f, 6, 0.6f};
    case EPartKind::pkBoxHeader:
    case EPartKind::pkStackConnector:
        return {4, 4.5f, 0.6f};
    case EPartKind::pkJumperHeader:
        return {Part.Capped ? 3.0f : 2.2f, 2.5f, 0.55f};
    case EPartKind::pkPinHeader:
    case EPartKind::pkPlcc:
        return {2.5f, 3, 0.5f};
    case EPartKind::pkSoic:
    case EPartKind::pkOptocoupler:
        return {1.8f, 2.2f, 0.5f};
    case EPartKind::pkResistor:
    case EPartKind::pkCapacitor:
    case EPartKind::pkDiode:
    case EPartKind::pkLed:
        return {0.8f, 1, 0.4f};
    case EPartKind::pkMountingHole:
        break;
    }
    return {0, 0, 0};
}

void PaintShadow(TCanvas& Canvas, const TPart& Part)
{
    TStandoff Standoff = StandoffOf(Part);
    if (Standoff.Opacity <= 0)
        return;
    float Radius = Part.Kind == EPartKind::pkElectrolytic ? Part.Box.Width() / 2 : 1.5f;
    Canvas.SoftShadow(Part.Box.Offset(Standoff.Offset * 0.8f, Standoff.Offset), Radius, Standoff.Blur, Standoff.Opacity);
}

void PaintPart(TCanvas& Canvas, const TPart& Part)
{
    switch (Part.Kind) {
    case EPartKind::pkJumperHeader:
        return PaintJumperHeader(Canvas, Part);
    case EPartKind::pkPinHeader:
        return PaintPinField(Canvas, Part);
    case EPartKind::pkStackConnector:
        return PaintStackConnector(Canvas, Part);
    case EPartKind::pkBoxHeader:
        return PaintBoxHeader(Canvas, Part);
    case EPartKind::pkRelay:
        return PaintRelay(Canvas, Part);
    case EPartKind::pkOptocoupler:
    case EPartKind::pkSoic:
        return PaintLeadedChip(Canvas, Part);
    case EPartKind::pkPlcc:
        return PaintPlcc(Canvas, Part);
    case EPartKind::pkElectrolytic:
        return PaintElectrolytic(Canvas, Part);
    case EPartKind::pkResistor:
    case EPartKind::pkCapacitor:
    case EPartKind::pkDiode:
        return PaintChipPassive(Canvas, Part);
    case EPartKind::pkLed:
        return PaintLed(Canvas, Part);
    case EPartKind::pkMountingHole:
        return PaintMountingHole(Canvas, Part);
    }
}

// A lamp above the upper left and its reflection in the mask, the fall-off of
// the lens towards the corners, a faint warm cast, and sensor grain that is the same for all subpixels of
// one photo pixel so that it survives the downsampling.
void PaintCameraLight(TCanvas& Canvas)
{
    const float Width = static_cast<float>(Canvas.Width());
    const float Height = static_cast<float>(Canvas.Height());
    Canvas.Transform([&](float X, float Y, TColorF Color) {
        float U = X / Width;
        float V = Y / Height;
        float Lamp = 1.10f - 0.10f * U - 0.14f * V;
        float Du = (U - 0.45f) * 2;
        float Dv = (V - 0.45f) * 2;
        float R2 = Du * Du + Dv * Dv;
        float Vignette = 1 - 0.10f * R2 - 0.04f * R2 * R2;
        auto Px = static_cast<std::int32_t>(X);
        auto Py = static_cast<std::int32_t>(Y);
        float Grain = (LatticeValue(Px, Py, tsGrain) - 0.5f) * 0.035f;
        float Light = Lamp * Vignette;
        // The glossy mask mirrors the lamp as a broad soft patch.
        float Sx = (U - 0.28f) * 1.6f;
        float Sy = (V - 0.22f) * 2.2f;
        float Reflection = 0.05f * Clamp01(1 - (Sx * Sx + Sy * Sy));
        return TColorF{Color.R * Light * 1.02f + Grain + Reflection, Color.G * Light + Grain + Reflection,
                       Color.B * Light * 0.96f + Grain + Reflection};
    });
}

} // namespace

TRgbImage PaintBoard(const TBoardLayout& Layout)
{
    TCanvas Canvas(PhotoWidth, PhotoHeight, Supersampling, material::SolderMask);
    PaintSolderMask(Canvas);
    PaintCopper(Canvas, Layout);
    PaintSilkscreen(Canvas, Layout);
    for (const TPart& Part : Layout.Parts)
        PaintShadow(Canvas, Part);
    for (const TPart& Part : Layout.Parts)
        PaintPart(Canvas, Part);
    PaintCameraLight(Canvas);
    return Canvas.Resolve();
}

} // namespace boardphoto
