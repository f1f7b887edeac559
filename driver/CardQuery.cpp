// CardQuery.cpp: the query's thread and what it shares with the window. Everything the thread
// touches after the binding lives in the shared part, so a thread stuck in a driver call may
// outlive the query that started it.
#include "driver/CardQuery.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "driver/LLMVWDM.h"

struct TCardQuery::TShared {
    mutable std::mutex Lock;
    mutable std::condition_variable Answered;
    const std::chrono::steady_clock::time_point Started{std::chrono::steady_clock::now()};
    std::chrono::steady_clock::time_point Finished;
    // The query is gone: the thread makes no further call.
    bool Ending{false};
    bool InCall{false};
    std::optional<TInstalledCards> Cards;
};

namespace {

// Threads left inside a driver call by a query that has gone; each counts itself out when its
// call returns.
std::atomic<int> LeftBehind{0};

}  // namespace

TCardQuery::TCardQuery(std::int32_t MaxCards) : FShared(std::make_shared<TShared>())
{
    FThread = std::thread(&TCardQuery::Work, FShared, MaxCards);
}

TCardQuery::~TCardQuery()
{
    bool Stuck = false;
    {
        std::lock_guard Guard(FShared->Lock);
        FShared->Ending = true;
        Stuck = FShared->InCall;
        if (Stuck)
            ++LeftBehind;
    }
    // Only a call under way can hold the thread, and a driver that does not answer may hold it
    // for ever; between calls it sees the end at once.
    if (Stuck)
        FThread.detach();
    else
        FThread.join();
}

std::optional<TInstalledCards> TCardQuery::Answer() const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Cards;
}

TCardQuery::TDuration TCardQuery::Waited() const
{
    std::lock_guard Guard(FShared->Lock);
    return (FShared->Cards ? FShared->Finished : std::chrono::steady_clock::now()) - FShared->Started;
}

bool TCardQuery::CallsLeftBehind()
{
    return LeftBehind > 0;
}

int TCardQuery::Finish(int Code)
{
    if (CallsLeftBehind()) {
        std::fflush(nullptr);
        std::_Exit(Code);
    }
    return Code;
}

bool TCardQuery::WaitAnswered(TDuration Limit) const
{
    std::unique_lock Guard(FShared->Lock);
    return FShared->Answered.wait_for(Guard, Limit, [this] { return FShared->Cards.has_value(); });
}

void TCardQuery::Work(const std::shared_ptr<TShared>& Shared, std::int32_t MaxCards)
{
    std::unique_lock Guard(Shared->Lock);
    // Runs Call unlocked as the call under way, unless the query has ended; whether it ran.
    auto Ask = [&](auto Call) {
        if (Shared->Ending)
            return false;
        Shared->InCall = true;
        Guard.unlock();
        Call();
        Guard.lock();
        Shared->InCall = false;
        // Left behind in this call by the query's end, which counted it.
        if (Shared->Ending)
            --LeftBehind;
        return !Shared->Ending;
    };
    TInstalledCards Cards;
    // The slots are read here once, right after the binding: a thread left behind in a call
    // never reads them again, whatever a later binding writes.
    decltype(LLMVWDM::GetNumCards) CountCards = nullptr;
    decltype(LLMVWDM::QueryBARBase) BaseOf = nullptr;
    if (!Ask([&] {
            LLMVWDM::BindDriverLibrary();
            Cards.DriverAvailable = LLMVWDM::DriverAvailable;
            CountCards = LLMVWDM::GetNumCards;
            BaseOf = LLMVWDM::QueryBARBase;
        }))
        return;
    std::int32_t Count = 0;
    if (CountCards != nullptr && !Ask([&] { Count = std::min(CountCards(), MaxCards); }))
        return;
    for (std::int32_t Card = 0; Card < Count; ++Card) {
        std::optional<std::uint32_t> Base;
        if (BaseOf != nullptr && !Ask([&] { Base = BaseOf(Card, 0); }))
            return;
        Cards.Bases.push_back(Base);
    }
    Shared->Cards = std::move(Cards);
    Shared->Finished = std::chrono::steady_clock::now();
    Shared->Answered.notify_all();
}
