// DrawnAccessible.cpp: the toolkit's accessibility interface for controls without a native
// window. A drawn control answers through its own accessible object, a child of its parent's
// client widget, whose object lists it after the native children.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Accessible_p.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/WidgetBinding_p.h"

namespace {

// Presents controls that have no native window to Qt's accessibility tree. The factory set by
// InstallAccessibility gives a canvas control's client widget a TCanvasAccessible, which appends
// the drawn children to the native ones Qt finds. Each drawn child is answered for by a
// TDrawnAccessible, made and registered when first asked for; its id stays in the control's
// FAccessibleId, where 0 means none has been made. State changes use that id to skip controls
// without an object, and ForgetAccessibleObject uses it to delete one. Events leave through
// SendAccessibleUpdate, which shows them to UpdateTap before Qt.
TAccessibleUpdateTap UpdateTap = nullptr;

QAccessible::Role ToQRole(TAccessibleRole Role)
{
    switch (Role) {
    case arStaticText: return QAccessible::StaticText;
    case arCheckBox: return QAccessible::CheckBox;
    case arButton: return QAccessible::Button;
    case arStatusBar: return QAccessible::StatusBar;
    case arNone: break;
    }
    return QAccessible::NoRole;
}

// Null also while the control has no native window yet, so callers must check the result.
QWidget* ClientWidget(const TWinControl* Control)
{
    return Control != nullptr && Control->Native() != nullptr ? Control->Native()->Client : nullptr;
}

// The drawn children a screen reader may see: visible, with a role, in child order.
std::vector<TGraphicControl*> DrawnChildren(const TWinControl* Control)
{
    // Built afresh on each call, so positions follow the current visibility and roles; an index
    // kept across a hide or a role change may name another child.
    std::vector<TGraphicControl*> Children;
    for (int Index = 0; Index < Control->ControlCount(); ++Index) {
        auto* Drawn = dynamic_cast<TGraphicControl*>(Control->Controls(Index));
        if (Drawn != nullptr && Drawn->Visible() && Drawn->AccessibleRole() != arNone)
            Children.push_back(Drawn);
    }
    return Children;
}

}  // namespace

