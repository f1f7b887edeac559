// WinControl.cpp: the windowed control: its children, its native window made on first need,
// its back buffer with the windowless children painted in child order, focus, and the pointer
// tracking that tells windowless children when the pointer enters, leaves and clicks them.
#include "platform/widgets/Controls.h"

#include <algorithm>
#include <limits>

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Accessible_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Activation_p.h"
#include "platform/widgets/FocusTracker_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {

std::intptr_t PointToLParam(int X, int Y)
{
    return std::intptr_t((std::uint32_t(std::uint16_t(Y)) << 16) | std::uint16_t(X));
}

}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    MarkDestroying();
    ForgetFocus(this);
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

void TWinControl::RemoveControl(TControl* Control)
{
    std::erase(FControls, Control);
    Control->FParent = nullptr;
    if (FPointerOver == Control)
        FPointerOver = nullptr;
    if (FPressed == Control)
        FPressed = nullptr;
    // The room an aligned child took along an edge goes back to its siblings, unless they
    // are all going too.
    if (Control->Align() != alNone && !HasState(csDestroying))
        AlignControls();
}

void TWinControl::SetChildOrder(TControl* Control, int Index)
{
    int Current = IndexOfControl(Control);
    if (Current < 0)
        return;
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
    // Children along one edge stack in child order.
    if (Control->Align() != alNone)
        AlignControls();
    Invalidate();
}

void TWinControl::HandleNeeded()
{
    if (FNative)
        return;
    if (Parent() != nullptr)
        Parent()->HandleNeeded();
    BuildNative();
    if (Parent() != nullptr)
        Parent()->UpdateTabChain();
}

// The native window under a parent that has one, with those of the children that show; the
// parent's tab chain is its caller's to order, once for all the children it makes.
void TWinControl::BuildNative()
{
    FNative = CreateNative();
    if (Parent() != nullptr) {
        FNative->Window->setParent(Parent()->FNative->Client);
        StackInChildOrder();
    }
    InitNative();
    MakeChildNatives();
}

// A control gets its native window when it first shows on a window that has been shown: the
// panels a window keeps for its popups, and windows built ahead of their showing, cost nothing
// until they are needed.
bool TWinControl::NativeWanted() const
{
    return Visible() && Parent() != nullptr && Parent()->HandleAllocated() && Parent()->ChildNativesWanted();
}

bool TWinControl::ChildNativesWanted() const
{
    return Parent() == nullptr || Parent()->ChildNativesWanted();
}

void TWinControl::MakeChildNatives()
{
    for (TControl* Control : FControls)
        if (auto* WinControl = dynamic_cast<TWinControl*>(Control);
            WinControl != nullptr && !WinControl->FNative && WinControl->NativeWanted())
            WinControl->BuildNative();
    UpdateTabChain();
}

void TWinControl::StackInChildOrder()
{
    // Made after siblings that come later in child order, it still goes beneath them.
    const std::vector<TControl*>& Siblings = Parent()->FControls;
    for (auto It = std::find(Siblings.begin(), Siblings.end(), this); It != Siblings.end(); ++It)
        if (auto* Later = dynamic_cast<TWinControl*>(*It); Later != nullptr && Later != this && Later->FNative) {
            FNative->Window->stackUnder(Later->FNative->Window.get());
            return;
        }
}

std::unique_ptr<TNativeWindow> TWinControl::CreateNative()
{
    auto Native = std::make_unique<TNativeWindow>();
    Native->Window = std::make_unique<TBridged<QWidget>>(this);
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
    AccessibleTextChanged();
}

