// FakeDriver.cpp: a stand-in for the maker's driver library, built five ways for the tests:
// complete; without EmergencyReboot (FAKE_LACKS_EMERGENCY_REBOOT); with a variable in place of
// the function GetNumCards (FAKE_GET_NUM_CARDS_IS_DATA, the variable in FakeDataExport.cpp); as
// a decoy (FAKE_DECOY) that marks the environment when it is loaded, which no test may ever see;
// and with a card count held until the test lets it answer (FAKE_HOLDS_COUNT).
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "driver/DriverLibrary.h"

#ifdef FAKE_DECOY
namespace {
// Runs when the loader maps the decoy, before any of its exports could be looked up.
[[gnu::constructor]] void RecordDecoyLoaded()
{
    setenv("MVWDM_DECOY_LOADED", "1", 1);
}
}  // namespace
#endif

#ifdef FAKE_HOLDS_COUNT
namespace {
std::atomic<bool> CountHeld{true};
}  // namespace

// Not one of the driver's exports: the test's hand on the count. Held, GetNumCards does not
// return; let go, it answers. A test that forgets to let go is not held for ever: the count
// answers after a minute, so that a test run without the card query's thread fails instead of
// hanging.
extern "C" void FakeHoldCount(bool Held)
{
    CountHeld = Held;
}
#endif

extern "C" {

#ifdef FAKE_HOLDS_COUNT
// Two cards, once let go. The count reads no environment, which the test may change while the
// call is held.
std::int32_t GetNumCards()
{
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (CountHeld && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 2;
}
#elif !defined(FAKE_GET_NUM_CARDS_IS_DATA)
// The count of cards a test asks for in MVWDM_FAKE_CARDS: 0 when unset or not a whole number.
// The decoy answers -999 instead, a count no real library gives.
std::int32_t GetNumCards()
{
#ifdef FAKE_DECOY
    return -999;
#else
    const char* Text = std::getenv("MVWDM_FAKE_CARDS");
    if (Text == nullptr)
        return 0;
    const char* End = Text + std::strlen(Text);
    std::int32_t Count = 0;
    auto [Stop, Error] = std::from_chars(Text, End, Count);
    return Error == std::errc() && Stop == End ? Count : 0;
#endif
}
#endif

// Card n sits at 300 hex + n * 20 hex, whatever the count.
std::uint32_t QueryBARBase(std::int32_t Card, std::int32_t)
{
    return 0x300 + 0x20 * std::uint32_t(Card);
}

// The exports this program never calls: present, with the binding's signatures, doing nothing.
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
#ifndef FAKE_LACKS_EMERGENCY_REBOOT
void EmergencyReboot() {}
#endif
std::uint8_t InPortB(std::uint32_t) { return 0; }
void OutPortB(std::uint32_t, std::uint8_t) {}
std::uint16_t InPort(std::uint32_t) { return 0; }
void OutPort(std::uint32_t, std::uint16_t) {}
std::uint32_t InPortL(std::uint32_t) { return 0; }
void OutPortL(std::uint32_t, std::uint32_t) {}
std::uint32_t InPortDWord(std::uint32_t) { return 0; }
void OutPortDWord(std::uint32_t, std::uint32_t) {}
std::uint8_t RelInPortB(std::int32_t, std::uint32_t) { return 0; }
void RelOutPortB(std::int32_t, std::uint32_t, std::uint8_t) {}
std::uint16_t RelInPort(std::int32_t, std::uint32_t) { return 0; }
void RelOutPort(std::int32_t, std::uint32_t, std::uint16_t) {}
std::uint32_t RelInPortL(std::int32_t, std::uint32_t) { return 0; }
void RelOutPortL(std::int32_t, std::uint32_t, std::uint32_t) {}
std::uint32_t RelInPortDWord(std::int32_t, std::uint32_t) { return 0; }
void RelOutPortDWord(std::int32_t, std::uint32_t, std::uint32_t) {}

}  // extern "C"

#include "driver/DriverLibraryChecks.h"
