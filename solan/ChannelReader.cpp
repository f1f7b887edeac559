// ChannelReader.cpp: the reader's thread and what it shares with the window. Everything the
// thread touches lives in the shared part, so a thread stuck in a driver call may outlive the
// reader that started it.
#include "solan/ChannelReader.h"

#include <array>
#include <condition_variable>
#include <mutex>

struct TChannelReader::TShared {
    mutable std::mutex Lock;
    // Wakes the thread for a sweep or the end, and the window when a sweep ends.
    mutable std::condition_variable Changed;
    bool Ending{false};
    // The sweep asked for and not yet begun.
    TReadChannel WantedRead;
    std::uint8_t WantedChannels{0};
    bool Wanted{false};
    // A sweep is asked for or under way.
    bool Sweeping{false};
    // The Generation the sweep under way began in.
    std::uint64_t SweepGeneration{0};
    bool InCall{false};
    // Since the sweep was asked for, or since the driver's last answer in it.
    std::chrono::steady_clock::time_point LastProgress;
    // Raised by Forget, so that an answer to an earlier request is not taken as a fresh one.
    std::uint64_t Generation{0};
    std::array<std::optional<std::uint16_t>, 256> Readings;
};

TChannelReader::TChannelReader() : FShared(std::make_shared<TShared>())
{
    FThread = std::thread(&TChannelReader::Work, FShared);
}

TChannelReader::~TChannelReader()
{
    bool Stuck = false;
    {
        std::lock_guard Guard(FShared->Lock);
        FShared->Ending = true;
        Stuck = FShared->InCall;
    }
    FShared->Changed.notify_all();
    // The thread makes no further call once it has seen the end; only one under way can hold
    // it, and a driver that does not answer may hold it for ever.
    if (Stuck)
        FThread.detach();
    else
        FThread.join();
}

void TChannelReader::Sweep(TReadChannel Read, std::uint8_t Channels)
{
    {
        std::lock_guard Guard(FShared->Lock);
        // A sweep asked for since the last Forget runs to its end first; one from before it
        // ends with the call under way, and this one follows.
        if (FShared->Sweeping && FShared->SweepGeneration == FShared->Generation)
            return;
        FShared->WantedRead = std::move(Read);
        FShared->WantedChannels = Channels;
        FShared->Wanted = true;
        if (!FShared->Sweeping)
            FShared->LastProgress = std::chrono::steady_clock::now();
        FShared->Sweeping = true;
    }
    FShared->Changed.notify_all();
}

void TChannelReader::Forget()
{
    std::lock_guard Guard(FShared->Lock);
    ++FShared->Generation;
    FShared->Readings.fill(std::nullopt);
}

std::optional<std::uint16_t> TChannelReader::Reading(std::uint8_t Channel) const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Readings[Channel];
}

std::optional<TChannelReader::TDuration> TChannelReader::Waiting() const
{
    std::lock_guard Guard(FShared->Lock);
    if (!FShared->Sweeping)
        return std::nullopt;
    return std::chrono::steady_clock::now() - FShared->LastProgress;
}

bool TChannelReader::WaitIdle(TDuration Limit) const
{
    std::unique_lock Guard(FShared->Lock);
    return FShared->Changed.wait_for(Guard, Limit, [this] { return !FShared->Sweeping; });
}

void TChannelReader::Work(const std::shared_ptr<TShared>& Shared)
{
    std::unique_lock Guard(Shared->Lock);
    for (;;) {
        Shared->Changed.wait(Guard, [&] { return Shared->Ending || Shared->Wanted; });
        if (Shared->Ending)
            return;
        const TReadChannel Read = std::move(Shared->WantedRead);
        const unsigned Channels = Shared->WantedChannels;
        Shared->Wanted = false;
        Shared->SweepGeneration = Shared->Generation;
        for (unsigned Channel = 0; Channel < Channels; ++Channel) {
            if (Shared->Ending)
                return;
            // Forgotten since it began: the rest of this sweep is asked no more.
            if (Shared->SweepGeneration != Shared->Generation)
                break;
            Shared->InCall = true;
            Guard.unlock();
            const std::uint16_t Value = Read(std::uint8_t(Channel));
            Guard.lock();
            Shared->InCall = false;
            Shared->LastProgress = std::chrono::steady_clock::now();
            if (Shared->SweepGeneration == Shared->Generation)
                Shared->Readings[Channel] = Value;
        }
        if (!Shared->Wanted) {
            Shared->Sweeping = false;
            Shared->Changed.notify_all();
        }
    }
}
