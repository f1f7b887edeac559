// TwoJumper.cpp: the jumper's setters, its click with the radio hand-off, and its drawing:
// built off-screen in the horizontal layout, turned to the orientation, then block-copied.
#include "setupctrls/controls/TwoJumper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Properties.h"
#include "platform/graphics/VectorCanvas.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TabStops.h"

namespace {

const TEnumNames OrientationNames = {{"otUp", otUp}, {"otDown", otDown}, {"otLeft", otLeft}, {"otRight", otRight}};
const TEnumNames JumperBorderStyleNames = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};

bool IsHorizontal(TOrientationType Orientation)
{
    return Orientation == otUp || Orientation == otDown;
}

// Rounds halves to the even neighbour (4.5 to 4, 5.5 to 6), as the pin measures need;
// nearbyint follows the default rounding mode, which is exactly that.
int RoundHalfEven(double Value)
{
    return int(std::nearbyint(Value));
}

// Where a pixel (X, Y) of the W x H horizontal drawing lands in the turned one.
TPoint Turned(TOrientationType Orientation, int W, int H, int X, int Y)
{
    switch (Orientation) {
    case otDown: return {W - 1 - X, H - 1 - Y};
    case otLeft: return {Y, W - 1 - X};
    case otRight: return {H - 1 - Y, X};
    case otUp: break;
    }
    return {X, Y};
}

// The same turn for a drawing on a page, (x, y) of the W x H drawing to the page, whose top
// left lands on At: the continuous form of Turned.
TPlacement Placed(TOrientationType Orientation, int W, int H, TPoint At)
{
    switch (Orientation) {
    case otDown: return {-1, 0, 0, -1, double(At.X + W), double(At.Y + H)};
    case otLeft: return {0, -1, 1, 0, double(At.X), double(At.Y + W)};
    case otRight: return {0, 1, -1, 0, double(At.X + H), double(At.Y)};
    case otUp: break;
    }
    return {1, 0, 0, 1, double(At.X), double(At.Y)};
}

}  // namespace

TTwoJumper::TTwoJumper(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(Left(), Top(), 34, 18);
}

TTwoJumper::~TTwoJumper() = default;

const TPropertyTable& TTwoJumper::PublishedProperties() const
{
    static const TPropertyTable Table("TTwoJumper", &TControl::PublishedProperties(), {
        Property("Closed", &TTwoJumper::Closed, &TTwoJumper::SetClosed, false),
        ColorProperty("BaseColor", &TTwoJumper::BaseColor, &TTwoJumper::SetBaseColor, clGray),
        ColorProperty("PinColor", &TTwoJumper::PinColor, &TTwoJumper::SetPinColor, clYellow),
        ColorProperty("JumperColor", &TTwoJumper::JumperColor, &TTwoJumper::SetJumperColor, clMaroon),
        EnumProperty("Orientation", &TTwoJumper::Orientation, &TTwoJumper::SetOrientation, otUp, OrientationNames),
        EnumProperty("BorderStyle", &TTwoJumper::BorderStyle, &TTwoJumper::SetBorderStyle, bsSingle,
                     JumperBorderStyleNames),
    });
    return Table;
}

void TTwoJumper::SetClosed(bool Value)
{
    if (Value == FClosed)
        return;
    FClosed = Value;
    Invalidate();
    AccessibleStateChanged();
}

void TTwoJumper::SetBaseColor(TColor Value)
{
    if (Value == FBaseColor)
        return;
    FBaseColor = Value;
    Invalidate();
}

void TTwoJumper::SetPinColor(TColor Value)
{
    if (Value == FPinColor)
        return;
    FPinColor = Value;
    Invalidate();
}

void TTwoJumper::SetJumperColor(TColor Value)
{
    if (Value == FJumperColor)
        return;
    FJumperColor = Value;
    Invalidate();
}

void TTwoJumper::SetOrientation(TOrientationType Value)
{
    if (Value == FOrientation)
        return;
    // Only a paint clears the mark, so two axis changes between paints still exchange once.
    if (IsHorizontal(Value) != IsHorizontal(FOrientation))
        FSwapPending = true;
    FOrientation = Value;
    Invalidate();
}

void TTwoJumper::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    Invalidate();
}

// Click, as the radio panel relies on it:
//
//   1. Closed flips (directly: the setter's comparison has nothing to add here);
//   2. on an exact TRadioPanel with RadioEnabled, the panel makes this the one closed
//      jumper and may raise OnRadioChange;
//   3. OnClick, which so sees the final Closed, after any OnRadioChange;
//   4. the keyboard, which the press left on the window itself (a drawn jumper takes no
//      focus), goes to the first field beside the jumper, unless OnClick gave it a place.
void TTwoJumper::Click()
{
    FClosed = !FClosed;
    Invalidate();
    AccessibleStateChanged();
    if (TRadioPanel* Panel = ExactlyAs<TRadioPanel>(Parent()); Panel != nullptr && Panel->RadioEnabled())
        Panel->SelectJumper(this);
    TGraphicControl::Click();
    KeepKeyboardBeside();
}

