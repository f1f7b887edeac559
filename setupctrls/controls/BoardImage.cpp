// BoardImage.cpp: drawing, centring, auto-sizing and the guided tour of the board picture.
#include "setupctrls/controls/BoardImage.h"

#include <cmath>

#include "platform/core/Properties.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/controls/BoardHighlight.h"

TBoardImage::TBoardImage(TComponent* AOwner) : TCustomPanel(AOwner), FPicture(std::make_unique<TPicture>())
{
    SetControlStyle(ControlStyle() | csReplicatable);
    FPicture->OnChange = TNotifyEvent(this, &TBoardImage::PictureChanged);
    SetBounds(Left(), Top(), 105, 105);
    SetAutoSize(true);
}

TBoardImage::~TBoardImage()
{
    FPicture->OnChange.Clear();
}

const TPropertyTable& TBoardImage::PublishedProperties() const
{
    static const TPropertyTable Table("TBoardImage", &TWinControl::PublishedProperties(), {
        ReferenceProperty("First", &TBoardImage::First, &TBoardImage::SetFirst),
        ReferenceProperty("Menu", &TBoardImage::Menu, &TBoardImage::SetMenu),
        Property("CenterOnForm", &TBoardImage::CenterOnForm, &TBoardImage::SetCenterOnForm, true),
        Property("Scale", &TBoardImage::Scale, &TBoardImage::SetScale, true),
        Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true),
        Property("Center", &TBoardImage::Center, &TBoardImage::SetCenter, false),
        ResourceProperty("Picture", &TBoardImage::Picture),
        Property("Stretch", &TBoardImage::Stretch, &TBoardImage::SetStretch, false),
        Property("Transparent", &TBoardImage::Transparent, &TBoardImage::SetTransparent, false),
    });
    return Table;
}

void TBoardImage::SetScale(bool Value)
{
    if (Value == FScale)
        return;
    FScale = Value;
    PictureChanged(this);
}

void TBoardImage::SetCenter(bool Value)
{
    if (Value == FCenter)
        return;
    FCenter = Value;
    PictureChanged(this);
}

void TBoardImage::SetStretch(bool Value)
{
    if (Value == FStretch)
        return;
    FStretch = Value;
    PictureChanged(this);
}

void TBoardImage::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    PictureChanged(this);
}

void TBoardImage::SetPicture(const TPicture* Value)
{
    FPicture->Assign(Value);
}

TRect TBoardImage::PictureRect() const
{
    const int PictureWidth = FPicture->Width(), PictureHeight = FPicture->Height();
    if (FStretch)
        return {0, 0, ClientWidth(), ClientHeight()};
    if (FCenter)
        return Bounds((Width() - PictureWidth) / 2, (Height() - PictureHeight) / 2, PictureWidth, PictureHeight);
    return {0, 0, PictureWidth, PictureHeight};
}

void TBoardImage::KeepPosition()
{
    if (FPositionKept)
        return;
    FDesignLeft = Left();
    FDesignTop = Top();
    FPositionKept = true;
}

bool TBoardImage::CentresOnParent() const
{
    return FCenterOnForm && !Designing() && !HasState(csLoading) && Parent() != nullptr;
}

// The parent's outer size, frame and menu bar included for a form: the picture sits where it
// looks centred on the whole window.
void TBoardImage::CentreOnParent()
{
    KeepPosition();
    SetBounds((Parent()->Width() - Width()) / 2, (Parent()->Height() - Height()) / 2, Width(), Height());
}

// Centring when the parent changes size, before its frame is painted, makes the first frame the
// finished window: centring only while painting would show the photograph where it stood and
// correct it in a second frame.
void TBoardImage::AnchorToParent()
{
    if (CentresOnParent())
        CentreOnParent();
    else
        TCustomPanel::AnchorToParent();
}