// The toolkit stores a widget's new name and description without telling assistive
// technology, which would never hear a status bar's new text; a change on screen is sent here.
void TWinControl::AccessibleTextChanged()
{
    if (!FNative)
        return;
    QWidget* Window = FNative->Window.get();
    const QString Name = ToQString(AccessibleName()), Description = ToQString(AccessibleDescription());
    const bool NameChanged = Window->isVisible() && Window->accessibleName() != Name;
    const bool DescriptionChanged = Window->isVisible() && Window->accessibleDescription() != Description;
    Window->setAccessibleName(Name);
    Window->setAccessibleDescription(Description);
    if (NameChanged) {
        QAccessibleEvent Event(Window, QAccessible::NameChanged);
        SendAccessibleUpdate(&Event);
    }
    if (DescriptionChanged) {
        QAccessibleEvent Event(Window, QAccessible::DescriptionChanged);
        SendAccessibleUpdate(&Event);
    }
}

void TWinControl::DestroyNative()
{
    FNative.reset();
}

void TWinControl::SetTabOrder(int Value)
{
    if (Value == FTabOrder)
        return;
    FTabOrder = Value;
    if (Parent() != nullptr)
        Parent()->UpdateTabChain();
}

void TWinControl::UpdateTabChain()
{
    // Without an order of their own the children keep the toolkit's, which is child order.
    const bool Ordered = std::any_of(FControls.begin(), FControls.end(), [](const TControl* Control) {
        auto* WinControl = dynamic_cast<const TWinControl*>(Control);
        return WinControl != nullptr && WinControl->FTabOrder >= 0;
    });
    if (!Ordered)
        return;
    std::vector<TWinControl*> Chain;
    for (TControl* Control : FControls)
        if (auto* WinControl = dynamic_cast<TWinControl*>(Control); WinControl && WinControl->FNative)
            Chain.push_back(WinControl);
    auto Rank = [](const TWinControl* Control) {
        return Control->FTabOrder < 0 ? std::numeric_limits<int>::max() : Control->FTabOrder;
    };
    std::stable_sort(Chain.begin(), Chain.end(),
                     [&Rank](const TWinControl* A, const TWinControl* B) { return Rank(A) < Rank(B); });
    for (std::size_t Index = 1; Index < Chain.size(); ++Index)
        QWidget::setTabOrder(Chain[Index - 1]->FNative->Window.get(), Chain[Index]->FNative->Window.get());
}

void TWinControl::SetParent(TWinControl* Value)
{
    if (Value == Parent())
        return;
    TControl::SetParent(Value);
    if (Value == nullptr) {
        if (FNative) {
            FNative->Window->hide();
            FNative->Window->setParent(nullptr);
        }
        return;
    }
    if (FNative) {
        Value->HandleNeeded();
        FNative->Window->setParent(Value->FNative->Client);
        FNative->Window->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
        FNative->Window->setVisible(Visible());
    } else if (NativeWanted()) {
        HandleNeeded();
    }
    Value->UpdateTabChain();
}

void TWinControl::BoundsChanged()
{
    if (FNative)
        FNative->Window->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    ClientResized();
}

void TWinControl::SetVisible(bool Value)
{
    TControl::SetVisible(Value);
    if (FNative)
        FNative->Window->setVisible(Visible());
    else if (NativeWanted())
        HandleNeeded();
}

void TWinControl::SetEnabled(bool Value)
{
    TControl::SetEnabled(Value);
    if (FNative)
        FNative->Window->setEnabled(Enabled());
}

int TWinControl::ClientWidth() const
{
    return FNative ? FNative->Client->width() : FWidth;
}

int TWinControl::ClientHeight() const
{
    return FNative ? FNative->Client->height() : FHeight;
}

void TWinControl::SetClientWidth(int Value)
{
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
    if (Client->focusPolicy() == Qt::NoFocus)
        Client->setFocusPolicy(Qt::ClickFocus);
    ActivateWindowOf(Client);
    Client->setFocus(Qt::OtherFocusReason);
    // A window system activates windows when it gets round to it, and the toolkit moves the
    // focus only then; OnEnter and OnActivate are raised now, as the focus is given.
    if (QApplication::focusWidget() != Client)
        TrackFocus(Client);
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
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* Control = *It;
        if (dynamic_cast<TGraphicControl*>(Control) && Control->Visible() && Control->Enabled() &&
            Control->BoundsRect().Contains(Point))
            return Control;
    }
    return nullptr;
}

