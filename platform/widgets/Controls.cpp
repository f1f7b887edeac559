// Controls.cpp: what every control has: placement and anchoring, constraints, fonts and
// colours, messages, clicks, and the windowless control painted by its parent.
#include "platform/widgets/Controls.h"

#include <algorithm>

#include "platform/core/Mnemonics.h"
#include "platform/core/Properties.h"
#include "platform/widgets/Accessible_p.h"

namespace {

// Property tables, constraint arithmetic and the shared behaviour of a control, which leans on its
// parent for repainting, alignment, screen coordinates and inherited looks. A typical setter drops
// an unchanged value, stores a new one, then calls a virtual hook whose base version requests a
// repaint. Changes of position and size meet in SetBounds, which constrains the size, stores the
// rectangle, records the anchor origin and lets the parent realign. Font and constraint objects
// report edits back through OnChange handlers wired in the constructor, so editing them directly
// has the same effect as a setter.
const TEnumNames AlignNames = {{"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
                               {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
// The anchor values are single bits, so a set is their sum: akLeft with akRight is 5.
const TEnumNames AnchorNames = {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

}  // namespace

const TPropertyTable& TSizeConstraints::PublishedProperties() const
{
    // Built once, on the first call, and shared by all instances; it links to the base class's
    // table rather than copying its entries.
    static const TPropertyTable Table("TSizeConstraints", &TPersistent::PublishedProperties(), {
        CoordinateProperty("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0),
        CoordinateProperty("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0),
        CoordinateProperty("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0),
        CoordinateProperty("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0),
    });
    return Table;
}

void TSizeConstraints::SetMinWidth(int Value)
{
    if (Value == FMinWidth)
        return;
    FMinWidth = Value;
    Changed();
}

void TSizeConstraints::SetMinHeight(int Value)
{
    if (Value == FMinHeight)
        return;
    FMinHeight = Value;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int Value)
{
    if (Value == FMaxWidth)
        return;
    FMaxWidth = Value;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int Value)
{
    if (Value == FMaxHeight)
        return;
    FMaxHeight = Value;
    Changed();
}

// The maximum is applied before the minimum, so the minimum wins when they conflict: with minimum
// 100 and maximum 50, a width of 80 becomes 50 and then 100. With no minimum set, a negative width
// comes out as 0.
int TSizeConstraints::ConstrainWidth(int Width) const
{
    if (FMaxWidth > 0 && Width > FMaxWidth)
        Width = FMaxWidth;
    return std::max(Width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int Height) const
{
    if (FMaxHeight > 0 && Height > FMaxHeight)
        Height = FMaxHeight;
    return std::max(Height, FMinHeight);
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>()), FFont(std::make_unique<TFont>())
{
    // Both objects are owned by this control and die with it, so handlers bound to this cannot
    // outlive it.
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontObjectChanged);
}

TControl::~TControl()
{
    // Derived parts are already gone at this point, so a virtual call on this object now runs
    // TControl's version. The parent lists its children as plain pointers, hence the removal
    // below.
    MarkDestroying();
    if (FParent != nullptr)
        FParent->RemoveControl(this);
}

const TPropertyTable& TControl::PublishedProperties() const
{
    // The final argument of each value property equals the member's initial value in the header;
    // change the two together.
    static const TPropertyTable Table("TControl", &TComponent::PublishedProperties(), {
        CoordinateProperty("Left", &TControl::Left, &TControl::SetLeft, 0),
        CoordinateProperty("Top", &TControl::Top, &TControl::SetTop, 0),
        CoordinateProperty("Width", &TControl::Width, &TControl::SetWidth, 0),
        CoordinateProperty("Height", &TControl::Height, &TControl::SetHeight, 0),
        EnumProperty("Align", &TControl::Align, &TControl::SetAlign, alNone, AlignNames),
        SetProperty("Anchors", &TControl::Anchors, &TControl::SetAnchors, DefaultAnchors, AnchorNames),
        Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false),
        ColorProperty("Color", &TControl::Color, &TControl::SetColor, clBtnFace),
        ObjectProperty("Constraints", &TControl::Constraints),
        Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
        ObjectProperty("Font", &TControl::Font),
        Property("Hint", &TControl::Hint, &TControl::SetHint, std::string()),
        Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false),
        Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true),
        Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true),
        Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false),
        Property("Visible", &TControl::Visible, &TControl::SetVisible, true),
        EventProperty("OnClick", &TControl::OnClick),
        EventProperty("OnDblClick", &TControl::OnDblClick),
        EventProperty("OnMouseDown", &TControl::OnMouseDown),
        EventProperty("OnMouseMove", &TControl::OnMouseMove),
        EventProperty("OnMouseUp", &TControl::OnMouseUp),
        EventProperty("OnResize", &TControl::OnResize),
    });
    return Table;
}

// Anything but a windowed control is ignored, and so is nullptr: this call never detaches a
// control, while SetParent(nullptr) does.
void TControl::SetParentComponent(TComponent* Value)
{
    if (auto* WinControl = dynamic_cast<TWinControl*>(Value))
        SetParent(WinControl);
}

void TControl::SetParent(TWinControl* Value)
{
    if (Value == FParent)
        return;
    if (Value == this)
        throw EComponentError("A control cannot have itself as its parent");
    if (FParent != nullptr) {
        // Asked for while the control is still a child, so that the place it leaves gets
        // repainted.
        FParent->Invalidate();
        FParent->RemoveControl(this);
    }
    if (Value != nullptr) {
        // The steps below read FParent, which this method doesn't assign itself, so they must
        // follow the insertion. The anchor origin is then taken against the new parent's client
        // size, before any realignment.
        Value->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        RememberAnchorOrigin();
        RealignParent();
        Invalidate();
    }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    Width = FConstraints->ConstrainWidth(Width);
    Height = FConstraints->ConstrainHeight(Height);
    // Compared after constraining: at width 100 with maximum 100, a request for 150 changes
    // nothing. Returning here also leaves the anchor origin as it was.
    if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight)
        return;
    // Noted before the fields are overwritten; a plain move raises no OnResize.
    bool Resized = Width != FWidth || Height != FHeight;
    // Requested once with the old rectangle in the fields and again below with the new one.
    Invalidate();
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
    RememberAnchorOrigin();
    BoundsChanged();
    RealignParent();
    Invalidate();
    if (Resized)
        Resize();
}

void TControl::BoundsChanged() {}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    const bool WasAligned = FAlign != alNone;
    FAlign = Value;
    // A control leaving its edge also gives its room back to the aligned siblings.
    if (FParent != nullptr && (WasAligned || FAlign != alNone))
        FParent->AlignControls();
}

void TControl::RealignParent()
{
    if (FAlign != alNone && FParent != nullptr)
        FParent->AlignControls();
}

void TControl::Resize()
{
    OnResize(this);
}

// Each level adds its own offset and hands the sum up: for a control at (10, 5), the point (2, 3)
// reaches the parent as (12, 8).
TPoint TControl::ClientToScreen(TPoint Point) const
{
    if (FParent == nullptr)
        return {Point.X + FLeft, Point.Y + FTop};
    return FParent->ClientToScreen({Point.X + FLeft, Point.Y + FTop});
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
    RealignParent();
    // Goes straight to the parent because TControl::Invalidate does nothing once FVisible is
    // false, and a control just hidden would stay on screen.
    if (FParent != nullptr)
        FParent->Invalidate();
}

void TControl::VisibleChanged() {}

// A visible control without a parent counts as showing; one hidden ancestor is enough to make the
// answer false.
bool TControl::Showing() const
{
    if (!FVisible)
        return false;
    return FParent == nullptr ? true : FParent->Showing();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Invalidate();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (Value == FAnchors)
        return;
    FAnchors = Value;
    // Changing anchors moves nothing; the new set measures from where the control is now.
    RememberAnchorOrigin();
}

void TControl::RememberAnchorOrigin()
{
    FAnchorBounds = BoundsRect();
    if (FParent != nullptr)
        FAnchorParentSize = {FParent->ClientWidth(), FParent->ClientHeight()};
}

void TControl::AnchorToParent()
{
    if (FParent == nullptr)
        return;
    // Distances are measured from the remembered origin, not from the last position, so that
    // repeated resizing never accumulates rounding.
    const int DeltaX = FParent->ClientWidth() - FAnchorParentSize.X;
    const int DeltaY = FParent->ClientHeight() - FAnchorParentSize.Y;
    TRect R = FAnchorBounds;
    // Take an edge pair 20..70 and a parent grown by 60. Both anchors stretch it to 20..130, the
    // high one alone shifts it to 80..130, neither gives 50..100, and the low one alone leaves it.
    // Halving truncates, but both edges get the same half, so the size holds.
    auto Axis = [](int& Low, int& High, bool AnchorLow, bool AnchorHigh, int Delta) {
        if (AnchorLow && AnchorHigh) {
            High += Delta;
        } else if (AnchorHigh) {
            Low += Delta;
            High += Delta;
        } else if (!AnchorLow) {
            Low += Delta / 2;
            High += Delta / 2;
        }
    };
    Axis(R.Left, R.Right, FAnchors & akLeft, FAnchors & akRight, DeltaX);
    Axis(R.Top, R.Bottom, FAnchors & akTop, FAnchors & akBottom, DeltaY);
    // SetBounds records a new origin, so the old pair is saved here and put back afterwards. A
    // two-sided control squeezed to width 0 by a small parent thus regains its full width when the
    // parent grows again.
    const TRect Origin = FAnchorBounds;
    const TPoint ParentSize = FAnchorParentSize;
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    FAnchorBounds = Origin;
    FAnchorParentSize = ParentSize;
}

// Accepts the proposal untouched, so by default AdjustSize asks for the size the control already
// has.
bool TControl::CanAutoSize(int&, int&)
{
    return true;
}

void TControl::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    AdjustSize();
}

