// KeyFilter_p.h: a line edit whose typed, input-method and pasted characters pass a control's key
// filter (its OnKeyPress) before the line edit takes them. The edit and the editable list's text
// field share it, so a filter sees the same characters in both.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/core/Events.h"

// The characters a key types, as a key filter sees them; empty for a key that types nothing.
QString TypedCharacters(const QKeyEvent* Event);

// Whether Alt, Ctrl or Meta is held: such a key is a command (a shortcut, a mnemonic, an editing
// key) and never types, whatever text the desktop sends with it.
bool IsCommandKey(const QKeyEvent* Event);

// The same key without its text, for a widget that would otherwise insert or search for it.
QKeyEvent WithoutText(const QKeyEvent* Event);

// Runs each character through Filter. Answers the text the line edit should take instead, or
// nothing when every character passed unchanged. A filter that throws drops the keystroke.
std::optional<QString> FilterTyped(TObject* Sender, TKeyPressEvent& Filter, const QString& Typed);

// Pasted or dropped text without the line breaks and other control characters, which a one-line
// edit never takes.
QString PrintablePart(const QString& Pasted);

// What pasted or dropped text inserts once the key filter has seen each character as typed.
QString FilterPasted(TObject* Sender, TKeyPressEvent& Filter, const QString& Pasted);

// A key event that types Text: Backspace, Enter and Esc keep their keys so that the line edit
// and the form still act on them.
QKeyEvent KeyTyping(const QString& Text);

// Inserts Pasted into Line through Filter, as one step the line edit can undo.
void PasteFiltered(QLineEdit* Line, TObject* Sender, TKeyPressEvent& Filter, const QString& Pasted);

// Opens the line edit's standard context menu, whose Paste runs Paste instead.
void ShowFilteredContextMenu(QLineEdit* Line, std::function<void()> Paste, const QPoint& Where);

// Base is QLineEdit or a class derived from it; Args are its constructor's arguments.
template <class Base>
class TKeyFilteredLine : public Base {
public:
    template <class... Args>
    TKeyFilteredLine(TObject* Sender, TKeyPressEvent& Filter, Args&&... A)
        : Base(std::forward<Args>(A)...), FSender(Sender), FFilter(Filter)
    {
    }

protected:
    // What a paste or a drop of Text inserts, seen whole before the filter sees its characters.
    virtual QString Pasting(const QString& Text) { return Text; }

    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->matches(QKeySequence::Paste)) {
            Event->accept();
            PasteFrom(QClipboard::Clipboard);
            return;
        }
        if (IsCommandKey(Event)) {
            // The line edit still acts on its own command keys (copy, undo, word moves); any
            // other it leaves to the window's shortcuts and buttons.
            QKeyEvent Bare = WithoutText(Event);
            Base::keyPressEvent(&Bare);
            Event->setAccepted(Bare.isAccepted());
            return;
        }
        const QString Typed = TypedCharacters(Event);
        const std::optional<QString> Kept = Typed.isEmpty() ? std::nullopt : FilterTyped(FSender, FFilter, Typed);
        if (!Kept) {
            Base::keyPressEvent(Event);
            return;
        }
        Event->accept();
        if (Kept->isEmpty())
            return;
        QKeyEvent Replaced = KeyTyping(*Kept);
        Base::keyPressEvent(&Replaced);
        Event->setAccepted(Replaced.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent* Event) override
    {
        const std::optional<QString> Kept =
            Event->commitString().isEmpty() ? std::nullopt : FilterTyped(FSender, FFilter, Event->commitString());
        if (!Kept) {
            Base::inputMethodEvent(Event);
            return;
        }
        QInputMethodEvent Filtered(Event->preeditString(), Event->attributes());
        Filtered.setCommitString(*Kept, Event->replacementStart(), Event->replacementLength());
        Base::inputMethodEvent(&Filtered);
    }

    void contextMenuEvent(QContextMenuEvent* Event) override
    {
        ShowFilteredContextMenu(this, [this] { PasteFrom(QClipboard::Clipboard); }, Event->globalPos());
    }

    // The middle button pastes the window system's selection, through the filter too.
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !this->isReadOnly()) {
            Event->accept();
            this->deselect();
            PasteFrom(QClipboard::Selection);
            return;
        }
        Base::mouseReleaseEvent(Event);
    }

    // Text dragged onto the line is pasted text too: it passes the filter, and what is left is
    // dropped where the pointer is.
    void dropEvent(QDropEvent* Event) override
    {
        const QMimeData* Dropped = Event->mimeData();
        if (Dropped == nullptr || !Dropped->hasText() || this->isReadOnly()) {
            Base::dropEvent(Event);
            return;
        }
        const QString Kept = FilterPasted(FSender, FFilter, Pasting(PrintablePart(Dropped->text())));
        if (Kept.isEmpty()) {
            Event->ignore();
            return;
        }
        QMimeData Filtered;
        Filtered.setText(Kept);
        QDropEvent Replaced(Event->position(), Event->possibleActions(), &Filtered, Event->buttons(),
                            Event->modifiers());
        Replaced.setDropAction(Event->dropAction());
        Base::dropEvent(&Replaced);
        Event->setDropAction(Replaced.dropAction());
        Event->setAccepted(Replaced.isAccepted());
    }

private:
    void PasteFrom(QClipboard::Mode Mode)
    {
        if (!this->isReadOnly())
            PasteFiltered(this, FSender, FFilter, Pasting(PrintablePart(QGuiApplication::clipboard()->text(Mode))));
    }

    TObject* FSender;
    TKeyPressEvent& FFilter;
};
