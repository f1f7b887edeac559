// SimDriver.cpp: a simulated driver library with KT-SOLAN cards in it, so the program's
// installed-cards window and its calibration can be tried without the hardware. It exports all
// 33 names of the maker's library, those it does not simulate finding nothing there; the
// environment sets what it simulates:
//   MVWDM_SIM_CARDS  the number of cards GetNumCards reports (2 when unset or not a number)
//   MVWDM_SIM_FAIL   when set to anything but "" or "0", every channel reads as a dead bus
//   MVWDM_SIM_DELAY_MS  how long each channel's reading takes, in milliseconds (none when unset),
//                    as with a driver that is slow to answer or hangs
//   MVWDM_SIM_COUNT_DELAY_MS  how long counting the cards takes, in milliseconds (none when
//                    unset): a few thousand for a slow driver, a very large number for one whose
//                    count never returns
#include <atomic>
#include <cstdint>

#include "driver/DriverLibrary.h"
#include "driver/SimulatedLibrary.h"
#include "solan/SolanCard.h"

namespace {

using SimulatedLibrary::NumberSetting;
using SimulatedLibrary::TakeTime;

constexpr std::int32_t DefaultCards = 2;

std::int32_t SimulatedCards()
{
    return NumberSetting("MVWDM_SIM_CARDS", DefaultCards);
}

bool AllChannelsFail()
{
    return SimulatedLibrary::FlagSetting("MVWDM_SIM_FAIL");
}

bool CardPresent(std::int32_t Card)
{
    return Card >= 0 && Card < SimulatedCards();
}

// Each card's channels have converters of their own, each with its own small offset, and every
// reading jitters by a count around it, as a real converter's does.
std::uint16_t ReferenceReading(std::int32_t Card, std::uint32_t Channel)
{
    // Readings may come from more than one thread.
    static std::atomic<std::uint32_t> Readings = 0;
    const int Offset = int((Channel * 5 + std::uint32_t(Card) * 3) % 13) - 6;
    const int Jitter = int(Readings++ % 3) - 1;
    return std::uint16_t(SolanCard::ReferenceCode + Offset + Jitter);
}

}  // namespace

extern "C" {

std::int32_t GetNumCards()
{
    // Read before the time passes, as a reading's settings are.
    const std::int32_t Cards = SimulatedCards();
    TakeTime(NumberSetting("MVWDM_SIM_COUNT_DELAY_MS", 0));
    return Cards;
}

std::uint32_t QueryBARBase(std::int32_t Card, std::int32_t)
{
    return CardPresent(Card) ? SolanCard::FirstBase + SolanCard::BaseStep * std::uint32_t(Card) : 0;
}

// A card that is not there, or a dead converter, leaves the bus floating: all ones.
std::uint16_t RelInPort(std::int32_t Card, std::uint32_t Offset)
{
    // The settings are read before the reading's time passes: a call that outlasts its caller
    // touches the environment no more.
    const bool Answers = CardPresent(Card) && !AllChannelsFail();
    TakeTime(NumberSetting("MVWDM_SIM_DELAY_MS", 0));
    if (!Answers || Offset % 2 != 0 || Offset / 2 >= SolanCard::Channels)
        return SolanCard::FloatingBus;
    return ReferenceReading(Card, Offset / 2);
}

}  // extern "C"

#include "driver/DriverLibraryChecks.h"
