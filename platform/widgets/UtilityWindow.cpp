// UtilityWindow.cpp: message-only windows over the toolkit's timers. A tick arrives through the
// event loop, so it is also delivered inside nested loops such as a modal message box.
#include "platform/widgets/UtilityWindow.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/UtilityWindow_p.h"

// The timers are the toolkit's objects; a window deallocated from inside one of its own ticks
// must not delete the timer that is delivering, so they go through the toolkit's deferred
// deletion.
struct TUtilityWindow {
    TWndMethod Method;
    std::map<std::uintptr_t, QTimer*> Timers;
};

namespace {

bool TimersRefused = false;
bool TimersHeld = false;
std::vector<TUtilityWindow*> LiveWindows;

bool IsLive(HWND Window)
{
    return std::find(LiveWindows.begin(), LiveWindows.end(), Window) != LiveWindows.end();
}

void DeliverTimer(HWND Window, std::uintptr_t Id)
{
    if (!IsLive(Window))
        return;
    TMessage Message{WM_TIMER, Id, 0, 0};
    Guarded([&] { Window->Method(Message); });
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method)
{
    auto* Window = new TUtilityWindow{std::move(Method), {}};
    LiveWindows.push_back(Window);
    return Window;
}

void DeallocateHWnd(HWND Window)
{
    if (!IsLive(Window))
        return;
    std::erase(LiveWindows, Window);
    for (auto& [Id, Timer] : Window->Timers) {
        Timer->stop();
        Timer->deleteLater();
    }
    delete Window;
}

std::uintptr_t SetTimer(HWND Window, std::uintptr_t Id, unsigned Milliseconds)
{
    if (TimersRefused || !IsLive(Window))
        return 0;
    QTimer*& Timer = Window->Timers[Id];
    if (Timer == nullptr) {
        Timer = new QTimer;
        QObject::connect(Timer, &QTimer::timeout, [Window, Id] {
            if (!TimersHeld)
                DeliverTimer(Window, Id);
        });
    }
    Timer->start(int(std::min<unsigned>(Milliseconds, 0x7FFFFFFF)));
    return Id;
}

bool KillTimer(HWND Window, std::uintptr_t Id)
{
    if (!IsLive(Window))
        return false;
    auto Found = Window->Timers.find(Id);
    if (Found == Window->Timers.end() || !Found->second->isActive())
        return false;
    Found->second->stop();
    return true;
}

std::intptr_t DefWindowProc(HWND, unsigned, std::uintptr_t, std::intptr_t)
{
    return 0;
}

void SetTimersHeld(bool Held)
{
    TimersHeld = Held;
}

void SetTimersRefused(bool Refused)
{
    TimersRefused = Refused;
}

void ElapseTimers()
{
    struct TDue {
        HWND Window;
        std::uintptr_t Id;
        QPointer<QTimer> Timer;
    };
    std::vector<TDue> Due;
    for (HWND Window : LiveWindows)
        for (const auto& [Id, Timer] : Window->Timers)
            if (Timer->isActive())
                Due.push_back({Window, Id, Timer});
    // A tick may end timers or windows, and a window made in a tick may get the address of
    // one that ended; so each due tick goes only through its own timer, if that still runs.
    for (const TDue& Tick : Due)
        if (Tick.Timer && Tick.Timer->isActive())
            DeliverTimer(Tick.Window, Tick.Id);
}
