// ExtCtrls.cpp: the panel face.
#include "platform/widgets/ExtCtrls.h"

#include "platform/core/Properties.h"

// Publishes the panel's properties and paints its face. The name tables pair each enum value with
// its text for the property tables. The setters store a changed value and call Invalidate, so that
// the face is drawn again from the fields. Paint works inwards from the client rectangle:
// background, outer bevel, border gap, inner bevel, then the caption in what is left.
const TEnumNames BevelCutNames = {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
const TEnumNames AlignmentNames = {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

namespace {
const TEnumNames ControlBorderStyleNames = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Adds to the inherited style instead of replacing it. Paint fills the whole client rectangle
    // first, as csOpaque promises; an override that leaves gaps would break that.
    SetControlStyle(ControlStyle() | csSetCaption | csOpaque | csReplicatable);
    SetBounds(0, 0, 185, 41);
}

const TPropertyTable& TCustomPanel::PublishedProperties() const
{
    // Built once, on the first call, and chained to TWinControl's table. The defaults here repeat
    // the member initialisers in the header, so the two must change together.
    static const TPropertyTable Table("TCustomPanel", &TWinControl::PublishedProperties(), {
        EnumProperty("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter, AlignmentNames),
        EnumProperty("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone, BevelCutNames),
        EnumProperty("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised, BevelCutNames),
        Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1),
        CoordinateProperty("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0),
        EnumProperty("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, bsNone,
                     ControlBorderStyleNames),
        Property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint, true),
    });
    return Table;
}

const TPropertyTable& TPanel::PublishedProperties() const
{
    static const TPropertyTable Table("TPanel", &TCustomPanel::PublishedProperties(), {
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
    });
    return Table;
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    // An unchanged value returns early and costs no repaint; the other setters here do the same.
    if (Value == FBevelInner)
        return;
    FBevelInner = Value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    if (Value == FBevelOuter)
        return;
    FBevelOuter = Value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value)
{
    if (Value == FBevelWidth)
        return;
    FBevelWidth = Value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value)
{
    if (Value == FBorderWidth)
        return;
    FBorderWidth = Value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::Paint()
{
    TCanvas* C = Canvas();
    TRect Face = ClientRect();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(Face);
    // Draws one bevel as nested one-pixel rings and shrinks Face, captured by reference, by a
    // pixel on each side per ring. What is drawn next therefore starts inside it: a width of 2
    // turns a 185 by 41 face into 181 by 37.
    auto Frame = [&](TBevelCut Cut) {
        if (Cut == bvNone)
            return;
        // The check for an empty face ends the loop early when the bevel is wider than the panel
        // has room for.
        for (int Step = 0; Step < FBevelWidth && !Face.IsEmpty(); ++Step) {
            TColor TopLeft = Cut == bvRaised ? clBtnHighlight : clBtnShadow;
            TColor BottomRight = Cut == bvRaised ? clBtnShadow : clBtnHighlight;
            // Drawn in the panel's own colour, this bevel takes up room without showing.
            if (Cut == bvSpace)
                TopLeft = BottomRight = Color();
            C->Pen()->SetStyle(psSolid);
            C->Pen()->SetColor(TopLeft);
            // One path round the ring: up the left side and along the top in the first colour,
            // then down the right side and back along the bottom in the second. Right and Bottom
            // lie just outside the face, hence the - 1.
            C->MoveTo(Face.Left, Face.Bottom - 1);
            C->LineTo(Face.Left, Face.Top);
            C->LineTo(Face.Right - 1, Face.Top);
            C->Pen()->SetColor(BottomRight);
            C->LineTo(Face.Right - 1, Face.Bottom - 1);
            C->LineTo(Face.Left - 1, Face.Bottom - 1);
            Face = {Face.Left + 1, Face.Top + 1, Face.Right - 1, Face.Bottom - 1};
        }
    };
    Frame(FBevelOuter);
    // The border is only a gap in the background colour, moving the inner bevel and the caption
    // inwards.
    Face = {Face.Left + FBorderWidth, Face.Top + FBorderWidth, Face.Right - FBorderWidth, Face.Bottom - FBorderWidth};
    Frame(FBevelInner);
    if (Caption().empty())
        return;
    // The font must be set before the caption is measured, since TextWidth and TextHeight go by
    // the canvas font.
    C->Font()->Assign(Font());
    // Keeps the text from painting a background box over the face.
    C->Brush()->SetStyle(bsClear);
    int TextWidth = C->TextWidth(Caption());
    // With the default bevel on a 185 wide panel Face runs from 1 to 184, so a caption 50 wide
    // starts at 3 on the left, 132 on the right or 67 in the centre.
    int X = FAlignment == taLeftJustify  ? Face.Left + 2
            : FAlignment == taRightJustify ? Face.Right - 2 - TextWidth
                                          : (Face.Left + Face.Right - TextWidth) / 2;
    C->TextOut(X, (Face.Top + Face.Bottom - C->TextHeight(Caption())) / 2, Caption());
}
