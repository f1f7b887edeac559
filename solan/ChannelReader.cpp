// ChannelReader.cpp: a sweep as one runner call per channel, and the readings they share with
// the window. Everything a call touches lives in the shared part or in the call itself, so a
// call stuck in the driver may outlive the reader that made it.
#include "solan/ChannelReader.h"

#include <array>
#include <mutex>

struct TChannelReader::TShared {
    mutable std::mutex Lock;
    std::uint64_t Generation{0};
    std::array<std::optional<std::uint16_t>, 256> Readings;
};

TChannelReader::TChannelReader() : FShared(std::make_shared<TShared>()) {}

TChannelReader::~TChannelReader() = default;

void TChannelReader::Sweep(TReadChannel Read, std::uint8_t Channels, TDuration Limit)
{
    // A sweep asked for since the last Forget runs to its end first; one from before it ends
    // with the call under way, and this one follows.
    if (FCalls.Busy() && FSweptGeneration == FGeneration)
        return;
    FSweptGeneration = FGeneration;
    FCalls.SetLimit(Limit);
    // One function for the whole sweep, called on the runner's thread alone.
    auto Reads = std::make_shared<const TReadChannel>(std::move(Read));
    for (unsigned Index = 0; Index < Channels; ++Index)
        FCalls.Make([Shared = FShared, Reads, Generation = FGeneration, Channel = std::uint8_t(Index)](std::stop_token) {
            {
                std::lock_guard Guard(Shared->Lock);
                // Forgotten since it was asked for: the driver is asked no more.
                if (Shared->Generation != Generation)
                    return;
            }
            const std::uint16_t Value = (*Reads)(Channel);
            std::lock_guard Guard(Shared->Lock);
            if (Shared->Generation == Generation)
                Shared->Readings[Channel] = Value;
        });
}

void TChannelReader::Forget()
{
    FCalls.DropQueued();
    std::lock_guard Guard(FShared->Lock);
    FShared->Generation = ++FGeneration;
    FShared->Readings.fill(std::nullopt);
}

std::optional<std::uint16_t> TChannelReader::Reading(std::uint8_t Channel) const
{
    std::lock_guard Guard(FShared->Lock);
    return FShared->Readings[Channel];
}
