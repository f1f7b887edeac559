// ComCtrls.cpp: the status bar face: a separating line on top, then the panels left to right,
// the last one taking the remaining width, each text cut with an ellipsis where it is too long.
#include "platform/widgets/ComCtrls.h"

#include "platform/core/Properties.h"

namespace {

// Lays out, measures and paints a row of text panels. TextBox works out where a panel's text lies,
// ShownText measures the text against that box, and both Paint and DescribeCutTexts go through
// ShownText, so the description follows the same cuts as the picture. A text set through
// SetPanelText, a new size or a new font runs DescribeCutTexts again, since each can alter what
// fits.
const std::string Ellipsis = "\xE2\x80\xA6";

// Whether Byte begins a character of a UTF-8 text.
bool StartsCharacter(char Byte)
{
    // Continuation bytes have 10 as their top bits: 0xA6 & 0xC0 is 0x80, so it is refused, while
    // 0xE2 gives 0xC0 and begins a character.
    return (static_cast<unsigned char>(Byte) & 0xC0) != 0x80;
}

// The longest beginning of Text, cut between characters and without the spaces before the cut,
// that fits Width with the ellipsis after it; the ellipsis alone where nothing more fits.
std::string Elided(TCanvas& Canvas, const std::string& Text, int Width)
{
    // Both are byte lengths; TooLong starts as the whole text, which ShownText has already found
    // too wide. With "Ready now" and room for "Ready …" but no more, Fits goes 0, 4, 6 and 7
    // proves too long; the space is then dropped, leaving "Ready…".
    std::size_t Fits = 0, TooLong = Text.size();
    while (TooLong - Fits > 1) {
        std::size_t Middle = (Fits + TooLong) / 2;
        while (Middle > Fits && !StartsCharacter(Text[Middle]))
            --Middle;
        if (Middle == Fits)
            break;
        if (Canvas.TextWidth(Text.substr(0, Middle) + Ellipsis) <= Width)
            Fits = Middle;
        else
            TooLong = Middle;
    }
    std::string Kept = Text.substr(0, Fits);
    while (!Kept.empty() && Kept.back() == ' ')
        Kept.pop_back();
    return Kept + Ellipsis;
}

}  // namespace

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetAlign(alBottom);
    SetBounds(0, 0, 200, 19);
}

const TPropertyTable& TStatusBar::PublishedProperties() const
{
    static const TPropertyTable Table("TStatusBar", &TWinControl::PublishedProperties(), {});
    return Table;
}

TStatusPanel& TStatusBar::AddPanel()
{
    // Growing the vector can move the panels, so a returned reference is good only until the next
    // call.
    FPanels.emplace_back();
    Invalidate();
    return FPanels.back();
}

void TStatusBar::PanelsChanged()
{
    DescribeCutTexts();
    Invalidate();
}

void TStatusBar::SetPanelText(int Index, const std::string& Value)
{
    TStatusPanel& Target = Panel(Index);
    if (Target.Text == Value)
        return;
    Target.Text = Value;
    DescribeCutTexts();
    Invalidate();
}

TRect TStatusBar::TextBox(int Index) const
{
    int Left = 0;
    for (int Before = 0; Before < Index; ++Before)
        Left += FPanels[std::size_t(Before)].Width;
    // With two panels of width 50 in a bar 200 wide, the second starts at 50 and, being last, ends
    // at 200; its text runs from 53 to 198.
    const bool Last = std::size_t(Index) + 1 == FPanels.size();
    const int Right = Last ? Width() : Left + FPanels[std::size_t(Index)].Width;
    return {Left + 3, 2, Right - 2, Height()};
}

std::string TStatusBar::ShownText(int Index)
{
    const std::string& Text = Panel(Index).Text;
    TCanvas* C = Canvas();
    // Paint relies on this font as well, since it sets none itself.
    C->Font()->Assign(Font());
    const int Room = TextBox(Index).Width();
    return C->TextWidth(Text) <= Room ? Text : Elided(*C, Text, Room);
}

void TStatusBar::DescribeCutTexts()
{
    // Stays empty when every text fits, which clears an earlier description.
    std::string Whole;
    for (int Index = 0; Index < int(FPanels.size()); ++Index)
        if (ShownText(Index) != FPanels[std::size_t(Index)].Text)
            Whole += (Whole.empty() ? "" : " ") + FPanels[std::size_t(Index)].Text;
    SetAccessibleDescription(Whole);
}

void TStatusBar::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    DescribeCutTexts();
}

void TStatusBar::FontChanged()
{
    TCustomControl::FontChanged();
    DescribeCutTexts();
}

void TStatusBar::Paint()
{
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(0, 0);
    C->LineTo(Width(), 0);
    for (int Index = 0; Index < int(FPanels.size()); ++Index) {
        const TStatusPanel& Panel = FPanels[std::size_t(Index)];
        const TRect Text = TextBox(Index);
        // Undoes the insets of TextBox to get back the panel's own edges for the bevel.
        const TRect Box{Text.Left - 3, Text.Top, Text.Right + 2, Text.Bottom};
        if (Panel.Bevel != pbNone) {
            C->Pen()->SetColor(Panel.Bevel == pbLowered ? clBtnShadow : clBtnHighlight);
            C->MoveTo(Box.Left, Box.Bottom - 1);
            C->LineTo(Box.Left, Box.Top);
            C->LineTo(Box.Right - 1, Box.Top);
            C->Pen()->SetColor(Panel.Bevel == pbLowered ? clBtnHighlight : clBtnShadow);
            C->LineTo(Box.Right - 1, Box.Bottom - 1);
            C->LineTo(Box.Left - 1, Box.Bottom - 1);
        }
        C->Brush()->SetStyle(bsClear);
        C->TextRect(Text, ShownText(Index), tfVerticalCenter);
    }
}
