// PackagePainter.cpp: bodies, leads and markings of the packaged parts.

#include "PackagePainter.h"

#include "BitmapFont.h"
#include "Shading.h"

#include <cmath>
#include <sstream>

namespace boardphoto {

namespace {

// Paints packaged parts by layering shapes, later ones covering earlier ones: typically pads and
// leads, then the body, then dimple and marking. Sizes and positions derive from the part's box,
// so the box sets both place and scale. Blocks and leads use the shared shading helpers, while
// round parts work out a colour for each point in a lambda, where a paint strength of 0 leaves
// what lies beneath. Marking text is split at newlines and centred on the box it is given.
std::vector<std::string> MarkingLines(const std::string& Marking)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Marking);
    for (std::string Line; std::getline(Stream, Line);)
        Lines.push_back(Line);
    return Lines;
}

// Printed or laser-etched text centred on the part, one line under another
// (or beside another, reading upwards, when the part stands).
void PaintMarking(TCanvas& Canvas, const TRectF& Box, const std::string& Marking, float Dot, TColorF Color,
                  ETextDirection Direction, float Alpha)
{
    std::vector<std::string> Lines = MarkingLines(Marking);
    const float LineStep = (GlyphRows + 3) * Dot;
    // Starting half the total span before the centre keeps the group centred: three lines get
    // offsets of minus one step, 0 and plus one step. An empty marking yields no lines and draws
    // nothing.
    const float First = -LineStep * static_cast<float>(Lines.size() - 1) / 2;
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        float Offset = First + LineStep * static_cast<float>(Index);
        TPointF Center = Direction == ETextDirection::tdRight ? TPointF{Box.CenterX(), Box.CenterY() + Offset}
                                                              : TPointF{Box.CenterX() + Offset, Box.CenterY()};
        DrawTextCentered(Canvas, Center, Lines[Index], Dot, Color, Direction, Alpha);
    }
}

void PaintPinOneDimple(TCanvas& Canvas, TPointF Center, float Radius)
{
    Canvas.FillCircle(Center, Radius, Rgb(22, 22, 24));
    // The ring is shifted to the lower right because that wall of a recess faces the light from
    // the upper left.
    Canvas.FillRing({Center.X + 0.3f, Center.Y + 0.3f}, Radius, Radius * 0.7f, Rgb(70, 70, 74), 0.6f);
}

} // namespace

void PaintRelay(TCanvas& Canvas, const TPart& Part)
{
    PaintBlock(Canvas, Part.Box, 2.5f, material::RelayBlue, 2.5f, 1.0f);
    // The sealed lid sits slightly inside the case walls.
    TRectF Lid = Part.Box.Inflate(-4);
    Canvas.Paint(Lid, [&](float X, float Y) {
        float Distance = RoundRectDistance(Lid, 1.5f, X, Y);
        // Distance is negative inside the lid, so only a band 0.8 wide along its edge is darkened
        // and the rest of the case keeps its shading.
        bool Groove = Distance <= 0 && Distance > -0.8f;
        return TPaint{material::RelayBlue.Scaled(0.7f), Groove ? 0.8f : 0.0f};
    });
    PaintMarking(Canvas, Part.Box.Offset(0, 6), Part.Marking, 1, Rgb(225, 230, 240), ETextDirection::tdRight, 0.9f);
    TPointF Mark{Part.Box.Left + 9, Part.Box.Top + 10};
    Canvas.FillRing(Mark, 4, 3, Rgb(225, 230, 240), 0.85f);
    Canvas.Line({Mark.X - 2, Mark.Y}, {Mark.X + 2, Mark.Y}, 0.9f, Rgb(225, 230, 240), 0.85f);
}

