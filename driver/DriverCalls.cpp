// DriverCalls.cpp: the runner's thread and what it shares with its owner. Everything the thread
// touches lives in the shared part, so a thread stuck in a driver call may outlive the runner
// that started it.
#include "driver/DriverCalls.h"

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

struct TDriverCalls::TShared {
    mutable std::mutex Lock;
    // Wakes the thread for a call or the end, and a waiter when the runner falls idle.
    mutable std::condition_variable Changed;
    std::stop_source Stop;
    TDuration Limit;
    std::deque<TCall> Queue;
    // How many calls were queued, and how many of them left the queue, begun or dropped: the
    // queue holds calls Taken + 1 to Made.
    std::uint64_t Made{0};
    std::uint64_t Taken{0};
    bool InCall{false};
    // Since the runner was last idle, or since the driver's last answer.
    std::chrono::steady_clock::time_point Since;
    // The runner is gone: the thread makes no further call.
    bool Ending{false};
    // The runner went while a call was under way, and counted it among those left behind.
    bool LeftBehind{false};

    bool Busy() const { return InCall || !Queue.empty(); }
};

std::string DriverSilence(std::chrono::milliseconds Limit)
{
    const double Seconds = std::chrono::duration<double>(Limit).count();
    char Text[96];
    std::snprintf(Text, sizeof Text, "The driver library has not answered for %g %s", Seconds,
                  Seconds == 1 ? "second" : "seconds");
    return Text;
}

namespace {

// Calls left behind by runners that have gone; each counts itself out when it returns.
std::atomic<int> LeftBehind{0};

}  // namespace

TDriverCalls::TDriverCalls(TDuration Limit) : FShared(std::make_shared<TShared>())
{
    FShared->Limit = Limit;
    FThread = std::thread(&TDriverCalls::Work, FShared);
}

TDriverCalls::~TDriverCalls()
{
    // Destroyed here, after the lock is let go: what the calls hold may be anything.
    std::deque<TCall> Dropped;
    bool Stuck = false;
    {
        std::lock_guard Guard(FShared->Lock);
        FShared->Ending = true;
        // Under the lock, so that the thread never starts a call after the end.
        FShared->Stop.request_stop();
        Dropped.swap(FShared->Queue);
        Stuck = FShared->InCall;
        if (Stuck) {
            FShared->LeftBehind = true;
            ++LeftBehind;
        }
    }
    FShared->Changed.notify_all();
    // Only a call under way can hold the thread, and a driver that does not answer may hold it
    // for ever; between calls it sees the end at once.
    if (Stuck)
        FThread.detach();
    else
        FThread.join();
}

void TDriverCalls::Make(TCall Call)
{
    std::unique_lock Guard(FShared->Lock);
    const bool Idle = !FShared->Busy();
    if (Idle)
        FShared->Since = std::chrono::steady_clock::now();
    FShared->Queue.push_back(std::move(Call));
    const std::uint64_t Ticket = ++FShared->Made;
    FShared->Changed.notify_all();
    // Only as long as the thread takes to wake: the call is under way before this returns, so
    // that a DropQueued right after it never finds it still waiting to begin.
    if (Idle)
        FShared->Changed.wait(Guard, [&] { return FShared->Taken >= Ticket; });
}

void TDriverCalls::DropQueued()
{
    std::deque<TCall> Dropped;
    {
        std::lock_guard Guard(FShared->Lock);
        FShared->Taken += FShared->Queue.size();
        Dropped.swap(FShared->Queue);
    }
    FShared->Changed.notify_all();
}

TDriverCalls::TDuration TDriverCalls::Limit() const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Limit;
}

void TDriverCalls::SetLimit(TDuration Value)
{
    std::lock_guard Guard(FShared->Lock);
    FShared->Limit = Value;
}

bool TDriverCalls::Busy() const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Busy();
}

std::optional<TDriverCalls::TDuration> TDriverCalls::Waiting() const
{
    std::lock_guard Guard(FShared->Lock);
    if (!FShared->Busy())
        return std::nullopt;
    return std::chrono::steady_clock::now() - FShared->Since;
}

bool TDriverCalls::Overdue() const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Busy() && std::chrono::steady_clock::now() - FShared->Since >= FShared->Limit;
}

bool TDriverCalls::WaitIdle(TDuration Limit) const
{
    std::unique_lock Guard(FShared->Lock);
    return FShared->Changed.wait_for(Guard, Limit, [this] { return !FShared->Busy(); });
}

bool TDriverCalls::CallsLeftBehind()
{
    return LeftBehind > 0;
}

int TDriverCalls::Finish(int Code)
{
    if (CallsLeftBehind()) {
        std::fflush(nullptr);
        std::_Exit(Code);
    }
    return Code;
}

void TDriverCalls::Work(const std::shared_ptr<TShared>& Shared)
{
    std::unique_lock Guard(Shared->Lock);
    for (;;) {
        Shared->Changed.wait(Guard, [&] { return Shared->Ending || !Shared->Queue.empty(); });
        if (Shared->Ending)
            return;
        TCall Call = std::move(Shared->Queue.front());
        Shared->Queue.pop_front();
        ++Shared->Taken;
        Shared->InCall = true;
        Shared->Changed.notify_all();
        Guard.unlock();
        Call(Shared->Stop.get_token());
        // What the call holds goes with it, before its owner can hear that it answered.
        Call = nullptr;
        Guard.lock();
        Shared->InCall = false;
        if (Shared->Ending) {
            // Left behind in this call by the runner's end, which counted it.
            if (Shared->LeftBehind)
                --LeftBehind;
            return;
        }
        Shared->Since = std::chrono::steady_clock::now();
        Shared->Changed.notify_all();
    }
}
