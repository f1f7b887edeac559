// DialogOwner_p.h: the window a dialog or message box of the program belongs to, and the
// keyboard focus handed back to that window once the dialog has closed.
#pragma once

#include <QPointer>
#include <QWidget>

// Lives as long as one dialog. It notes, as the dialog opens, the program's window that has
// the keyboard focus and its focused widget; the dialog belongs to that window, or to the main
// window when none of the program's has the focus, so that the window manager keeps it above
// its owner and a Wayland compositor gives the focus back to the owner when it closes. A window
// manager on X11 gives the focus to a window of its own choosing instead (openbox passes over
// tool windows such as a pinned popup, and may pick another program's window), so there the
// noted window is activated again as the dialog closes. Either way the noted widget is the
// window's focus again, also in a window that keeps its activation to itself.
class TDialogOwner {
public:
    TDialogOwner();
    ~TDialogOwner();
    TDialogOwner(const TDialogOwner&) = delete;
    TDialogOwner& operator=(const TDialogOwner&) = delete;

    // The window to parent the dialog to, or nullptr when the program shows none.
    QWidget* Window() const { return FOwner; }
    // Makes Dialog transient for the owner without making it the owner's child, which would
    // give it the owner's font and delete it with the owner.
    void MarkOwned(QWidget* Dialog) const;

private:
    QPointer<QWidget> FActive;
    QPointer<QWidget> FFocus;
    QPointer<QWidget> FOwner;
};
