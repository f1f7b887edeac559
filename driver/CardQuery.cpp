// CardQuery.cpp: the query's one call, made on its runner's thread, and what it shares with the
// window. Everything the call touches after the binding lives in the shared part or on its own
// stack, so a call stuck in the driver may outlive the query that made it.
#include "driver/CardQuery.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "driver/LLMVWDM.h"

struct TCardQuery::TShared {
    mutable std::mutex Lock;
    mutable std::condition_variable Answered;
    const std::chrono::steady_clock::time_point Started{std::chrono::steady_clock::now()};
    std::chrono::steady_clock::time_point Finished;
    std::optional<TInstalledCards> Cards;
};

TCardQuery::TCardQuery(std::int32_t MaxCards, TDuration Limit) : FShared(std::make_shared<TShared>()), FCalls(Limit)
{
    FCalls.Make([Shared = FShared, MaxCards](std::stop_token Stop) { Ask(*Shared, MaxCards, Stop); });
}

TCardQuery::~TCardQuery() = default;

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

bool TCardQuery::WaitAnswered(TDuration Limit) const
{
    std::unique_lock Guard(FShared->Lock);
    return FShared->Answered.wait_for(Guard, Limit, [this] { return FShared->Cards.has_value(); });
}

void TCardQuery::Ask(TShared& Shared, std::int32_t MaxCards, const std::stop_token& Stop)
{
    // Each driver call is made only while the query lives: once it has gone, the call under
    // way is the last.
    TInstalledCards Cards;
    LLMVWDM::BindDriverLibrary();
    Cards.DriverAvailable = LLMVWDM::DriverAvailable;
    // The slots are read here once, right after the binding: a call left behind never reads
    // them again, whatever a later binding writes.
    const auto CountCards = LLMVWDM::GetNumCards;
    const auto BaseOf = LLMVWDM::QueryBARBase;
    std::int32_t Count = 0;
    if (CountCards != nullptr) {
        if (Stop.stop_requested())
            return;
        Count = std::min(CountCards(), MaxCards);
    }
    for (std::int32_t Card = 0; Card < Count; ++Card) {
        std::optional<std::uint32_t> Base;
        if (BaseOf != nullptr) {
            if (Stop.stop_requested())
                return;
            Base = BaseOf(Card, 0);
        }
        Cards.Bases.push_back(Base);
    }
    std::lock_guard Guard(Shared.Lock);
    Shared.Cards = std::move(Cards);
    Shared.Finished = std::chrono::steady_clock::now();
    Shared.Answered.notify_all();
}
