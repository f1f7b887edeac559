// Label.cpp: text painted on the parent's surface, sized to its text when AutoSize is on.
#include "platform/widgets/StdCtrls.h"

#include "platform/core/Properties.h"

namespace {

// Draws a caption and works out how much room it needs. A change that affects only the look, such
// as alignment, layout or transparency, just repaints; one that can alter the text's extent, such
// as caption, font or wrapping, calls AdjustSize before repainting. CanAutoSize measures the text,
// and Paint turns the stored properties into drawing flags.
const TEnumNames TextLayoutNames = {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
    InitAutoSize(true);
}

const TPropertyTable& TLabel::PublishedProperties() const
{
    static const TPropertyTable Table("TLabel", &TControl::PublishedProperties(), {
        EnumProperty("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify, AlignmentNames),
        Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true),
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        EnumProperty("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop, TextLayoutNames),
        Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true),
        Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false),
        Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
    });
    return Table;
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    // Measures again once loading is done, when caption, font and wrapping have their loaded
    // values.
    AdjustSize();
}

void TLabel::TextChanged()
{
    AdjustSize();
    Invalidate();
}

void TLabel::FontChanged()
{
    AdjustSize();
    Invalidate();
}

bool TLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // A one-pixel bitmap lends a canvas to measure on, so the size can be found outside painting.
    // A blank caption is measured as a space to keep the height of a line. With wrapping on, the
    // current width is the limit and only the height changes: a label 100 wide stays 100 wide and
    // grows downwards.
    TBitmap Measure(1, 1);
    Measure.Canvas()->Font()->Assign(Font());
    TPoint Extent = Measure.Canvas()->TextExtent(Caption().empty() ? " " : Caption(), FWordWrap ? Width() : 0);
    // A label stretched along the top or bottom edge, or filling its parent, keeps that width.
    const bool KeepsWidth = Align() == alTop || Align() == alBottom || Align() == alClient;
    if (!FWordWrap && !KeepsWidth)
        NewWidth = Extent.X;
    NewHeight = Extent.Y;
    return true;
}

void TLabel::Paint()
{
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(FTransparent ? bsClear : bsSolid);
    C->Brush()->SetColor(Color());
    // One horizontal and one vertical flag are combined: taRightJustify with tlCenter gives
    // tfRight | tfVerticalCenter.
    unsigned Flags = FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft;
    Flags |= FLayout == tlCenter ? tfVerticalCenter : FLayout == tlBottom ? tfBottom : tfTop;
    if (FWordWrap)
        Flags |= tfWordWrap;
    C->TextRect(ClientRect(), Caption(), Flags);
}