void PaintLeadedChip(TCanvas& Canvas, const TPart& Part)
{
    // Two columns decide the case before the rows are looked at, so a part of 2 by 2 counts as
    // standing, with two leads on the left and two on the right.
    const bool Standing = Part.Columns == 2;
    const int Leads = Standing ? Part.Rows : Part.Columns;
    const float Length = Standing ? Part.Box.Height() : Part.Box.Width();
    const float Pitch = Length / static_cast<float>(Leads);
    const float Reach = 4.5f;
    // A lying chip 56 wide with 10 columns has a pitch of 5.6 and leads 2.52 wide. The floor of
    // 1.4 takes over when the pitch falls below about 3.1.
    const float LeadWidth = std::max(1.4f, Pitch * 0.45f);
    for (int Side = 0; Side < 2; ++Side) {
        for (int Index = 0; Index < Leads; ++Index) {
            float Along = (Standing ? Part.Box.Top : Part.Box.Left) + (Index + 0.5f) * Pitch;
            TRectF Pad, Lead;
            if (Standing) {
                float Edge = Side == 0 ? Part.Box.Left - Reach : Part.Box.Right;
                // The pad is one unit longer than the lead and must grow away from the body. On
                // the left it therefore starts one unit earlier, from Left - 5.5 to Left; on the
                // right it runs from Right to Right + 5.5.
                Pad = RectAt(Edge - (Side == 0 ? 1.0f : 0.0f), Along - LeadWidth * 0.75f, Reach + 1, LeadWidth * 1.5f);
                Lead = RectAt(Edge, Along - LeadWidth / 2, Reach, LeadWidth);
            } else {
                float Edge = Side == 0 ? Part.Box.Top - Reach : Part.Box.Bottom;
                Pad = RectAt(Along - LeadWidth * 0.75f, Edge - (Side == 0 ? 1.0f : 0.0f), LeadWidth * 1.5f, Reach + 1);
                Lead = RectAt(Along - LeadWidth / 2, Edge, LeadWidth, Reach);
            }
            Canvas.FillRoundRect(Pad, 0.6f, material::Tin.Scaled(0.85f));
            // The flag follows the lead, not the chip: a lying chip has leads that run up and
            // down, so their streak must too.
            PaintMetal(Canvas, Lead, material::Tin, Standing ? false : true);
        }
    }
    PaintBlock(Canvas, Part.Box, 1.0f, material::EpoxyBlack, 1.2f, 0.7f);
    float Dimple = std::min(Part.Box.Width(), Part.Box.Height()) * 0.11f;
    PaintPinOneDimple(Canvas, {Part.Box.Left + Dimple * 2.2f, Part.Box.Top + Dimple * 2.2f}, Dimple);
    // A body whose shorter side is 18 gets the smaller 0.75 dot; from 20 upwards the dot is 0.85.
    float Dot = std::min(Part.Box.Width(), Part.Box.Height()) < 20 ? 0.75f : 0.85f;
    PaintMarking(Canvas, Part.Box, Part.Marking, Dot, material::Marking,
                 Standing && Part.Rows > 2 ? ETextDirection::tdUp : ETextDirection::tdRight, 0.75f);
}

void PaintPlcc(TCanvas& Canvas, const TPart& Part)
{
    const int PerSide = 11;
    // Six units stay free at each end of a side. The pitch comes from the width alone but also
    // spaces the left and right leads, so the box has to be square.
    const float Pitch = (Part.Box.Width() - 12) / PerSide;
    for (int Index = 0; Index < PerSide; ++Index) {
        float Along = 6 + (Index + 0.5f) * Pitch;
        float W = Pitch * 0.5f;
        // Each lead is 3 long and reaches 0.5 under the body, which is painted afterwards and
        // hides that end, leaving 2.5 showing.
        PaintMetal(Canvas, RectAt(Part.Box.Left + Along - W / 2, Part.Box.Top - 2.5f, W, 3), material::Tin, true);
        PaintMetal(Canvas, RectAt(Part.Box.Left + Along - W / 2, Part.Box.Bottom - 0.5f, W, 3), material::Tin, true);
        PaintMetal(Canvas, RectAt(Part.Box.Left - 2.5f, Part.Box.Top + Along - W / 2, 3, W), material::Tin, false);
        PaintMetal(Canvas, RectAt(Part.Box.Right - 0.5f, Part.Box.Top + Along - W / 2, 3, W), material::Tin, false);
    }
    PaintBlock(Canvas, Part.Box, 1.5f, material::EpoxyBlack, 4.0f, 0.8f);
    PaintPinOneDimple(Canvas, {Part.Box.CenterX(), Part.Box.Top + 9}, 2.2f);
    PaintMarking(Canvas, Part.Box.Offset(0, 4), Part.Marking, 1, material::Marking, ETextDirection::tdRight, 0.8f);
}

void PaintElectrolytic(TCanvas& Canvas, const TPart& Part)
{
    const TPointF Center{Part.Box.CenterX(), Part.Box.CenterY()};
    // The radius uses only the width, so a box that is not square would not fit the can.
    const float Radius = Part.Box.Width() / 2;
    // The printed sleeve shows as a ring around the aluminium top, with the
    // negative stripe on the right.
    Canvas.Paint(Part.Box, [&](float X, float Y) {
        float Dx = X - Center.X;
        float Dy = Y - Center.Y;
        float R = std::sqrt(Dx * Dx + Dy * Dy);
        if (R > Radius)
            return TPaint{{}, 0};
        if (R > Radius * 0.86f) {
            bool Stripe = Dx > Radius * 0.35f;
            TColorF Sleeve = Stripe ? Rgb(170, 175, 185) : Rgb(25, 30, 60);
            // Dx + Dy grows towards the lower right, away from the light. At that rim it is about
            // 1.41 times Radius, which scales the sleeve to about 0.65.
            return TPaint{Sleeve.Scaled(1.0f - 0.25f * (Dx + Dy) / Radius), 1};
        }
        float Light = 1.05f - 0.22f * (Dx + Dy) / Radius;
        TColorF Aluminium = Rgb(200, 202, 206).Scaled(Light);
        bool Vent = (std::fabs(Dx) < 0.7f || std::fabs(Dy) < 0.7f) && R < Radius * 0.6f;
        return TPaint{Vent ? Aluminium.Scaled(0.6f) : Aluminium, 1};
    });
}

