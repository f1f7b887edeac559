// Edit.cpp: the one-line text field, whose key filter sees each typed character first.
#include "platform/widgets/StdCtrls.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

class TEditBridge {
public:
    static void KeyPress(TEdit* Edit, char& Key) { Edit->OnKeyPress(Edit, Key); }
    static void Edited(TEdit* Edit, const std::string& Text) { Edit->TextEdited(Text); }
};

namespace {

// The characters a key types, as a key filter sees them: printable text (whatever the
// modifiers, since the line edit would insert it), Backspace, Tab, Enter and Esc. Ctrl+letter
// is a shortcut (select all, copy, cut, paste, undo) or nothing, and Delete (which X11 sends
// with the text U+007F), the arrows, Home, End and the other editing keys type nothing, so no
// filter can stop them.
QString TypedCharacters(const QKeyEvent* Event)
{
    const int Key = Event->key();
    const bool Control = (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (Control && Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return {};
    switch (Key) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Delete: return {};
    default: break;
    }
    const QString Text = Event->text();
    for (QChar Character : Text)
        if (Character.unicode() < 0x20 || Character.unicode() == 0x7F)
            return {};
    return Text;
}

// The one char a filter sees for a character: ASCII as itself, any other character as the
// first byte of its UTF-8 form, which no ASCII test mistakes for a digit or a letter.
char FilterCharOf(char32_t Character)
{
    if (Character < 0x80)
        return char(Character);
    return QString::fromUcs4(&Character, 1).toUtf8().at(0);
}

// Runs each typed character through the edit's key filter. Answers the text the edit should
// take instead, or nothing when every character passed unchanged. A filter that throws drops
// the keystroke.
std::optional<QString> FilterTyped(TEdit* Edit, const QString& Typed)
{
    QString Kept;
    bool Changed = false;
    for (char32_t Character : Typed.toUcs4()) {
        const char Original = FilterCharOf(Character);
        char Key = Original;
        bool Failed = true;
        Guarded([&] {
            TEditBridge::KeyPress(Edit, Key);
            Failed = false;
        });
        if (Failed)
            return QString();
        if (Key == Original)
            Kept += QString::fromUcs4(&Character, 1);
        else if (Key != 0)
            Kept += QChar(uchar(Key));
        Changed = Changed || Key != Original;
    }
    if (!Changed)
        return std::nullopt;
    return Kept;
}

// What a paste inserts once the key filter has seen each character as typed. A one-line edit
// takes no line breaks or other control characters from the clipboard, so the filter never
// sees them as keys (a pasted line break is no Enter).
QString FilterPasted(TEdit* Edit, const QString& Pasted)
{
    QString Printable;
    for (QChar Character : Pasted)
        if (Character.unicode() >= 0x20 && Character.unicode() != 0x7F)
            Printable += Character;
    return FilterTyped(Edit, Printable).value_or(Printable);
}

// A key event that types Text: Backspace, Enter and Esc keep their keys so that the line edit
// and the form still act on them.
QKeyEvent KeyTyping(const QString& Text)
{
    const int Key = Text == QLatin1String("\b")     ? Qt::Key_Backspace
                    : Text == QLatin1String("\r")   ? Qt::Key_Return
                    : Text == QLatin1String("\x1b") ? Qt::Key_Escape
                                                    : Qt::Key_unknown;
    return QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, Text);
}

int WidgetMaxLength(int MaxLength)
{
    return MaxLength > 0 ? MaxLength : UnlimitedLength;
}

// Lets OnKeyPress see, change or drop each typed character, from the keyboard or from an input
// method, before the line edit takes it.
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
        if (Event->matches(QKeySequence::Paste)) {
            Event->accept();
            Paste(QClipboard::Clipboard);
            return;
        }
        const QString Typed = TypedCharacters(Event);
        const std::optional<QString> Kept = Typed.isEmpty() ? std::nullopt : FilterTyped(FEdit, Typed);
        if (!Kept) {
            TBridged<QLineEdit>::keyPressEvent(Event);
            return;
        }
        Event->accept();
        if (Kept->isEmpty())
            return;
        QKeyEvent Replaced = KeyTyping(*Kept);
        TBridged<QLineEdit>::keyPressEvent(&Replaced);
        Event->setAccepted(Replaced.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent* Event) override
    {
        const std::optional<QString> Kept =
            Event->commitString().isEmpty() ? std::nullopt : FilterTyped(FEdit, Event->commitString());
        if (!Kept) {
            TBridged<QLineEdit>::inputMethodEvent(Event);
            return;
        }
        QInputMethodEvent Filtered(Event->preeditString(), Event->attributes());
        Filtered.setCommitString(*Kept, Event->replacementStart(), Event->replacementLength());
        TBridged<QLineEdit>::inputMethodEvent(&Filtered);
    }

    // The context menu's Paste goes through the filter as the keyboard's does.
    void contextMenuEvent(QContextMenuEvent* Event) override
    {
        QMenu* Menu = createStandardContextMenu();
        Menu->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* PasteAction = Menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            PasteAction->disconnect(this);
            connect(PasteAction, &QAction::triggered, this, [this] { Guarded([this] { Paste(QClipboard::Clipboard); }); });
        }
        Menu->popup(Event->globalPos());
    }

    // The middle button pastes the window system's selection, through the filter too.
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
            Event->accept();
            deselect();
            Paste(QClipboard::Selection);
            return;
        }
        TBridged<QLineEdit>::mouseReleaseEvent(Event);
    }

private:
    // Pasted text is typed: each character passes the key filter, which may change or drop it,
    // and what is left replaces the selection as one step the edit can undo. When nothing is
    // left, the edit stays as it is, as for a dropped keystroke.
    void Paste(QClipboard::Mode Mode)
    {
        if (isReadOnly())
            return;
        const QString Kept = FilterPasted(FEdit, QGuiApplication::clipboard()->text(Mode));
        if (!Kept.isEmpty())
            insert(Kept);
    }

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
    Line->setReadOnly(FReadOnly);
    Line->setMaxLength(WidgetMaxLength(FMaxLength));
    Line->setText(ToQString(FText));
    FText = FromQString(Line->text());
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
        FText = FromQString(Line->text());
    }
    Change();
}

void TEdit::TextEdited(const std::string& Value)
{
    if (Value == FText)
        return;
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
    if (auto* Line = WidgetOf<QLineEdit>(Native())) {
        const QSignalBlocker Blocker(Line);
        Line->setMaxLength(WidgetMaxLength(Value));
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
    FSelLength = std::clamp(Value, 0, int(FText.size()) - FSelStart);
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SelectAll()
{
    SetSelStart(0);
    SetSelLength(int(FText.size()));
}
