// CardQuery.h: asks the driver library which cards are installed, on a thread of its own: binds
// the library, counts the cards and reads each card's base address. A driver that is slow or
// never answers holds up no window, and a call that never returns is left behind at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// What the driver library said about the installed cards.
struct TInstalledCards {
    // The library was loaded with all its exports. Once a query has answered, the binding's
    // slots may also be read on the thread that took the answer.
    bool DriverAvailable{false};
    // One entry per card counted, in the driver's order: the base address QueryBARBase gives for
    // the card's first region, or nothing when the library lacks that export. Empty when the
    // library or its count is missing, or it counts no card.
    std::vector<std::optional<std::uint32_t>> Bases;
};

// One query, started at its creation; its answer is taken from the window's thread. The binding
// is process-wide, so one query at a time binds: no other code may touch the binding's slots
// until the query has answered.
class TCardQuery {
public:
    using TDuration = std::chrono::steady_clock::duration;

    // Asks about MaxCards cards at most, whatever count the library claims.
    explicit TCardQuery(std::int32_t MaxCards);
    // Waits for the thread to end unless it is inside a driver call: that thread is left to end
    // by itself if the call ever returns, touching nothing but what it shares with no one.
    ~TCardQuery();
    TCardQuery(const TCardQuery&) = delete;
    TCardQuery& operator=(const TCardQuery&) = delete;

    // The answer, once every call has returned; nothing before.
    std::optional<TInstalledCards> Answer() const;
    // How long the query has waited for the driver since it started; it stops counting at the
    // answer.
    TDuration Waited() const;
    // Blocks until the answer has come or Limit has passed; whether it has come.
    bool WaitAnswered(TDuration Limit) const;

    // Whether a query's thread was left behind inside a driver call that has not returned yet.
    // A library that never finishes loading holds the system loader's lock, which the ordinary
    // exit of the process takes to unload the libraries: a program then ends without that
    // teardown.
    static bool CallsLeftBehind();
    // What a program's main returns with Code: it ends the process at once, with Code and its
    // output flushed, when a call was left behind, so that the end never waits on that lock.
    static int Finish(int Code);

private:
    struct TShared;
    static void Work(const std::shared_ptr<TShared>& Shared, std::int32_t MaxCards);

    std::shared_ptr<TShared> FShared;
    std::thread FThread;
};
