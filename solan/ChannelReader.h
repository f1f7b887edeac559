// ChannelReader.h: reads a card's channels through the driver library on a thread of its own,
// so that a driver that is slow or does not answer never holds up the window. One driver call
// is under way at a time; the window takes the readings as they arrive.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class TChannelReader {
public:
    // One channel's reading: the driver call, made on the reader's thread. It must not reach
    // anything the window owns, since a call that never returns outlives the reader.
    using TReadChannel = std::function<std::uint16_t(std::uint8_t Channel)>;
    using TDuration = std::chrono::steady_clock::duration;

    TChannelReader();
    // Waits for a call under way to return, unless it has not answered: that thread is left to
    // end by itself when its call returns, and nothing of the reader is touched afterwards.
    ~TChannelReader();
    TChannelReader(const TChannelReader&) = delete;
    TChannelReader& operator=(const TChannelReader&) = delete;

    // Starts reading channels 0 to Channels - 1 in turn with Read, unless a sweep asked for
    // since the last Forget is still under way: then nothing more is asked of the driver.
    void Sweep(TReadChannel Read, std::uint8_t Channels);
    // Forgets every reading, as at the start of a run. A sweep under way ends with the call it
    // is making, whose answer is dropped; a sweep asked for afterwards follows it.
    void Forget();
    // The channel's latest reading since the last Forget, if it has answered.
    std::optional<std::uint16_t> Reading(std::uint8_t Channel) const;
    // How long a sweep under way has waited for the driver's next answer; nothing when no
    // sweep is under way.
    std::optional<TDuration> Waiting() const;
    // Blocks until no sweep is under way or Limit has passed; whether the reader is idle.
    bool WaitIdle(TDuration Limit) const;

private:
    struct TShared;
    static void Work(const std::shared_ptr<TShared>& Shared);

    std::shared_ptr<TShared> FShared;
    std::thread FThread;
};