void PaintChipPassive(TCanvas& Canvas, const TPart& Part)
{
    const float End = Part.Box.Width() * 0.22f;
    // The solder goes down before the body, which covers its inner part, so just a rim stays
    // visible: 1 beyond the end and 0.6 above and below. The end caps always sit left and right,
    // so the box must lie along X.
    Canvas.FillRect(RectAt(Part.Box.Left - 1, Part.Box.Top - 0.6f, End + 1.5f, Part.Box.Height() + 1.2f), material::Tin.Scaled(0.85f));
    Canvas.FillRect(RectAt(Part.Box.Right - End - 0.5f, Part.Box.Top - 0.6f, End + 1.5f, Part.Box.Height() + 1.2f), material::Tin.Scaled(0.85f));
    // Any kind other than a capacitor gets the dark body, diodes included; the diode is told apart
    // by the band at its right end.
    TColorF Body = Part.Kind == EPartKind::pkCapacitor ? Rgb(176, 146, 104) : Rgb(30, 30, 32);
    PaintBlock(Canvas, Part.Box, 0.4f, Body, 0.7f, 0.5f);
    PaintMetal(Canvas, RectAt(Part.Box.Left, Part.Box.Top, End, Part.Box.Height()), material::Tin, false);
    PaintMetal(Canvas, RectAt(Part.Box.Right - End, Part.Box.Top, End, Part.Box.Height()), material::Tin, false);
    if (Part.Kind == EPartKind::pkDiode)
        Canvas.FillRect(RectAt(Part.Box.Right - End - 1.6f, Part.Box.Top + 0.5f, 1.2f, Part.Box.Height() - 1), Rgb(160, 160, 165));
}

void PaintLed(TCanvas& Canvas, const TPart& Part)
{
    // Passing a capacitor kind gives the pale body and avoids the diode band. The lens then covers
    // the middle, with its ends drawn in further so that tin still shows.
    PaintChipPassive(Canvas, {.Kind = EPartKind::pkCapacitor, .Box = Part.Box});
    TRectF Lens = Part.Box.Inflate(-0.6f);
    Lens.Left += 1.5f;
    Lens.Right -= 1.5f;
    PaintBlock(Canvas, Lens, 0.8f, Rgb(150, 215, 150), 0.6f, 1.0f);
}

void PaintMountingHole(TCanvas& Canvas, const TPart& Part)
{
    const TPointF Center{Part.Box.CenterX(), Part.Box.CenterY()};
    const float Outer = Part.Box.Width() / 2;
    // With a box 34 wide, Outer is 17 and Drill 10.54, and the vias sit midway across the tin at
    // 13.77.
    const float Drill = Outer * 0.62f;
    Canvas.Paint(Part.Box, [&](float X, float Y) {
        float Dx = X - Center.X;
        float Dy = Y - Center.Y;
        float R = std::sqrt(Dx * Dx + Dy * Dy);
        if (R > Outer)
            return TPaint{{}, 0};
        if (R > Drill) {
            // Hot-air levelled tin: slightly domed, so the lit side is brighter.
            float Light = 0.95f - 0.2f * (Dx + Dy) / Outer;
            return TPaint{material::Tin.Scaled(Light), 1};
        }
        // Inside the hole the plated wall shows on the far side only.
        float Wall = Clamp01((R - Drill * 0.8f) / (Drill * 0.2f)) * Clamp01((Dx + Dy) / Drill + 0.3f);
        // Both factors must be above 0 for the wall to show. At the rim the lower right gives 1.41
        // + 0.3, clamped to 1, while the upper left gives -1.41 + 0.3, clamped to 0.
        return TPaint{material::Hole.Mixed(material::Tin.Scaled(0.6f), Wall), 1};
    });
    for (int Index = 0; Index < 8; ++Index) {
        // Diagonal steps use 0.7071 so that all eight vias lie at the same distance from the
        // centre.
        static const float Directions[8][2] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                               {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
        TPointF Via{Center.X + Directions[Index][0] * (Outer + Drill) / 2, Center.Y + Directions[Index][1] * (Outer + Drill) / 2};
        Canvas.FillCircle(Via, 1.1f, material::Hole.Mixed(material::Tin, 0.3f));
    }
}

} // namespace boardphoto
