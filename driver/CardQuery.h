// CardQuery.h: asks the driver library which cards are installed, off the window's thread: binds
// the library, counts the cards and reads each card's base address, one driver call at a time
// through a runner of its own. A driver that is slow or never answers holds up no window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "driver/DriverCalls.h"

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
    using TDuration = TDriverCalls::TDuration;

    // Asks about MaxCards cards at most, whatever count the library claims; the driver is
    // overdue once the answer has not come within Limit.
    explicit TCardQuery(std::int32_t MaxCards, TDuration Limit = DriverCallLimit);
    // Goes at once, even inside a driver call: that call is left behind (TDriverCalls), and
    // once it returns no further one is made.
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
    // The answer has not come within the limit; an answer that comes later ends it.
    bool Overdue() const { return FCalls.Overdue(); }
    TDuration Limit() const { return FCalls.Limit(); }
    void SetLimit(TDuration Value) { FCalls.SetLimit(Value); }

private:
    struct TShared;
    static void Ask(TShared& Shared, std::int32_t MaxCards, const std::stop_token& Stop);

    std::shared_ptr<TShared> FShared;
    // Last, so that it goes first: its call may still be writing the shared part.
    TDriverCalls FCalls;
};
