// Edit.cpp: the one-line text field, whose key filter sees each typed character first.
#include "platform/StdCtrls.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/NativeWindow_p.h"
#include "platform/Properties.h"
#include "platform/QtBridge_p.h"

// Keeps a text field's state in the control and mirrors it into a Qt line edit once one exists.
// Setters store the value in a field, then pass it on if WidgetOf finds a widget; InitNative hands
// over what was stored earlier. In the other direction, a key press may go through OnKeyPress
// first, and the edit that results comes back through textEdited to TextEdited, which stores the
// text and fires OnChange. The bridge class carries those two calls from the widget to the
// control.
class TEditBridge {
public:
    static void KeyPress(TEdit* Edit, char& Key) { Edit->OnKeyPress(Edit, Key); }
    static void Edited(TEdit* Edit, const std::string& Text) { Edit->TextEdited(Text); }
};

namespace {

// Lets OnKeyPress see, change or drop each typed character before the line edit takes it.
class TEditWidget : public TBridged<QLineEdit> {
public:
    explicit TEditWidget(TEdit* Edit) : TBridged<QLineEdit>(Edit), FEdit(Edit)
    {
        connect(this, &QLineEdit::textEdited, this,
                [this](const QString& Text) { Guarded([&] { TEditBridge::Edited(FEdit, FromQString(Text)); }); });
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const QString Typed = Event->text();
        const bool Command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only a single character below 128, typed without Ctrl, Alt or Meta, goes to OnKeyPress.
        // Arrow keys, which carry no text, and Escape (27), Enter and Tab go straight to the line
        // edit; backspace (8) does reach the handler.
        if (Command || Typed.size() != 1 || Typed[0].unicode() >= 128 || Typed[0].unicode() == 27 ||
            Typed[0].unicode() == '\r' || Typed[0].unicode() == '\t') {
            TBridged<QLineEdit>::keyPressEvent(Event);
            return;
        }
        const char Original = char(Typed[0].unicode());
        char Key = Original;
        // Stays true if the handler does not run to its end, so the character is then dropped and
        // not typed.
        bool Failed = true;
        Guarded([&] {
            TEditBridge::KeyPress(FEdit, Key);
            Failed = false;
        });
        if (Failed || Key == 0) {
            Event->accept();
            return;
        }
        if (Key == Original) {
            TBridged<QLineEdit>::keyPressEvent(Event);
            return;
        }
        // The handler replaced the character: type the replacement instead.
        QKeyEvent Replaced(QEvent::KeyPress, Key == '\b' ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                           QString(QChar(Key)));
        TBridged<QLineEdit>::keyPressEvent(&Replaced);
    }

private:
    TEdit* FEdit;
};

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

const TPropertyTable& TEdit::PublishedProperties() const
{
    static const TPropertyTable Table("TEdit", &TWinControl::PublishedProperties(), {
        Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0),
        Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        Property("Text", &TEdit::Text, &TEdit::SetText, std::string()),
        EventProperty("OnChange", &TEdit::OnChange),
        EventProperty("OnKeyPress", &TEdit::OnKeyPress),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TEdit::CreateNative()
{
    return MakeNative<TEditWidget>(this);
}

void TEdit::InitNative()
{
    TWinControl::InitNative();
    auto* Line = WidgetOf<QLineEdit>(Native());
    Line->setFocusPolicy(Qt::StrongFocus);
    Line->setText(ToQString(FText));
    Line->setReadOnly(FReadOnly);
    if (FMaxLength > 0)
        Line->setMaxLength(FMaxLength);
    // Must follow setText, which clears the selection and moves the caret to the end.
    Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SetText(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native())) {
        const QSignalBlocker Blocker(Line);
        Line->setText(ToQString(FText));
    }
    // Fires for a change made by code too. FText is already new, so a handler that sets the same
    // text again returns at the first test.
    Change();
}

void TEdit::TextEdited(const std::string& Value)
{
    if (Value == FText)
        return;
    // Nothing is written back to the line edit, which already shows this text.
    FText = Value;
    Change();
}

void TEdit::Change()
{
    OnChange(this);
}

void TEdit::SetMaxLength(int Value)
{
    FMaxLength = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setMaxLength(Value > 0 ? Value : 32767);
}

void TEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setReadOnly(Value);
}

// Asks the widget while there is one, because the user moves the caret without the fields being
// told. With nothing selected, the caret position is the start.
int TEdit::SelStart() const
{
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        return Line->hasSelectedText() ? Line->selectionStart() : Line->cursorPosition();
    return FSelStart;
}

int TEdit::SelLength() const
{
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        return int(Line->selectedText().size());
    return FSelLength;
}

void TEdit::SetSelStart(int Value)
{
    FSelStart = std::clamp(Value, 0, int(FText.size()));
    FSelLength = 0;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setCursorPosition(FSelStart);
}

void TEdit::SetSelLength(int Value)
{
    FSelStart = SelStart();
    // With "hello" in FText and a start of 2, a Value of 10 becomes 3, the length left after the
    // start.
    FSelLength = std::clamp(Value, 0, int(FText.size()) - FSelStart);
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SelectAll()
{
    SetSelStart(0);
    SetSelLength(int(FText.size()));
}
