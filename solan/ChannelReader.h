// ChannelReader.h: reads a card's channels through the driver library off the window's thread,
// one driver call at a time through a runner of its own, so that a driver that is slow or does
// not answer never holds up the window. The window takes the readings as they arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "driver/DriverCalls.h"

class TChannelReader {
public:
    // One channel's reading: the driver call, made on the runner's thread. It must not reach
    // anything the window owns, since a call that never returns outlives the reader.
    using TReadChannel = std::function<std::uint16_t(std::uint8_t Channel)>;
    using TDuration = TDriverCalls::TDuration;

    TChannelReader();
    // Goes at once, even while a call is under way: that call is left behind (TDriverCalls),
    // and nothing of the reader is touched once it returns.
    ~TChannelReader();
    TChannelReader(const TChannelReader&) = delete;
    TChannelReader& operator=(const TChannelReader&) = delete;

    // Starts reading channels 0 to Channels - 1 in turn with Read, each call given Limit, unless
    // a sweep asked for since the last Forget is still under way: then nothing more is asked of
    // the driver.
    void Sweep(TReadChannel Read, std::uint8_t Channels, TDuration Limit = DriverCallLimit);
    // Forgets every reading, as at the start of a run. A sweep under way ends with the call it
    // is making, whose answer is dropped; a sweep asked for afterwards follows it.
    void Forget();
    // The channel's latest reading since the last Forget, if it has answered.
    std::optional<std::uint16_t> Reading(std::uint8_t Channel) const;
    // How long a sweep under way has waited for the driver's next answer; nothing when no
    // sweep is under way.
    std::optional<TDuration> Waiting() const { return FCalls.Waiting(); }
    // A sweep under way has waited for the driver's next answer for the last sweep's limit or
    // longer; an answer ends it.
    bool Overdue() const { return FCalls.Overdue(); }
    TDuration Limit() const { return FCalls.Limit(); }
    // Blocks until no sweep is under way or Limit has passed; whether the reader is idle.
    bool WaitIdle(TDuration Limit) const { return FCalls.WaitIdle(Limit); }

private:
    struct TShared;

    std::shared_ptr<TShared> FShared;
    // Raised by Forget, so that an answer to an earlier request is not taken as a fresh one;
    // the calls compare the shared copy.
    std::uint64_t FGeneration{0};
    // The Generation the last sweep was asked for in.
    std::uint64_t FSweptGeneration{0};
    // Last, so that it goes first: its call may still be writing the shared part.
    TDriverCalls FCalls;
};
