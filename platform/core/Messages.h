// Messages.h: window and control messages. Perform delivers one synchronously to a control's
// WndProc; the numbers are the desktop's own, so handlers read like the documents they follow.
#pragma once

#include <cstdint>

struct TMessage {
    unsigned Msg{0};
    std::uintptr_t WParam{0};
    std::intptr_t LParam{0};
    std::intptr_t Result{0};
};

constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_USER = 0x0400;
constexpr unsigned CM_MOUSEENTER = 0xB013;
constexpr unsigned CM_MOUSELEAVE = 0xB014;

// The activation states WM_ACTIVATE carries in its WParam.
constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;
constexpr unsigned WA_CLICKACTIVE = 2;
