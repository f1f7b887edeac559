// WindowOwner.cpp: on X11 the toolkit writes WM_TRANSIENT_FOR only for dialogs, tool windows
// and popups, and clears it for a plain window as it maps it; so a plain window that belongs to
// another gets the hint here, once shown. The window manager follows the property as it changes.
#include "platform/widgets/WindowOwner_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

void MarkOwnedWindow(QWidget* Window)
{
    const QWindow* Handle = Window->windowHandle();
    const QWindow* Owner = Handle != nullptr ? Handle->transientParent() : nullptr;
    if (Owner == nullptr || QGuiApplication::platformName() != "xcb")
        return;
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (X11 == nullptr || X11->connection() == nullptr)
        return;
    const auto OwnerId = xcb_window_t(Owner->winId());
    xcb_change_property(X11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(Handle->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &OwnerId);
}
