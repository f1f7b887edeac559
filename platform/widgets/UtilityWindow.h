// UtilityWindow.h: hidden windows that only receive messages, and their window timers. A
// component without a window of its own (the setup supporter) takes its timer ticks here.
#pragma once

#include <cstdint>

#include "platform/core/Events.h"
#include "platform/core/Messages.h"

struct TUtilityWindow;
using HWND = TUtilityWindow*;
using TWndMethod = TEvent<void(TMessage& Message)>;

// Creates a hidden window whose messages go to Method; the caller destroys it with
// DeallocateHWnd, which also ends its timers.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Window);

// Starts timer Id of the window, or restarts its period when it runs: every Milliseconds the
// event loop delivers WM_TIMER with the id in WParam. Returns Id, or 0 when the system has no
// timer to give.
std::uintptr_t SetTimer(HWND Window, std::uintptr_t Id, unsigned Milliseconds);
// Ends the timer; false when it was not running.
bool KillTimer(HWND Window, std::uintptr_t Id);
// What a window does with a message it does not handle itself: nothing, and answers 0.
std::intptr_t DefWindowProc(HWND Window, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
