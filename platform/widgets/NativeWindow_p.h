// NativeWindow_p.h: the native side of a windowed control. Each TWinControl owns one
// TNativeWindow, made by its CreateNative, holding the toolkit widgets it shows through.
#pragma once

#include <memory>

#include <QWidget>

struct TNativeWindow {
    virtual ~TNativeWindow() = default;
    // The outermost widget: the top-level window of a form, the widget itself otherwise.
    std::unique_ptr<QWidget> Window;
    // Where child controls live and the back buffer is shown; Window itself unless a form.
    QWidget* Client{nullptr};
};

// The toolkit widget of a control's native window, or nullptr before it is made.
template <class Widget>
Widget* WidgetOf(TNativeWindow* Native)
{
    return Native ? static_cast<Widget*>(Native->Window.get()) : nullptr;
}

// A native window consisting of one bridged widget.
template <class Widget, class Control>
std::unique_ptr<TNativeWindow> MakeNative(Control* Owner)
{
    auto Native = std::make_unique<TNativeWindow>();
    Native->Window = std::make_unique<Widget>(Owner);
    Native->Client = Native->Window.get();
    return Native;
}
