// Controls.cpp: placement, anchoring, fonts and colours, messages, and the windowed
// control's native window, back buffer and pointer tracking.
#include "platform/Controls.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "platform/Forms.h"
#include "platform/NativeWindow_p.h"
#include "platform/Properties.h"
#include "platform/QtBridge_p.h"

namespace {

const TEnumNames AlignNames = {{"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
                               {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
const TEnumNames AnchorNames = {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

// Packs a point as a mouse message carries it: Y in the upper 16 bits, X in the lower. Going
// through uint16_t keeps a negative X from spilling into Y's half: (-3, 5) becomes 0x0005FFFD, and
// WndProc reads -3 and 5 back by sign extension. A coordinate outside -32768..32767 would wrap.
std::intptr_t PointToLParam(int X, int Y)
{
    return std::intptr_t((std::uint32_t(std::uint16_t(Y)) << 16) | std::uint16_t(X));
}

// The widget property under which BindWidget leaves the control's address and ControlOfWidget
// looks for it.
const char* const ControlProperty = "ktControl";

}  // namespace

const TPropertyTable& TSizeConstraints::PublishedProperties() const
{
    static const TPropertyTable Table("TSizeConstraints", &TPersistent::PublishedProperties(), {
        Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0),
        Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0),
        Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0),
        Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0),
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

// A maximum of 0 or less sets no limit. The minimum is applied last and so wins over a smaller
// maximum: with a maximum of 100 and a minimum of 120, a width of 150 first becomes 100 and then
// 120.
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
    // The control owns both objects, but callers change them directly, so their change events are
    // how the control learns that it must clamp its bounds again or redraw with another font.
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontObjectChanged);
}

TControl::~TControl()
{
    MarkDestroying();
    // Leaving the parent also clears its hover and press pointers where they name this control, so
    // no later pointer event reaches it.
    if (FParent != nullptr)
        FParent->RemoveControl(this);
}

const TPropertyTable& TControl::PublishedProperties() const
{
    static const TPropertyTable Table("TControl", &TComponent::PublishedProperties(), {
        Property("Left", &TControl::Left, &TControl::SetLeft, 0),
        Property("Top", &TControl::Top, &TControl::SetTop, 0),
        Property("Width", &TControl::Width, &TControl::SetWidth, 0),
        Property("Height", &TControl::Height, &TControl::SetHeight, 0),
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

// A control can sit only in a windowed control; a parent component of another kind is passed over
// and the present parent stays.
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
        FParent->Invalidate();
        FParent->RemoveControl(this);
    }
    if (Value != nullptr) {
        // InsertControl sets FParent, which the calls below read: font and colour are taken over
        // from the new parent if this control follows them, and anchoring starts from the new
        // parent's present client size.
        Value->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        RememberAnchorOrigin();
        Invalidate();
    }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    // Constraints come before the comparison, so a request that is clamped back to the present
    // size counts as no change and raises no event.
    Width = FConstraints->ConstrainWidth(Width);
    Height = FConstraints->ConstrainHeight(Height);
    if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight)
        return;
    bool Resized = Width != FWidth || Height != FHeight;
    Invalidate();
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
    // Bounds set from outside become the new origin for anchoring; AnchorToParent, which also
    // comes through here, puts the older origin back afterwards. OnResize is raised last, when the
    // fields, the native window and the children already have their new places.
    RememberAnchorOrigin();
    BoundsChanged();
    Invalidate();
    if (Resized)
        Resize();
}

void TControl::BoundsChanged() {}

void TControl::Resize()
{
    OnResize(this);
}

// Adds up the offsets along the parents. With no native windows, point (1, 2) of a control at (10,
// 20) in a parentless control at (100, 50) gives (11, 22) and then (111, 72). A parentless
// control's own position is taken as its screen position.
TPoint TControl::ClientToScreen(TPoint Point) const
{
    if (FParent == nullptr)
        return {Point.X + FLeft, Point.Y + FTop};
    return FParent->ClientToScreen({Point.X + FLeft, Point.Y + FTop});
}

TPoint TControl::ScreenToClient(TPoint Point) const
{
    // The two coordinate systems differ by a shift alone, so the screen position of the client
    // origin is enough to convert back.
    TPoint Origin = ClientToScreen({0, 0});
    return {Point.X - Origin.X, Point.Y - Origin.Y};
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
    // The parent is asked directly because this control's own Invalidate does nothing once it is
    // hidden, and the area it leaves must still be repainted.
    if (FParent != nullptr)
        FParent->Invalidate();
}

void TControl::VisibleChanged() {}

bool TControl::Showing() const
{
    if (!FVisible)
        return false;
    // Without a parent, visibility is decided by the control's own flag alone; otherwise each
    // ancestor must be visible too.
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
    // Later parent resizes are measured from the bounds and parent size at this moment, so
    // changing the anchors does not itself move the control.
    RememberAnchorOrigin();
}

// Records the pair AnchorToParent measures from: this control's bounds and the parent's client
// size that belonged to them. The two must be taken together, or the next resize would shift the
// control by a difference that never happened.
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
    // Moves one axis by the parent's growth. For a child spanning 10..50 and a parent grown by 60:
    // both anchors give 10..110, the high one alone 70..110, neither 40..80, and the low one alone
    // leaves 10..50. Without anchors both edges move by the same halved amount, so an odd growth
    // does not change the size.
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
    // SetBounds remembers a new origin, so the old one is saved here and restored after it. This
    // lets a clamped control recover: one 40 wide with both anchors and a minimum of 20 stops at
    // 20 when the parent shrinks by 30, and is 40 again once the parent has its old size.
    const TRect Origin = FAnchorBounds;
    const TPoint ParentSize = FAnchorParentSize;
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    FAnchorBounds = Origin;
    FAnchorParentSize = ParentSize;
}

