// Edit.cpp: the one-line text field, whose key filter sees each typed character first and whose
// paste handler sees pasted text whole before that.
#include "platform/widgets/StdCtrls.h"

#include <algorithm>

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/KeyFilter_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/Trace.h"

// Keeps a one-line field's text, limit and selection in TEdit and mirrors them in a QLineEdit once
// the native widget exists. Setters work before that too: they fill the fields, and InitNative
// replays them into the new line. What the user types comes back through the textEdited signal to
// TextEdited, which stores it and raises OnChange; pasted text passes through OnPaste first. The
// class here lets the widget reach those members of TEdit.
class TEditBridge {
public:
    static void Edited(TEdit* Edit, const std::string& Text) { Edit->TextEdited(Text); }
    static QString Pasting(TEdit* Edit, const QString& Text)
    {
        std::string Kept = FromQString(Text);
        Edit->OnPaste(Edit, Kept);
        return ToQString(Kept);
    }
};

namespace {

int WidgetMaxLength(int MaxLength)
{
    // A limit of 0 means none to TEdit, but to a QLineEdit it would mean no characters at all; a
    // limit of 10 passes unchanged.
    return MaxLength > 0 ? MaxLength : UnlimitedLength;
}

// Lets OnKeyPress see, change or drop each typed character, from the keyboard, an input method
// or a paste, before the line edit takes it.
class TEditWidget : public TKeyFilteredLine<TBridged<QLineEdit>> {
public:
    explicit TEditWidget(TEdit* Edit) : TKeyFilteredLine<TBridged<QLineEdit>>(Edit, Edit->OnKeyPress, Edit), FEdit(Edit)
    {
        // textEdited reports the user's edits only, not setText, so a text set by the program does
        // not come back through here.
        connect(this, &QLineEdit::textEdited, this,
                [this](const QString& Text) { Guarded([&] { TEditBridge::Edited(FEdit, FromQString(Text)); }); });
    }

protected:
    QString Pasting(const QString& Text) override
    {
        // Stays empty if the paste handler throws, so the unfiltered text is not let through in
        // its place.
        QString Kept;
        Guarded([&] { Kept = TEditBridge::Pasting(FEdit, Text); });
        return Kept;
    }

private:
    TEdit* FEdit;
};

void ShowTextColour(QLineEdit* Line, TColor Colour)
{
    QPalette Palette = Line->palette();
    // Changes only the text role of a copy of the palette, leaving the line's other colours alone.
    Palette.setColor(QPalette::Text, ToQColor(Colour));
    Line->setPalette(Palette);
}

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
    Line->setReadOnly(FReadOnly);
    // The limit goes in before the text so that the line cuts the text itself; FText then takes
    // back what was kept. With a limit of 4, "abcdef" becomes "abcd". The selection comes last
    // because setText clears it.
    Line->setMaxLength(WidgetMaxLength(FMaxLength));
    Line->setText(ToQString(FText));
    FText = FromQString(Line->text());
    Line->setSelection(FSelStart, FSelLength);
    ShowTextColour(Line, Font()->Color());
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        ShowTextColour(Line, Font()->Color());
}

void TEdit::SetText(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native())) {
        const QSignalBlocker Blocker(Line);
        Line->setText(ToQString(FText));
        // The line may have shortened the text to its limit; reading it back before Change lets
        // the OnChange handler see what the field really shows.
        FText = FromQString(Line->text());
    }
    Change();
}

void TEdit::TextEdited(const std::string& Value)
{
    // SetMaxLength also comes this way, so a new limit that cuts nothing raises no OnChange.
    if (Value == FText)
        return;
    FText = Value;
    // What the user made of the field, for a person or a desktop test to follow the keys.
    if (const TCustomForm* Form = GetParentForm(this); Form != nullptr && Tracing("settings.text"))
        Trace("settings.text", TracedControl(Form, this) + " \"" + FText + "\"");
    Change();
}

void TEdit::Change()
{
    OnChange(this);
}

void TEdit::SetMaxLength(int Value)
{
    FMaxLength = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native())) {
        const QSignalBlocker Blocker(Line);
        Line->setMaxLength(WidgetMaxLength(Value));
        // A lower limit cuts the line's text: "hello" under a limit of 3 becomes "hel", which is
        // stored and raises OnChange. Without a native line the text stays whole until InitNative.
        TextEdited(FromQString(Line->text()));
    }
}

void TEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setReadOnly(Value);
}

int TEdit::SelStart() const
{
    // With nothing selected selectionStart is -1, so the cursor position stands for the start.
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
    // Moving the start drops the selection, so a caller sets the start first and the length after
    // it.
    FSelLength = 0;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setCursorPosition(FSelStart);
}

void TEdit::SetSelLength(int Value)
{
    // The user may have moved the cursor since the field was last set, so the start is taken from
    // the line again. In "hello" with the start at 3, a length of 10 is cut to 2.
    FSelStart = SelStart();
    FSelLength = std::clamp(Value, 0, int(FText.size()) - FSelStart);
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SelectAll()
{
    // The order counts: SetSelStart would reset a length set before it.
    SetSelStart(0);
    SetSelLength(int(FText.size()));
}
