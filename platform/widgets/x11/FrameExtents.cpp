// FrameExtents.cpp: on X11 the frame can be asked for in advance: the window manager writes
// _NET_FRAME_EXTENTS on a window when asked with _NET_REQUEST_FRAME_EXTENTS.
#include "platform/widgets/FrameExtents_p.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

// How long a window manager may take to answer; one that never answers costs this once.
constexpr auto AnswerTimeout = std::chrono::milliseconds(200);

struct TFreeDeleter {
    void operator()(void* Pointer) const { std::free(Pointer); }
};
template <class Reply>
using TReply = std::unique_ptr<Reply, TFreeDeleter>;

xcb_atom_t InternAtom(xcb_connection_t* Connection, std::string_view Name)
{
    TReply<xcb_intern_atom_reply_t> Reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, std::uint16_t(Name.size()), Name.data()), nullptr));
    return Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool WindowManagerSupports(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t Wanted)
{
    const xcb_atom_t Supported = InternAtom(Connection, "_NET_SUPPORTED");
    TReply<xcb_get_property_reply_t> Reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Root, Supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!Reply || Reply->format != 32)
        return false;
    const auto* Atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(Reply.get()));
    const int Count = xcb_get_property_value_length(Reply.get()) / int(sizeof(xcb_atom_t));
    for (int Index = 0; Index < Count; ++Index)
        if (Atoms[Index] == Wanted)
            return true;
    return false;
}

// In the window system's pixels, which the toolkit's scale factor makes larger than its own.
std::optional<QMargins> ReadFrameExtents(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Extents)
{
    TReply<xcb_get_property_reply_t> Reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, Extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!Reply || Reply->format != 32 || Reply->value_len != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* Value = static_cast<const std::uint32_t*>(xcb_get_property_value(Reply.get()));
    return QMargins(int(Value[0]), int(Value[2]), int(Value[1]), int(Value[3]));
}

}  // namespace

std::optional<QMargins> FrameExtentsInAdvance(QWidget* Window)
{
    if (QGuiApplication::platformName() != "xcb")
        return std::nullopt;
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (X11 == nullptr || X11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* Connection = X11->connection();
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    const xcb_atom_t Request = InternAtom(Connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t Extents = InternAtom(Connection, "_NET_FRAME_EXTENTS");
    static const bool Supported = WindowManagerSupports(Connection, Root, Request);
    if (!Supported)
        return std::nullopt;
    const auto Id = xcb_window_t(Window->winId());
    xcb_client_message_event_t Message{};
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = Id;
    Message.type = Request;
    xcb_send_event(Connection, 0, Root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&Message));
    xcb_flush(Connection);
    const auto Deadline = std::chrono::steady_clock::now() + AnswerTimeout;
    // In the toolkit's pixels, rounded as it rounds the frame it learns once the window is framed:
    // a frame taken for larger than it is would move the window by the difference then.
    const qreal Scale = Window->windowHandle() != nullptr ? Window->windowHandle()->devicePixelRatio() : 1.0;
    do {
        if (auto Frame = ReadFrameExtents(Connection, Id, Extents))
            return QMargins(qRound(Frame->left() / Scale), qRound(Frame->top() / Scale),
                            qRound(Frame->right() / Scale), qRound(Frame->bottom() / Scale));
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    } while (std::chrono::steady_clock::now() < Deadline);
    return std::nullopt;
}