// Leaves both sizes as they came, so AdjustSize asks for the present bounds and normally nothing
// changes. An answer of false makes AdjustSize leave the bounds alone.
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
    int NewWidth = FWidth, NewHeight = FHeight;
    if (CanAutoSize(NewWidth, NewHeight))
        SetBounds(FLeft, FTop, NewWidth, NewHeight);
}

void TControl::ConstraintsChanged(TObject*)
{
    // Setting the present bounds again sends them through the new limits: a control 50 wide given
    // a minimum of 80 widens at once. Loosening a limit later does not bring the earlier size
    // back.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetColor(TColor Value)
{
    // Cleared before the comparison, so setting the very colour the control already has still
    // stops it following its parent. ParentColorChanged writes FColor directly for this reason.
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
    // Turning the flag on takes the parent's colour at once; turning it off changes nothing
    // visible, and the colour last taken over stays.
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // In a windowed control ColorChanged passes the change on to its children, so a colour travels
    // down the tree and stops at a control that does not follow its parent or already has that
    // colour.
    if (FParentColor && FParent != nullptr && FParent->Color() != FColor) {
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
    // The copy can report a change through the font's OnChange, which lands in FontObjectChanged.
    // The flag tells it that the font came from the parent; without it, inheriting a font would
    // switch ParentFont off.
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

void TControl::TextChanged()
{
    Invalidate();
}

// Delivers the message at once, on the caller's stack, and returns what the handler left in
// Result, or 0 if it left nothing. PostMessage is the deferred counterpart.
std::intptr_t TControl::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    TMessage Message{Msg, WParam, LParam, 0};
    WndProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // The int16_t casts bring negative coordinates back, which occur when a button is released
    // left of or above the control that was pressed.
    const int X = std::int16_t(Message.LParam & 0xFFFF), Y = std::int16_t((Message.LParam >> 16) & 0xFFFF);
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: MouseDown(mbLeft, 0, X, Y); break;
    case WM_LBUTTONUP: MouseUp(mbLeft, 0, X, Y); break;
    case WM_MOUSEMOVE: MouseMove(0, X, Y); break;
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

void TControl::Invalidate()
{
    // A windowless control is drawn into its parent's buffer, so repainting it means repainting
    // the parent. A hidden one contributes nothing there and asks for nothing.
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
    // The last place in the child list is the front: RenderBuffer paints it last and ControlAtPos
    // tries it first.
    if (FParent != nullptr)
        FParent->SetChildOrder(this, FParent->ControlCount() - 1);
}

void TControl::SendToBack()
{
    if (FParent != nullptr)
        FParent->SetChildOrder(this, 0);
}

void TControl::Click()
{
    OnClick(this);
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    MarkDestroying();
    ForgetFocus(this);
    // Deleting a child takes it out of FControls through its own destructor, so the loop reads the
    // back afresh each time; iterating over the list would use invalidated iterators. The children
    // must go before DestroyNative, since a Qt widget deletes its child widgets, which here belong
    // to the children's own TNativeWindow.
    while (!FControls.empty())
        delete FControls.back();
    DestroyNative();
}

const TPropertyTable& TWinControl::PublishedProperties() const
{
    static const TPropertyTable Table("TWinControl", &TControl::PublishedProperties(), {
        Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false),
        EventProperty("OnEnter", &TWinControl::OnEnter),
        EventProperty("OnExit", &TWinControl::OnExit),
    });
    return Table;
}

int TWinControl::IndexOfControl(const TControl* Control) const
{
    auto It = std::find(FControls.begin(), FControls.end(), Control);
    return It == FControls.end() ? -1 : int(It - FControls.begin());
}

void TWinControl::InsertControl(TControl* Control)
{
    FControls.push_back(Control);
    Control->FParent = this;
}

// Undoes the link on both sides but deletes nothing and repaints nothing; SetParent and the
// destructors build on it. Hover and press are forgotten as well, since TrackPointer and
// PointerReleased would otherwise send messages to a control that has left or is gone.
void TWinControl::RemoveControl(TControl* Control)
{
    std::erase(FControls, Control);
    Control->FParent = nullptr;
    if (FPointerOver == Control)
        FPointerOver = nullptr;
    if (FPressed == Control)
        FPressed = nullptr;
}

void TWinControl::SetChildOrder(TControl* Control, int Index)
{
    int Current = IndexOfControl(Control);
    if (Current < 0)
        return;
    // An index beyond the ends means the nearest end. Moving the first of A, B, C to index 2 gives
    // B, C, A: the index counts places after the removal.
    Index = std::clamp(Index, 0, ControlCount() - 1);
    if (Index == Current)
        return;
    FControls.erase(FControls.begin() + Current);
    FControls.insert(FControls.begin() + Index, Control);
    if (auto* WinControl = dynamic_cast<TWinControl*>(Control); WinControl && WinControl->FNative) {
        if (Index == ControlCount() - 1)
            WinControl->FNative->Window->raise();
        else if (Index == 0)
            WinControl->FNative->Window->lower();
    }
    Invalidate();
}

void TWinControl::HandleNeeded()
{
    if (FNative)
        return;
    if (Parent() != nullptr)
        Parent()->HandleNeeded();
    FNative = CreateNative();
    if (Parent() != nullptr)
        FNative->Window->setParent(Parent()->FNative->Client);
    // Must follow setParent, because Qt hides a widget when its parent changes; InitNative ends by
    // setting the visibility again.
    InitNative();
    for (TControl* Control : FControls)
        if (auto* WinControl = dynamic_cast<TWinControl*>(Control))
            WinControl->HandleNeeded();
}

std::unique_ptr<TNativeWindow> TWinControl::CreateNative()
{
    auto Native = std::make_unique<TNativeWindow>();
    Native->Window = std::make_unique<TBridged<QWidget>>(this);
    // Client is a plain pointer to a widget that Window keeps alive. Here the two are one widget;
    // code that paints, measures or focuses uses Client, while placement and visibility go through
    // Window.
    Native->Client = Native->Window.get();
    return Native;
}

void TWinControl::InitNative()
{
    QWidget* Window = FNative->Window.get();
    // Our back buffer covers every pixel; the toolkit need not clear underneath it.
    if (HasCanvas())
        Window->setAttribute(Qt::WA_OpaquePaintEvent);
    Window->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    Window->setFont(ToQFont(*Font()));
    Window->setEnabled(Enabled());
    Window->setVisible(Visible());
}

void TWinControl::DestroyNative()
{
    FNative.reset();
}

void TWinControl::SetParent(TWinControl* Value)
{
    if (Value == Parent())
        return;
    TControl::SetParent(Value);
    if (Value == nullptr) {
        // The native window is kept for a later parent, hidden, and detached so that the old
        // parent's widget no longer deletes it along with its own children.
        if (FNative) {
            FNative->Window->hide();
            FNative->Window->setParent(nullptr);
        }
        return;
    }
    if (FNative) {
        Value->HandleNeeded();
        // Qt hides a widget given a new parent, so its place and visibility are set again after
        // the move.
        FNative->Window->setParent(Value->FNative->Client);
        FNative->Window->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
        FNative->Window->setVisible(Visible());
    } else if (Value->HandleAllocated()) {
        // The control gets a window now only if its new parent already has one; otherwise the
        // parent's HandleNeeded creates it later.
        HandleNeeded();
    }
}

void TWinControl::SetBounds(int Left, int Top, int Width, int Height)
{
    TControl::SetBounds(Left, Top, Width, Height);
}

void TWinControl::BoundsChanged()
{
    // Qt may answer this with a resize event that reaches TNativeBridge::Resized before the call
    // returns. SetBounds has already stored the new size, so Resized finds it equal and does not
    // raise OnResize a second time. A repeated ClientResized does no harm, as anchoring measures
    // from a fixed origin.
    if (FNative)
        FNative->Window->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    ClientResized();
}

void TWinControl::ClientResized()
{
    // Works on a copy, because moving a child can run its OnResize handler, and a handler that
    // adds or reorders children would invalidate iterators into FControls.
    for (TControl* Control : std::vector<TControl*>(FControls))
        Control->AnchorToParent();
}

void TWinControl::SetVisible(bool Value)
{
    TControl::SetVisible(Value);
    if (FNative)
        FNative->Window->setVisible(Visible());
}

void TWinControl::SetEnabled(bool Value)
{
    TControl::SetEnabled(Value);
    if (FNative)
        FNative->Window->setEnabled(Enabled());
}

int TWinControl::ClientWidth() const
{
    // Until there is a native window, the whole control counts as client area.
    return FNative ? FNative->Client->width() : FWidth;
}

int TWinControl::ClientHeight() const
{
    return FNative ? FNative->Client->height() : FHeight;
}

void TWinControl::SetClientWidth(int Value)
{
    // Width less ClientWidth is what the border takes, and it is added to the wanted client width:
    // 120 outside and 100 inside leave 20, so a request for 150 sets the width to 170.
    SetWidth(Width() - ClientWidth() + Value);
}

void TWinControl::SetClientHeight(int Value)
{
    SetHeight(Height() - ClientHeight() + Value);
}

TPoint TWinControl::ClientToScreen(TPoint Point) const
{
    if (!FNative)
        return TControl::ClientToScreen(Point);
    QPoint Global = FNative->Client->mapToGlobal(QPoint(Point.X, Point.Y));
    return {Global.x(), Global.y()};
}

void TWinControl::Invalidate()
{
    // Only schedules a paint, and Qt merges several requests into one; Update paints before it
    // returns.
    if (FNative)
        FNative->Client->update();
}

void TWinControl::Update()
{
    if (FNative)
        FNative->Client->repaint();
}

void TWinControl::FontChanged()
{
    if (FNative)
        FNative->Window->setFont(ToQFont(*Font()));
    // Children that follow this font copy it and, if windowed, pass it on to their own children;
    // the others return at once from ParentFontChanged.
    for (TControl* Control : FControls)
        Control->ParentFontChanged();
    Invalidate();
}

void TWinControl::ColorChanged()
{
    for (TControl* Control : FControls)
        Control->ParentColorChanged();
    Invalidate();
}

void TWinControl::TextChanged()
{
    Invalidate();
}

void TWinControl::SetTabStop(bool Value)
{
    FTabStop = Value;
    if (FNative)
        FNative->Client->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const
{
    // One hidden or disabled ancestor is enough to refuse the focus.
    for (const TControl* Control = this; Control != nullptr; Control = Control->Parent())
        if (!Control->Visible() || !Control->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    return FNative && FNative->Client->hasFocus();
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw Exception("Cannot focus a disabled or invisible window");
    HandleNeeded();
    QWidget* Client = FNative->Client;
    // NoFocus is a plain widget's initial policy. ClickFocus lets it take the focus without adding
    // it to the Tab order.
    if (Client->focusPolicy() == Qt::NoFocus)
        Client->setFocusPolicy(Qt::ClickFocus);
    Client->activateWindow();
    Client->setFocus(Qt::OtherFocusReason);
}

void TWinControl::DoEnter()
{
    OnEnter(this);
}

void TWinControl::DoExit()
{
    OnExit(this);
}

TControl* TWinControl::ControlAtPos(TPoint Point) const
{
    // Searches from the front backwards, so the topmost control wins where several overlap.
    // Windowed children are left out because they get pointer events through their own widgets. A
    // hidden or disabled control lets the point through to whatever lies beneath it.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* Control = *It;
        if (dynamic_cast<TGraphicControl*>(Control) && Control->Visible() && Control->Enabled() &&
            Control->BoundsRect().Contains(Point))
            return Control;
    }
    return nullptr;
}

void TWinControl::RenderBuffer()
{
    // Paints back to front: background colour, the control's own contents, then the windowless
    // children in list order. Windowed children are skipped, as each has a buffer of its own.
    FBuffer.SetSize(ClientWidth(), ClientHeight());
    TCanvas* Canvas = FBuffer.Canvas();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect({0, 0, FBuffer.Width(), FBuffer.Height()});
    PaintContents();
    const TRect Whole{0, 0, FBuffer.Width(), FBuffer.Height()};
    // A child's Paint may reorder or resize its siblings; paint the order as it stood.
    for (TControl* Control : std::vector<TControl*>(FControls)) {
        auto* Graphic = dynamic_cast<TGraphicControl*>(Control);
        // Asked when the child's turn comes, since a sibling painted earlier may have hidden it or
        // moved it to another parent.
        if (Graphic == nullptr || !Graphic->Visible() || IndexOfControl(Graphic) < 0)
            continue;
        const TRect Area = Graphic->BoundsRect().Intersect(Whole);
        if (Area.IsEmpty())
            continue;
        // The child draws in its own coordinates but is clipped to the part inside the buffer. One
        // at (-10, 5), 30 by 20 in a 100 by 100 buffer, has its origin at (-10, 5) and may paint
        // 0..20 by 5..25.
        Graphic->FCanvas.Attach(&FBuffer, {Graphic->Left(), Graphic->Top()}, Area);
        try {
            Graphic->Paint();
        } catch (...) {
            // The canvas must let go of the buffer on failure too, or it would stay attached to a
            // bitmap that the next paint resizes and fills again.
            Graphic->FCanvas.Detach();
            throw;
        }
        Graphic->FCanvas.Detach();
    }
}

void TWinControl::TrackPointer(const TPoint* ClientPoint)
{
    // A null point means the pointer has left the client area: the hovered child gets its leave
    // message and no move follows.
    TControl* Target = ClientPoint ? ControlAtPos(*ClientPoint) : nullptr;
    if (Target != FPointerOver) {
        TControl* Previous = FPointerOver;
        // Stored before any handler runs, so that a removal by the leave handler shows:
        // RemoveControl then clears FPointerOver, and the test below withholds the enter message
        // from a control that is no longer here.
        FPointerOver = Target;
        if (Previous != nullptr)
            Previous->Perform(CM_MOUSELEAVE, 0, 0);
        if (Target != nullptr && Target == FPointerOver)
            Target->Perform(CM_MOUSEENTER, 0, 0);
    }
    if (ClientPoint != nullptr) {
        // FPointerOver is read again because the enter and leave handlers may have changed it. The
        // point is made relative to the receiver: (50, 40) over a child at (30, 10) arrives as
        // (20, 30).
        TControl* Receiver = FPointerOver ? FPointerOver : this;
        TPoint Local = Receiver == this ? *ClientPoint
                                        : TPoint{ClientPoint->X - Receiver->Left(), ClientPoint->Y - Receiver->Top()};
        Receiver->Perform(WM_MOUSEMOVE, 0, PointToLParam(Local.X, Local.Y));
    }
}

void TWinControl::PointerPressed(TPoint ClientPoint, TMouseButton Button)
{
    // Remembers where the press began, so that PointerReleased can send the release to the same
    // control even if the pointer has moved off it.
    FPressed = ControlAtPos(ClientPoint);
    TControl* Receiver = FPressed ? FPressed : this;
    if (Button != mbLeft)
        return;
    TPoint Local{ClientPoint.X - (FPressed ? FPressed->Left() : 0), ClientPoint.Y - (FPressed ? FPressed->Top() : 0)};
    Receiver->Perform(WM_LBUTTONDOWN, 0, PointToLParam(Local.X, Local.Y));
}

void TWinControl::PointerReleased(TPoint ClientPoint, TMouseButton Button)
{
    if (Button != mbLeft)
        return;
    TControl* Pressed = FPressed;
    // Cleared before the handlers run, so anything they set off finds no press still pending; the
    // local copy serves the rest of this method.
    FPressed = nullptr;
    TControl* Receiver = Pressed ? Pressed : this;
    TPoint Local{ClientPoint.X - (Pressed ? Pressed->Left() : 0), ClientPoint.Y - (Pressed ? Pressed->Top() : 0)};
    Receiver->Perform(WM_LBUTTONUP, 0, PointToLParam(Local.X, Local.Y));
    // A click is a press and a release over the same control.
    bool Over = Pressed ? ControlAtPos(ClientPoint) == Pressed : ClientRect().Contains(ClientPoint);
    // Over is worked out after the mouse-up handler has run, so a child that the handler removed,
    // hid or disabled is not found at the point and gets no click.
    if (Over)
        Receiver->Click();
}

void PostMessage(TWinControl* Target, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    // The message's life is tied to the native window, so there must be one. The zero timer
    // delivers on a later turn of the event loop, after the caller has returned; if the window has
    // been destroyed by then, the message is dropped. Whatever the parameters point to must still
    // exist at that time.
    Target->HandleNeeded();
    QPointer<QWidget> Window = Target->Native()->Window.get();
    QTimer::singleShot(0, Window.data(), [Window, Target, Msg, WParam, LParam] {
        if (Window)
            Guarded([&] { Target->Perform(Msg, WParam, LParam); });
    });
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintContents()
{
    // The canvas is attached just for the length of Paint, with the buffer's own origin and its
    // whole area, and detached even when Paint throws.
    FCanvas.Attach(Buffer(), {0, 0}, {0, 0, Buffer()->Width(), Buffer()->Height()});
    try {
        Paint();
    } catch (...) {
        FCanvas.Detach();
        throw;
    }
    FCanvas.Detach();
}

// The native side.

void BindWidget(QWidget* Widget, TWinControl* Control)
{
    // The cast to void* starts from TWinControl*, the very type ControlOfWidget casts back to;
    // storing a pointer of another type could give back a wrong address.
    Widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(Control)));
}

TWinControl* ControlOfWidget(QWidget* Widget)
{
    // Climbs until a bound widget is found, so a helper widget inside a control leads to that
    // control. The result is null when no widget up to the top is bound.
    for (; Widget != nullptr; Widget = Widget->parentWidget()) {
        QVariant Value = Widget->property(ControlProperty);
        if (Value.isValid())
            return static_cast<TWinControl*>(Value.value<void*>());
    }
    return nullptr;
}

void ReportNativeException()
{
    try {
        // Rethrows the exception being handled in order to sort it by type. It must therefore be
        // called from within a catch block; with no exception in flight, a bare throw ends the
        // program.
        throw;
    } catch (const std::exception& Error) {
        Application->HandleException(Error);
    } catch (...) {
        Application->HandleException(Exception("Unknown error"));
    }
}

void TNativeBridge::Paint(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        // The picture is finished before a painter is opened on the widget, so an exception from a
        // Paint handler leaves no half-done painting on it.
        Control->RenderBuffer();
        QPainter Painter(Widget);
        Painter.drawImage(0, 0, ImageView(*Control->Buffer()));
    });
}