TRect TWinControl::CanvasArea() const
{
    TRect Box;
    for (const TControl* Control : FControls) {
        if (!Control->Visible() || dynamic_cast<const TGraphicControl*>(Control) == nullptr)
            continue;
        const TRect R = Control->BoundsRect().Intersect(ClientRect());
        if (R.IsEmpty())
            continue;
        Box = Box.IsEmpty() ? R : Box.Union(R);
    }
    return Box;
}

void TWinControl::RenderBuffer(double PixelRatio)
{
    RenderBuffer(PixelRatio, ClientRect());
}

void TWinControl::RenderBuffer(double PixelRatio, const TRect& Area)
{
    // Every place is rounded to device pixels as in a whole-client buffer, then shifted by the
    // area's corner, so a part shows exactly the pixels the whole would.
    const TRect Device = ToDevice(Area, PixelRatio);
    FBuffer.SetPixelRatio(PixelRatio);
    FBuffer.SetSize(Device.Width(), Device.Height());
    TCanvas* Canvas = FBuffer.Canvas();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(Canvas->ClipRect());
    PaintContents();
    const TRect Whole{0, 0, FBuffer.Width(), FBuffer.Height()};
    // A child's Paint may reorder or resize its siblings; paint the order as it stood.
    for (TControl* Control : std::vector<TControl*>(FControls)) {
        auto* Graphic = dynamic_cast<TGraphicControl*>(Control);
        if (Graphic == nullptr || !Graphic->Visible() || IndexOfControl(Graphic) < 0)
            continue;
        const TRect Bounds = ToDevice(Graphic->BoundsRect(), PixelRatio).Offset(-Device.Left, -Device.Top);
        const TRect Part = Bounds.Intersect(Whole);
        if (Part.IsEmpty())
            continue;
        Graphic->FCanvas.Attach(&FBuffer, {Bounds.Left, Bounds.Top}, Part);
        try {
            Graphic->Paint();
        } catch (...) {
            Graphic->FCanvas.Detach();
            throw;
        }
        Graphic->FCanvas.Detach();
    }
}

void TWinControl::TrackPointer(const TPoint* ClientPoint)
{
    TControl* Target = ClientPoint ? ControlAtPos(*ClientPoint) : nullptr;
    if (Target != FPointerOver) {
        TControl* Previous = FPointerOver;
        FPointerOver = Target;
        if (Previous != nullptr)
            Previous->Perform(CM_MOUSELEAVE, 0, 0);
        if (Target != nullptr && Target == FPointerOver)
            Target->Perform(CM_MOUSEENTER, 0, 0);
    }
    if (ClientPoint != nullptr) {
        TControl* Receiver = FPointerOver ? FPointerOver : this;
        TPoint Local = Receiver == this ? *ClientPoint
                                        : TPoint{ClientPoint->X - Receiver->Left(), ClientPoint->Y - Receiver->Top()};
        Receiver->Perform(WM_MOUSEMOVE, 0, PointToLParam(Local.X, Local.Y));
    }
}

void TWinControl::PointerPressed(TPoint ClientPoint, TMouseButton Button)
{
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
    FPressed = nullptr;
    TControl* Receiver = Pressed ? Pressed : this;
    TPoint Local{ClientPoint.X - (Pressed ? Pressed->Left() : 0), ClientPoint.Y - (Pressed ? Pressed->Top() : 0)};
    Receiver->Perform(WM_LBUTTONUP, 0, PointToLParam(Local.X, Local.Y));
    // A click is a press and a release over the same control.
    bool Over = Pressed ? ControlAtPos(ClientPoint) == Pressed : ClientRect().Contains(ClientPoint);
    if (Over)
        Receiver->Click();
}

void PostMessage(TWinControl* Target, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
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
    FCanvas.Attach(Buffer(), {0, 0}, {0, 0, Buffer()->Width(), Buffer()->Height()});
    try {
        Paint();
    } catch (...) {
        FCanvas.Detach();
        throw;
    }
    FCanvas.Detach();
}
