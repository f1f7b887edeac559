// Alignment.cpp: how a windowed control lays out its children when its client area changes:
// the aligned ones stacked along the edges in the order top, bottom, left, right, then the one
// that fills the rest; the others kept at their anchors; and the size that fits them all.
#include "platform/widgets/Controls.h"

#include <algorithm>
#include <vector>

void TWinControl::ClientResized()
{
    AlignControls();
    // Aligned children follow their edge, not their anchors.
    for (TControl* Control : std::vector<TControl*>(FControls))
        if (Control->Align() == alNone)
            Control->AnchorToParent();
}

void TWinControl::AlignControls()
{
    if (FAligning)
        return;
    FAligning = true;
    struct TResetFlag {
        bool& Flag;
        ~TResetFlag() { Flag = false; }
    } Reset{FAligning};
    TRect Rest = ClientRect();
    for (TAlign Kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* Control : std::vector<TControl*>(FControls)) {
            if (Control->Align() != Kind || !Control->Visible())
                continue;
            switch (Kind) {
            case alTop:
                Control->SetBounds(Rest.Left, Rest.Top, Rest.Width(), Control->Height());
                Rest.Top = std::min(Rest.Bottom, Rest.Top + Control->Height());
                break;
            case alBottom:
                Control->SetBounds(Rest.Left, Rest.Bottom - Control->Height(), Rest.Width(), Control->Height());
                Rest.Bottom = std::max(Rest.Top, Rest.Bottom - Control->Height());
                break;
            case alLeft:
                Control->SetBounds(Rest.Left, Rest.Top, Control->Width(), Rest.Height());
                Rest.Left = std::min(Rest.Right, Rest.Left + Control->Width());
                break;
            case alRight:
                Control->SetBounds(Rest.Right - Control->Width(), Rest.Top, Control->Width(), Rest.Height());
                Rest.Right = std::max(Rest.Left, Rest.Right - Control->Width());
                break;
            case alClient: Control->SetBounds(Rest.Left, Rest.Top, Rest.Width(), Rest.Height()); break;
            case alNone: break;
            }
        }
    }
}

TRect TWinControl::UnalignedArea() const
{
    TRect Rest = ClientRect();
    for (TControl* Control : FControls) {
        if (!Control->Visible())
            continue;
        switch (Control->Align()) {
        case alTop: Rest.Top += Control->Height(); break;
        case alBottom: Rest.Bottom -= Control->Height(); break;
        case alLeft: Rest.Left += Control->Width(); break;
        case alRight: Rest.Right -= Control->Width(); break;
        default: break;
        }
    }
    return Rest;
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // The box of the children that are not aligned, with the margin it leaves on the left and
    // top of the area the aligned ones leave free repeated on the right and bottom, so that a
    // window fitted around its controls frames them evenly.
    bool Found = false;
    TRect Box;
    for (TControl* Control : FControls) {
        if (Control->Align() != alNone || !Control->Visible())
            continue;
        const TRect R = Control->BoundsRect();
        Box = Found ? Box.Union(R) : R;
        Found = true;
    }
    if (!Found)
        return false;
    const TRect Free = UnalignedArea();
    const int Right = Box.Right + std::max(0, Box.Left - Free.Left) + (ClientWidth() - Free.Right);
    const int Bottom = Box.Bottom + std::max(0, Box.Top - Free.Top) + (ClientHeight() - Free.Bottom);
    NewWidth = Width() - ClientWidth() + Right;
    NewHeight = Height() - ClientHeight() + Bottom;
    return true;
}
