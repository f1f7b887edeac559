// KeyFilter.cpp: what a key filter sees of typed, input-method and pasted text.
#include "platform/widgets/KeyFilter_p.h"

#include <QAction>
#include <QMenu>

#include "platform/widgets/ExceptionGuard_p.h"

namespace {

// The one char a filter sees for a character: ASCII as itself, any other character as the
// first byte of its UTF-8 form, which no ASCII test mistakes for a digit or a letter.
char FilterCharOf(char32_t Character)
{
    if (Character < 0x80)
        return char(Character);
    return QString::fromUcs4(&Character, 1).toUtf8().at(0);
}

}  // namespace

QString PrintablePart(const QString& Pasted)
{
    QString Printable;
    for (QChar Character : Pasted)
        if (Character.unicode() >= 0x20 && Character.unicode() != 0x7F)
            Printable += Character;
    return Printable;
}

// The filter never sees pasted control characters as keys (a pasted line break is no Enter).
QString FilterPasted(TObject* Sender, TKeyPressEvent& Filter, const QString& Pasted)
{
    const QString Printable = PrintablePart(Pasted);
    return FilterTyped(Sender, Filter, Printable).value_or(Printable);
}

bool IsCommandKey(const QKeyEvent* Event)
{
    return (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

QKeyEvent WithoutText(const QKeyEvent* Event)
{
    return QKeyEvent(Event->type(), Event->key(), Event->modifiers(), Event->nativeScanCode(),
                     Event->nativeVirtualKey(), Event->nativeModifiers(), QString(), Event->isAutoRepeat(),
                     Event->count());
}

// Printable text, Backspace, Tab, Enter and Esc, held with no more than Shift. A key with Alt,
// Ctrl or Meta is a command (Alt+F opens the File menu, Ctrl+C copies) and types nothing, and
// Delete (which X11 sends with the text U+007F), the arrows, Home, End and the other editing
// keys type nothing, so no filter can stop them.
QString TypedCharacters(const QKeyEvent* Event)
{
    if (IsCommandKey(Event))
        return {};
    const int Key = Event->key();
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

std::optional<QString> FilterTyped(TObject* Sender, TKeyPressEvent& Filter, const QString& Typed)
{
    QString Kept;
    bool Changed = false;
    for (char32_t Character : Typed.toUcs4()) {
        const char Original = FilterCharOf(Character);
        char Key = Original;
        bool Failed = true;
        Guarded([&] {
            Filter(Sender, Key);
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

QKeyEvent KeyTyping(const QString& Text)
{
    const int Key = Text == QLatin1String("\b")     ? Qt::Key_Backspace
                    : Text == QLatin1String("\r")   ? Qt::Key_Return
                    : Text == QLatin1String("\x1b") ? Qt::Key_Escape
                                                    : Qt::Key_unknown;
    return QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, Text);
}

// Pasted text is typed: each character passes the key filter, which may change or drop it, and
// what is left replaces the selection as one step the edit can undo. When nothing is left, the
// edit stays as it is, as for a dropped keystroke.
void PasteFiltered(QLineEdit* Line, TObject* Sender, TKeyPressEvent& Filter, const QString& Pasted)
{
    const QString Kept = FilterPasted(Sender, Filter, Pasted);
    if (!Kept.isEmpty())
        Line->insert(Kept);
}

void ShowFilteredContextMenu(QLineEdit* Line, std::function<void()> Paste, const QPoint& Where)
{
    QMenu* Menu = Line->createStandardContextMenu();
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* PasteAction = Menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        PasteAction->disconnect(Line);
        QObject::connect(PasteAction, &QAction::triggered, Line, [Paste = std::move(Paste)] { Guarded(Paste); });
    }
    Menu->popup(Where);
}
