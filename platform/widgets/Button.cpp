// Button.cpp: the push button.
#include "platform/widgets/StdCtrls.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QPushButton>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {
class TButtonWidget : public TBridged<QPushButton> {
public:
    explicit TButtonWidget(TButton* Button) : TBridged<QPushButton>(Button)
    {
        connect(this, &QAbstractButton::clicked, this, [Button] { Guarded([&] { Button->Click(); }); });
    }

protected:
    // The underlined letter clicks the button at once, as the desktop's buttons do; the toolkit
    // would first show it pressed for a tenth of a second and click only then. A letter that two
    // buttons share still only moves the focus between them.
    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(Event)->isAmbiguous() &&
            isEnabled()) {
            click();
            return true;
        }
        return TBridged<QPushButton>::event(Event);
    }
    // Enter clicks the button that has the focus, whichever is the window's default; Space
    // already does.
    void keyPressEvent(QKeyEvent* Event) override
    {
        const bool Enter = IsEnterKey(Event->key());
        if (Enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        TBridged<QPushButton>::keyPressEvent(Event);
    }
};
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

const TPropertyTable& TButton::PublishedProperties() const
{
    static const TPropertyTable Table("TButton", &TWinControl::PublishedProperties(), {
        Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        Property("Default", &TButton::Default, &TButton::SetDefault, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TButton::CreateNative()
{
    return MakeNative<TButtonWidget>(this);
}

void TButton::InitNative()
{
    TWinControl::InitNative();
    auto* Button = WidgetOf<QPushButton>(Native());
    Button->setFocusPolicy(Qt::StrongFocus);
    Button->setText(ToQString(Caption()));
    Button->setDefault(FDefault);
}

void TButton::TextChanged()
{
    if (auto* Button = WidgetOf<QPushButton>(Native()))
        Button->setText(ToQString(Caption()));
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    if (auto* Button = WidgetOf<QPushButton>(Native()))
        Button->setDefault(Value);
}