// A drawn control as assistive technology sees it. It holds the control, and the control
// deletes it (through the toolkit's registry) when it goes, so it never outlives it.
class TDrawnAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TDrawnAccessible(TGraphicControl* Control) : FControl(Control) {}

    // Registering hands the object to Qt, so it goes through deleteAccessibleInterface and is
    // never deleted directly. Later calls look up the same object by id, which the pointer
    // comparison in indexOfChild relies on.
    static QAccessibleInterface* Of(TGraphicControl* Control)
    {
        if (Control->FAccessibleId == 0)
            Control->FAccessibleId = QAccessible::registerAccessibleInterface(new TDrawnAccessible(Control));
        return QAccessible::accessibleInterface(Control->FAccessibleId);
    }

    bool isValid() const override { return true; }
    // No QObject stands behind a drawn control, so events about it have to be built from the
    // interface, as AccessibleStateChanged does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QWidget* Client = ClientWidget(FControl->Parent());
        // windowHandle is null until the top-level widget has a native window.
        return Client != nullptr ? Client->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        QWidget* Client = ClientWidget(FControl->Parent());
        return Client != nullptr ? QAccessible::queryAccessibleInterface(Client) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name: return ToQString(FControl->AccessibleLabel());
        case QAccessible::Description: return ToQString(FControl->AccessibleDescription());
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Qt expects screen coordinates, while Left and Top count from the parent's client corner.
        // With that corner at (100, 50) on the screen, a control at (10, 20) reports (110, 70).
        const TPoint Origin = FControl->Parent() != nullptr
                                  ? FControl->Parent()->ClientToScreen({FControl->Left(), FControl->Top()})
                                  : TPoint{FControl->Left(), FControl->Top()};
        return QRect(Origin.X, Origin.Y, FControl->Width(), FControl->Height());
    }
    QAccessible::Role role() const override { return ToQRole(FControl->AccessibleRole()); }
    QAccessible::State state() const override
    {
        QAccessible::State State;
        State.invisible = !FControl->Showing();
        State.disabled = !FControl->Enabled();
        if (FControl->AccessibleRole() == arCheckBox) {
            State.checkable = true;
            State.checked = FControl->AccessibleChecked();
        }
        return State;
    }
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast matters: the result travels as void*, and the action interface is the second
        // base, at another address than the object's start. Static text gets null and so offers no
        // actions.
        return Type == QAccessible::ActionInterface && Actionable() ? static_cast<QAccessibleActionInterface*>(this)
                                                                    : nullptr;
    }

    // A check box is toggled as well as pressed, as a native one is; both click it.
    QStringList actionNames() const override
    {
        if (!Actionable())
            return {};
        if (FControl->AccessibleRole() == arCheckBox)
            return {pressAction(), toggleAction()};
        return {pressAction()};
    }
    void doAction(const QString& Name) override
    {
        // Checking the name against actionNames keeps a toggle from pressing a plain button. A
        // disabled control still lists its actions but does not carry them out.
        if (Actionable() && FControl->Enabled() && actionNames().contains(Name))
            Guarded([this] { FControl->AccessiblePress(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool Actionable() const { return FControl->AccessibleRole() != arStaticText; }

    TGraphicControl* FControl;
};

void TGraphicControl::AccessibleStateChanged()
{
    // Without an object nobody has asked about this control, so there is nothing to update and no
    // reason to make one.
    if (FAccessibleId == 0)
        return;
    QAccessible::State Changed;
    // The flags name which states changed, not their new values, so this is true also when a box
    // was just cleared; the new value is read from state().
    Changed.checked = true;
    QAccessibleStateChangeEvent Event(TDrawnAccessible::Of(this), Changed);
    SendAccessibleUpdate(&Event);
}

void SendAccessibleUpdate(QAccessibleEvent* Event)
{
    // The event belongs to the caller and may live on its stack, so a tap must not keep the
    // pointer after it returns.
    if (UpdateTap != nullptr)
        UpdateTap(Event);
    QAccessible::updateAccessibility(Event);
}

void SetAccessibleUpdateTap(TAccessibleUpdateTap Tap)
{
    UpdateTap = Tap;
}

void ForgetAccessibleObject(unsigned Id)
{
    if (Id != 0)
        QAccessible::deleteAccessibleInterface(Id);
}

namespace {

// A windowed control's client widget with a back buffer: its native children as the toolkit
// lists them, then its drawn children.
class TCanvasAccessible : public QAccessibleWidget {
public:
    TCanvasAccessible(QWidget* Widget, TWinControl* Control) : QAccessibleWidget(Widget), FControl(Control) {}

    QAccessible::Role role() const override
    {
        const TAccessibleRole Own = FControl->AccessibleRole();
        // A role the control names itself wins; with arNone the widget keeps the role Qt gives it.
        return Own != arNone ? ToQRole(Own) : QAccessibleWidget::role();
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(DrawnChildren(FControl).size()); }
    QAccessibleInterface* child(int Index) const override
    {
        // Drawn children follow the native ones: with two native children, index 3 is Drawn[1]. An
        // index past the last drawn child gives null.
        const int Native = QAccessibleWidget::childCount();
        if (Index < Native)
            return QAccessibleWidget::child(Index);
        const std::vector<TGraphicControl*> Drawn = DrawnChildren(FControl);
        if (Index - Native >= int(Drawn.size()))
            return nullptr;
        return TDrawnAccessible::Of(Drawn[std::size_t(Index - Native)]);
    }
    // The inverse of child(): the position among the drawn children plus the native count. Both
    // must keep the same order, or a screen reader loses its place among siblings.
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        const std::vector<TGraphicControl*> Drawn = DrawnChildren(FControl);
        for (std::size_t Index = 0; Index < Drawn.size(); ++Index)
            if (TDrawnAccessible::Of(Drawn[Index]) == Child)
                return QAccessibleWidget::childCount() + int(Index);
        return QAccessibleWidget::indexOfChild(Child);
    }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        // The topmost drawn child under the point, as the pointer finds it.
        const std::vector<TGraphicControl*> Drawn = DrawnChildren(FControl);
        for (auto It = Drawn.rbegin(); It != Drawn.rend(); ++It) {
            QAccessibleInterface* Child = TDrawnAccessible::Of(*It);
            // The point and rect() are both in screen coordinates, so no conversion is needed.
            if (Child->rect().contains(X, Y))
                return Child;
        }
        return QAccessibleWidget::childAt(X, Y);
    }

private:
    TWinControl* FControl;
};

// Returning null lets Qt go on to its other factories. The comparison with the client widget
// matters for a form, whose outer window is bound to the same control: without it the drawn
// children would be listed under both widgets.
QAccessibleInterface* CanvasAccessibleFactory(const QString&, QObject* Object)
{
    auto* Widget = qobject_cast<QWidget*>(Object);
    if (Widget == nullptr)
        return nullptr;
    TWinControl* Control = ControlOfWidget(Widget);
    if (Control == nullptr || ClientWidget(Control) != Widget || !TNativeBridge::HasCanvas(Control))
        return nullptr;
    return new TCanvasAccessible(Widget, Control);
}

}  // namespace

void InstallAccessibility()
{
    // Qt keeps the interface it first makes for an object, so this has to run before any canvas
    // widget is asked for one.
    QAccessible::installFactory(CanvasAccessibleFactory);
}