namespace {
TPoint EventPoint(const QMouseEvent* Event)
{
    QPoint P = Event->position().toPoint();
    return {P.x(), P.y()};
}

TMouseButton EventButton(const QMouseEvent* Event)
{
    switch (Event->button()) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}
}  // namespace

void TNativeBridge::MouseMove(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] {
        TPoint Point = EventPoint(Event);
        Control->TrackPointer(&Point);
    });
}

void TNativeBridge::MousePress(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] { Control->PointerPressed(EventPoint(Event), EventButton(Event)); });
}

void TNativeBridge::MouseRelease(TWinControl* Control, QMouseEvent* Event)
{
    Guarded([&] { Control->PointerReleased(EventPoint(Event), EventButton(Event)); });
}

// The client area's leave ends the tracking of windowless children; the outer window's leave
// tells the control itself. For most controls both are one widget.
void TNativeBridge::PointerLeft(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        // Where one widget plays both parts, both tests hold: the hovered child is left first,
        // then the control itself.
        if (Widget == Control->FNative->Client)
            Control->TrackPointer(nullptr);
        if (Widget == Control->FNative->Window.get())
            Control->Perform(CM_MOUSELEAVE, 0, 0);
    });
}

void TNativeBridge::PointerEntered(TWinControl* Control, QWidget* Widget)
{
    Guarded([&] {
        if (Widget == Control->FNative->Window.get())
            Control->Perform(CM_MOUSEENTER, 0, 0);
    });
}

void TNativeBridge::Resized(TWinControl* Control)
{
    Guarded([&] {
        QWidget* Window = Control->FNative->Window.get();
        // A top-level window is measured with its frame, because FWidth and FHeight hold the outer
        // size; a child widget has no frame to add.
        QSize Outer = Window->isWindow() ? Window->frameGeometry().size() : Window->size();
        // Differs when the change came from outside, such as the user dragging the border. The
        // fields are updated before Resize, so an OnResize handler reads the new size.
        if (Outer.width() != Control->FWidth || Outer.height() != Control->FHeight) {
            Control->FWidth = Outer.width();
            Control->FHeight = Outer.height();
            Control->Resize();
        }
        Control->ClientResized();
    });
}

void TNativeBridge::Moved(TWinControl* Control)
{
    Guarded([&] {
        QWidget* Window = Control->FNative->Window.get();
        QPoint Position = Window->isWindow() ? Window->frameGeometry().topLeft() : Window->pos();
        // The fields are written directly rather than through SetBounds, which would send the
        // position back to the window that has just reported it.
        Control->FLeft = Position.x();
        Control->FTop = Position.y();
    });
}