void TBoardImage::Paint()
{
    KeepPosition();
    if (CentresOnParent())
        CentreOnParent();
    if (Designing()) {
        if (FScale)
            SetHeight(int(std::nearbyint(Width() * FAspect)));
        Canvas()->Pen()->SetStyle(psDash);
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(0, 0, Width(), Height());
    }
    // The start does not wait for the circles' popups: they are built once this frame is out.
    if (FPreparePopups && !Designing() && !FPopupsAsked) {
        FPopupsAsked = true;
        PostMessage(this, WM_PREPAREPOPUPS, 0, 0);
    }
    const bool WasPainting = FPainting;
    FPainting = true;
    try {
        Canvas()->StretchDraw(PictureRect(), FPicture->Graphic());
    } catch (...) {
        FPainting = WasPainting;
        throw;
    }
    FPainting = WasPainting;
}

bool TBoardImage::CanAutoSize(int& NewWidth, int& NewHeight)
{
    const bool EmptyPicture = FPicture->Width() <= 0 || FPicture->Height() <= 0;
    if (!Designing() || !EmptyPicture) {
        if (Align() == alNone || Align() == alLeft || Align() == alRight)
            NewWidth = FPicture->Width();
        if (Align() == alNone || Align() == alTop || Align() == alBottom)
            NewHeight = FPicture->Height();
    }
    return true;
}

std::uintptr_t TBoardImage::GetPalette() const
{
    return FPicture->Graphic() ? FPicture->Graphic()->Palette() : 0;
}

void TBoardImage::PictureChanged(TObject*)
{
    const int PictureWidth = FPicture->Width(), PictureHeight = FPicture->Height();
    const bool HasSize = PictureWidth > 0 && PictureHeight > 0;
    if (HasSize) {
        const double Ratio = double(PictureHeight) / double(PictureWidth);
        FAspect = std::isfinite(Ratio) ? Ratio : 1.0;
    }
    if (AutoSize() && HasSize)
        SetBounds(Left(), Top(), PictureWidth, PictureHeight);
    if (TGraphic* Graphic = FPicture->Graphic()) {
        Graphic->SetTransparent(FTransparent);
        const bool Covers = FStretch || (Graphic->Width() >= Width() && Graphic->Height() >= Height());
        if (!Graphic->Transparent() && Covers)
            SetControlStyle(ControlStyle() | csOpaque);
        else
            SetControlStyle(ControlStyle() & ~csOpaque);
        CheckPaletteChange();
    } else {
        SetControlStyle(ControlStyle() & ~csOpaque);
    }
    if (!FPainting)
        Invalidate();
}

// Graphics here are true colour and carry no palette, so a modified palette is only marked
// as handled: there is never a new palette for the form to realise.
void TBoardImage::CheckPaletteChange()
{
    TGraphic* Graphic = FPicture->Graphic();
    if (!Visible() || HasState(csLoading) || Graphic == nullptr)
        return;
    Graphic->SetPaletteModified(false);
}

void TBoardImage::PrepareNextPopup()
{
    for (int Index = 0; Index < ControlCount(); ++Index) {
        auto* Circle = dynamic_cast<TBoardHighlight*>(Controls(Index));
        if (Circle == nullptr || Circle->Popup() != nullptr || !Circle->CreatePopup())
            continue;
        Circle->PreparePopup();
        if (Circle->Popup() != nullptr) {
            PostMessage(this, WM_PREPAREPOPUPS, 0, 0);
            return;
        }
    }
}

void TBoardImage::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_PREPAREPOPUPS) {
        PrepareNextPopup();
        return;
    }
    if (Message.Msg != WM_STARTTOUR) {
        TCustomPanel::WndProc(Message);
        return;
    }
    if (FFirst == nullptr)
        return;
    // Enter, click, leave: the same steps a person's pointer takes, which opens and pins the
    // first circle's popup.
    FFirst->Perform(CM_MOUSEENTER, Message.WParam, Message.LParam);
    FFirst->Click();
    FFirst->Perform(CM_MOUSELEAVE, Message.WParam, Message.LParam);
}
