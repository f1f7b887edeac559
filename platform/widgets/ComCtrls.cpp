// ComCtrls.cpp: the status bar face: a separating line on top, then the panels left to right,
// the last one taking the remaining width.
#include "platform/widgets/ComCtrls.h"

#include "platform/core/Properties.h"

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
    FPanels.emplace_back();
    Invalidate();
    return FPanels.back();
}

void TStatusBar::SetPanelText(int Index, const std::string& Value)
{
    TStatusPanel& Target = Panel(Index);
    if (Target.Text == Value)
        return;
    Target.Text = Value;
    Invalidate();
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
    C->Font()->Assign(Font());
    int Left = 0;
    for (std::size_t Index = 0; Index < FPanels.size(); ++Index) {
        const TStatusPanel& Panel = FPanels[Index];
        const bool Last = Index + 1 == FPanels.size();
        const TRect Box{Left, 2, Last ? Width() : Left + Panel.Width, Height()};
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
        C->TextRect({Box.Left + 3, Box.Top, Box.Right - 2, Box.Bottom}, Panel.Text, tfVerticalCenter);
        Left = Box.Right;
    }
}
