// DialogOwner.cpp: the owner of a dialog, and the focus given back to it.
#include "platform/widgets/DialogOwner_p.h"

#include <QApplication>
#include <QWindow>

#include "platform/widgets/Activation_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {

QWidget* ShownMainWindow()
{
    TCustomForm* Main = Application->MainForm();
    if (Main == nullptr || Main->Native() == nullptr || !Main->Native()->Window->isVisible())
        return nullptr;
    return Main->Native()->Window.get();
}

// The window the last dialog gave the focus back to. The window system answers a while later,
// and a dialog opened before then (the error box right after the save dialog) finds no window
// of the program active; it belongs to this one, which has its focus back after it too.
QPointer<QWidget>& Returning()
{
    static QPointer<QWidget> Window;
    return Window;
}

}  // namespace

TDialogOwner::TDialogOwner() : FActive(QApplication::activeWindow())
{
    if (FActive == nullptr && Returning() != nullptr && Returning()->isVisible())
        FActive = Returning();
    Returning() = nullptr;
    if (FActive != nullptr) {
        FFocus = FActive->focusWidget();
        FOwner = FActive;
    } else {
        FOwner = ShownMainWindow();
    }
}

TDialogOwner::~TDialogOwner()
{
    if (FActive == nullptr || !FActive->isVisible())
        return;
    if (FFocus != nullptr && FFocus->window() == FActive && FFocus->isVisible() && FFocus->isEnabled())
        FFocus->setFocus(Qt::ActiveWindowFocusReason);
    // Where the window system keeps activation to itself, the owner has the focus back from it.
    if (ActivateWindowOf(FActive))
        Returning() = FActive;
}

void TDialogOwner::MarkOwned(QWidget* Dialog) const
{
    if (FOwner == nullptr)
        return;
    Dialog->winId();
    FOwner->winId();
    Dialog->windowHandle()->setTransientParent(FOwner->windowHandle());
}
