// SimDriver.cpp: a simulated driver library with KT-SOLAN cards in it, so the program's
// installed-cards window and its calibration can be tried without the hardware. It exports all
// 33 names of the maker's library; the environment sets what it simulates:
//   MVWDM_SIM_CARDS  the number of cards GetNumCards reports (2 when unset or not a number)
//   MVWDM_SIM_FAIL   when set to anything but "" or "0", every channel reads as a dead bus
//   MVWDM_SIM_DELAY_MS  how long each channel's reading takes, in milliseconds (none when unset),
//                    as with a driver that is slow to answer or hangs
//   MVWDM_SIM_COUNT_DELAY_MS  how long counting the cards takes, in milliseconds (none when
//                    unset): a few thousand for a slow driver, a very large number for one whose
//                    count never returns
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "driver/DriverLibrary.h"
#include "solan/SolanCard.h"

namespace {

constexpr std::int32_t DefaultCards = 2;

// The whole variable as a number, or Default when it is unset or not one.
std::int32_t NumberSetting(const char* Name, std::int32_t Default)
{
    const char* Text = std::getenv(Name);
    if (Text == nullptr)
        return Default;
    const char* End = Text + std::strlen(Text);
    std::int32_t Value = 0;
    auto [Stop, Error] = std::from_chars(Text, End, Value);
    return Error == std::errc() && Stop == End ? Value : Default;
}

std::int32_t SimulatedCards()
{
    return NumberSetting("MVWDM_SIM_CARDS", DefaultCards);
}

void TakeTime(std::int32_t Milliseconds)
{
    if (Milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

bool AllChannelsFail()
{
    const char* Text = std::getenv("MVWDM_SIM_FAIL");
    return Text != nullptr && *Text != '\0' && std::strcmp(Text, "0") != 0;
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

// The exports the program never calls: present, with the binding's signatures, doing nothing.
std::int32_t QueryCardInfo(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*) { return 0; }
std::int32_t WaitForIRQ(std::int32_t) { return 0; }
std::int32_t COSWaitForIRQ(std::int32_t, std::uint32_t*) { return 0; }
std::int32_t WDGHandleIRQ(std::int32_t) { return 0; }
std::int32_t AbortRequest(std::int32_t) { return 0; }
std::int32_t CloseCard(std::int32_t) { return 0; }
std::int32_t WDGInit(std::int32_t) { return 0; }
std::int32_t WDGSetTimeout(std::int32_t, std::uint32_t) { return 0; }
std::int32_t WDGSetResetDuration(std::int32_t, std::uint32_t) { return 0; }
std::int32_t WDGPet(std::int32_t) { return 0; }
std::int32_t WDGReadTemp(std::int32_t) { return 0; }
std::int32_t WDGReadStatus(std::int32_t) { return 0; }
std::int32_t WDGStart(std::int32_t) { return 0; }
std::int32_t WDGStop(std::int32_t) { return 0; }
void EmergencyReboot() {}
std::uint8_t InPortB(std::uint32_t) { return 0xFF; }
void OutPortB(std::uint32_t, std::uint8_t) {}
std::uint16_t InPort(std::uint32_t) { return 0xFFFF; }
void OutPort(std::uint32_t, std::uint16_t) {}
std::uint32_t InPortL(std::uint32_t) { return 0xFFFFFFFF; }
void OutPortL(std::uint32_t, std::uint32_t) {}
std::uint32_t InPortDWord(std::uint32_t) { return 0xFFFFFFFF; }
void OutPortDWord(std::uint32_t, std::uint32_t) {}
std::uint8_t RelInPortB(std::int32_t, std::uint32_t) { return 0xFF; }
void RelOutPortB(std::int32_t, std::uint32_t, std::uint8_t) {}
void RelOutPort(std::int32_t, std::uint32_t, std::uint16_t) {}
std::uint32_t RelInPortL(std::int32_t, std::uint32_t) { return 0xFFFFFFFF; }
void RelOutPortL(std::int32_t, std::uint32_t, std::uint32_t) {}
std::uint32_t RelInPortDWord(std::int32_t, std::uint32_t) { return 0xFFFFFFFF; }
void RelOutPortDWord(std::int32_t, std::uint32_t, std::uint32_t) {}

}  // extern "C"

#include "driver/DriverLibraryChecks.h"