void TControl::AdjustSize()
{
    // A control being loaded, or a windowed one without its window yet, is sized later by
    // whoever gives it its final picture or text.
    if (!FAutoSize || HasState(csLoading))
        return;
    if (auto* WinControl = dynamic_cast<TWinControl*>(this); WinControl && !WinControl->HandleAllocated())
        return;
    // The proposal starts from the current size, so an override may change just one dimension, or
    // return false to keep the bounds.
    int NewWidth = FWidth, NewHeight = FHeight;
    if (CanAutoSize(NewWidth, NewHeight))
        SetBounds(FLeft, FTop, NewWidth, NewHeight);
}

void TControl::ConstraintsChanged(TObject*)
{
    ApplyConstraints();
}

void TControl::ApplyConstraints()
{
    // Passing the present bounds back is enough, since SetBounds clamps them: width 200 under a
    // new maximum of 150 becomes 150.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetColor(TColor Value)
{
    // Cleared before the comparison, so setting even the colour already shown stops the control
    // following its parent.
    FParentColor = false;
    if (Value == FColor)
        return;
    FColor = Value;
    ColorChanged();
}

void TControl::SetParentColor(bool Value)
{
    if (Value == FParentColor)
        return;
    FParentColor = Value;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (FParentColor && FParent != nullptr && FParent->Color() != FColor) {
        // Written directly, because SetColor would clear FParentColor and end the inheritance.
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::ColorChanged()
{
    Invalidate();
}

void TControl::SetParentFont(bool Value)
{
    if (Value == FParentFont)
        return;
    FParentFont = Value;
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || FParent == nullptr)
        return;
    // Tells FontObjectChanged that the edit comes from the parent. Without the flag, the first
    // inherited font would switch FParentFont off.
    FFontFromParent = true;
    FFont->Assign(FParent->Font());
    FFontFromParent = false;
}

void TControl::FontObjectChanged(TObject*)
{
    // A font set on the control itself stops it following its parent's.
    if (!FFontFromParent)
        FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    TextChanged();
}

void TControl::SetAccessibleName(const std::string& Value)
{
    if (Value == FAccessibleName)
        return;
    FAccessibleName = Value;
    AccessibleTextChanged();
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    if (Value == FAccessibleDescription)
        return;
    FAccessibleDescription = Value;
    AccessibleTextChanged();
}

// Climbs while ParentShowHint is on; the first control with it off, or without a parent, answers
// with its own ShowHint.
bool TControl::ShowsHint() const
{
    return FParentShowHint && FParent != nullptr ? FParent->ShowsHint() : FShowHint;
}

void TControl::TextChanged()
{
    Invalidate();
}

std::intptr_t TControl::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    TMessage Message{Msg, WParam, LParam, 0};
    WndProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // Each coordinate is a signed 16-bit half, so points left of or above the control stay
    // negative: 0xFFFE0005 gives X 5 and Y -2.
    const int X = std::int16_t(Message.LParam & 0xFFFF), Y = std::int16_t((Message.LParam >> 16) & 0xFFFF);
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: MouseDown(mbLeft, 0, X, Y); break;
    case WM_LBUTTONUP: MouseUp(mbLeft, 0, X, Y); break;
    case WM_MOUSEMOVE: MouseMove(0, X, Y); break;
    // The incoming LParam is not passed on. Each level that runs this code names itself, so a
    // grandparent hears of its direct child, not of the control where the message began.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A pointer passing over a child also passes over its parent: tell it, naming the child.
        if (FParent != nullptr)
            FParent->Perform(Message.Msg, 0, reinterpret_cast<std::intptr_t>(this));
        break;
    default: break;
    }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    OnMouseMove(this, Shift, X, Y);
}

// With no window of its own to repaint, the control asks for its whole parent; a hidden one asks
// for nothing.
void TControl::Invalidate()
{
    if (FParent != nullptr && FVisible)
        FParent->Invalidate();
}

void TControl::Update()
{
    if (FParent != nullptr)
        FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (FParent != nullptr)
        FParent->SetChildOrder(this, FParent->ControlCount() - 1);
}

void TControl::Click()
{
    OnClick(this);
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl()
{
    // The number is still 0 here if no accessible object was ever asked for.
    ForgetAccessibleObject(FAccessibleId);
}

std::string TGraphicControl::AccessibleLabel() const
{
    // An explicit name is announced exactly as given; ampersands are stripped from the caption
    // alone.
    if (!AccessibleName().empty())
        return AccessibleName();
    return StripAccelerators(Caption());
}
