// CheckBox.cpp: the check box; its state changed from code raises OnClick as a user's click does.
#include "platform/widgets/StdCtrls.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

// Keeps a two-state box and the widget that draws it in step, with FChecked as the control's own
// state. A click travels from the widget's clicked signal through the bridge to UserToggled, while
// code enters at SetChecked, which also pushes the state to the widget if there is one. Both paths
// drop an unchanged value, store a new one and only then call Click, so a handler reads the new
// state.
class TCheckBridge {
public:
    static void Toggled(TCheckBox* Box, bool Value) { Box->UserToggled(Value); }
};

namespace {
class TCheckWidget : public TBridged<QCheckBox> {
public:
    explicit TCheckWidget(TCheckBox* Box) : TBridged<QCheckBox>(Box)
    {
        // Only the user's clicks arrive here; a state set from code is handled by the control.
        connect(this, &QAbstractButton::clicked, this,
                [Box](bool Checked) { Guarded([&] { TCheckBridge::Toggled(Box, Checked); }); });
    }
};
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

const TPropertyTable& TCheckBox::PublishedProperties() const
{
    static const TPropertyTable Table("TCheckBox", &TWinControl::PublishedProperties(), {
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TCheckBox::CreateNative()
{
    return MakeNative<TCheckWidget>(this);
}

void TCheckBox::InitNative()
{
    TWinControl::InitNative();
    auto* Box = WidgetOf<QCheckBox>(Native());
    Box->setFocusPolicy(Qt::StrongFocus);
    Box->setText(ToQString(Caption()));
    // Raises no Click: setChecked emits toggled but not clicked, and clicked is the signal
    // connected above.
    Box->setChecked(FChecked);
}

void TCheckBox::TextChanged()
{
    if (auto* Box = WidgetOf<QCheckBox>(Native()))
        Box->setText(ToQString(Caption()));
}

void TCheckBox::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    // Stored before Click, so a handler that sets the same value again returns at the check above
    // instead of recursing.
    FChecked = Value;
    if (auto* Box = WidgetOf<QCheckBox>(Native())) {
        const QSignalBlocker Blocker(Box);
        Box->setChecked(FChecked);
    }
    Click();
}

// The widget has already changed its own mark when clicked arrives, so nothing is pushed back to
// it.
void TCheckBox::UserToggled(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    Click();
}