void TTwoJumper::KeepKeyboardBeside()
{
    TCustomForm* Form = GetParentForm(this);
    if (Form == nullptr || !Form->Visible() || Form->ActiveControl() != nullptr || Parent() == nullptr)
        return;
    if (TWinControl* Field = FirstTabStop(Parent()))
        Field->SetFocus();
}

TColor TTwoJumper::Background() const
{
    // Only the exact class counts: a panel derived from TRadioPanel is an ordinary parent.
    const TRadioPanel* Panel = ExactlyAs<TRadioPanel>(Parent());
    return Panel != nullptr ? Panel->Color() : clBtnFace;
}

void TTwoJumper::Paint()
{
    const double Ratio = Canvas()->PixelRatio();
    RenderShowBitmap(Ratio);
    if (FSwapPending) {
        FSwapPending = false;
        // A jumper already on screen keeps its on-screen proportions when it turns between
        // the axes, so it exchanges width and height here, at the paint after the change.
        // One not painted yet keeps its size: a stored layout gives a vertical jumper its
        // bounds before its orientation. The exchange invalidates the parent, which paints
        // the jumper again at its new size.
        if (FPaintedOnce)
            SetBounds(Left(), Top(), Height(), Width());
    }
    Canvas()->BlockCopy(0, 0, FShowBitmap, {0, 0, ToDevice(Width(), Ratio), ToDevice(Height(), Ratio)});
    FPaintedOnce = true;
}

void TTwoJumper::RenderShowBitmap(double Ratio)
{
    // On a high-density screen the block is drawn at device resolution by the same steps, so
    // its pins are true circles of the finer size instead of enlarged small ones.
    const int DeviceWidth = ToDevice(Width(), Ratio), DeviceHeight = ToDevice(Height(), Ratio);
    if (IsHorizontal(FOrientation))
        FWorkBitmap.SetSize(DeviceWidth, DeviceHeight);
    else
        FWorkBitmap.SetSize(DeviceHeight, DeviceWidth);
    DrawHorizontal(*FWorkBitmap.Canvas(), FWorkBitmap.Width(), FWorkBitmap.Height());
    TurnIntoShowBitmap();
}

void TTwoJumper::DrawOn(TCanvas& Target, TPoint At)
{
    if (auto* Page = dynamic_cast<TVectorCanvas*>(&Target)) {
        const int W = IsHorizontal(FOrientation) ? Width() : Height();
        const int H = IsHorizontal(FOrientation) ? Height() : Width();
        Page->PushPlacement(Placed(FOrientation, W, H, At));
        DrawHorizontal(*Page, W, H);
        Page->PopPlacement();
        return;
    }
    const double Ratio = Target.PixelRatio();
    RenderShowBitmap(Ratio);
    Target.BlockCopy(At.X, At.Y, FShowBitmap, {0, 0, ToDevice(Width(), Ratio), ToDevice(Height(), Ratio)});
}

// The block as it lies horizontally: background, base or cap, then the two pins. The
// canvas's own pen and brush are left as they were found.
void TTwoJumper::DrawHorizontal(TCanvas& Target, int W, int H) const
{
    TCanvas* Canvas = &Target;
    TPen SavedPen;
    SavedPen.Assign(Canvas->Pen());
    TBrush SavedBrush;
    SavedBrush.Assign(Canvas->Brush());
    // A page's canvas comes in whatever state the page's other drawing left it.
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetStyle(bsSolid);

    const TColor Back = Background();
    Canvas->Brush()->SetColor(Back);
    Canvas->Pen()->SetColor(Back);
    Canvas->Rectangle(0, 0, W, H);

    const TColor Body = FClosed ? FJumperColor : FBaseColor;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(FBorderStyle == bsSingle ? clBlack : Body);
    Canvas->Brush()->SetColor(Body);
    if (FClosed)
        Canvas->Rectangle(0, 0, W, H);
    else
        Canvas->RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);

    Canvas->Pen()->SetStyle(psClear);
    Canvas->Brush()->SetColor(FPinColor);
    const int A = RoundHalfEven(W / 3.5);
    const int CX = A + 1;
    const int R = std::min(A / 3, RoundHalfEven(H / 4.0));
    const int CY = H / 2;
    Canvas->Ellipse(CX - R, CY - R, CX + R, CY + R);
    Canvas->Ellipse(W - CX - R, CY - R, W - CX + R, CY + R);

    Canvas->Pen()->Assign(&SavedPen);
    Canvas->Brush()->Assign(&SavedBrush);
}

void TTwoJumper::TurnIntoShowBitmap()
{
    const int W = FWorkBitmap.Width(), H = FWorkBitmap.Height();
    if (IsHorizontal(FOrientation))
        FShowBitmap.SetSize(W, H);
    else
        FShowBitmap.SetSize(H, W);
    std::uint32_t* Show = FShowBitmap.Bits();
    const int ShowWidth = FShowBitmap.Width();
    for (int Y = 0; Y < H; ++Y) {
        const std::uint32_t* Row = FWorkBitmap.ScanLine(Y);
        for (int X = 0; X < W; ++X) {
            const TPoint To = Turned(FOrientation, W, H, X, Y);
            Show[std::size_t(To.Y) * std::size_t(ShowWidth) + std::size_t(To.X)] = Row[X];
        }
    }
}
