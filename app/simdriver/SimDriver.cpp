// SimDriver.cpp: a simulated driver library with one KT-VARNE board in its stack, so that the
// installation test can be tried without the hardware. Its ports are those of VarneRegisters.h,
// decoded on ten address bits. The environment sets what it simulates:
//   KTVARNE_SIM_BASE    the board's base address in hexadecimal (300 when unset)
//   KTVARNE_SIM_IRQ     the interrupt its jumpers select (5 when unset)
//   KTVARNE_SIM_INPUTS  the sixteen inputs in hexadecimal, bit n input n (all clear when unset)
//   KTVARNE_SIM_INPUTS_FILE  a file holding the inputs the same way, read at every read, so
//                       that a test changes them on request; it stands before KTVARNE_SIM_INPUTS
//   KTVARNE_SIM_CHANGE_MS  every that many milliseconds the next input flips, 0 to 15 in turn
//   KTVARNE_SIM_FAULT   absent: nothing answers at the address (every read finds all ones);
//                       twin: a second board at the same address, so no value holds still;
//                       noirq: the interrupt never arrives; hang: no port read ever returns
// An ISA board is no card of the driver's: the waits take the interrupt's number where a card's
// would go (WaitForIRQ(5) waits for interrupt 5), and the relative ports count from the board's
// base for card 0.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "app/VarneRegisters.h"
#include "driver/DriverLibrary.h"
#include "driver/SimulatedLibrary.h"

namespace {

using SimulatedLibrary::NumberSetting;

constexpr std::int32_t NoSetting = -1;

bool Fault(const char* Name)
{
    const char* Text = std::getenv("KTVARNE_SIM_FAULT");
    return Text != nullptr && std::strcmp(Text, Name) == 0;
}

std::uint32_t Base()
{
    return std::uint32_t(NumberSetting("KTVARNE_SIM_BASE", 0x300, 16));
}

std::int32_t Irq()
{
    return NumberSetting("KTVARNE_SIM_IRQ", 5);
}

const std::chrono::steady_clock::time_point Loaded = std::chrono::steady_clock::now();

// After k periods input k-1 has flipped last: each round of sixteen flips every input once.
std::uint16_t ScheduledFlips()
{
    const std::int32_t Period = NumberSetting("KTVARNE_SIM_CHANGE_MS", 0);
    if (Period <= 0)
        return 0;
    const auto Elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Loaded);
    const std::uint64_t Ticks = std::uint64_t(Elapsed.count()) / std::uint64_t(Period);
    const std::uint16_t Rounds = (Ticks / 16) % 2 != 0 ? 0xFFFF : 0;
    return std::uint16_t(Rounds ^ ((1u << (Ticks % 16)) - 1));
}

std::uint16_t Inputs()
{
    std::int32_t Given = NoSetting;
    if (const char* File = std::getenv("KTVARNE_SIM_INPUTS_FILE")) {
        std::ifstream Stream(File);
        std::string Text;
        if (Stream >> Text) {
            std::uint32_t Value = 0;
            const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, 16);
            if (Error == std::errc() && End == Text.data() + Text.size())
                Given = std::int32_t(Value & 0xFFFF);
        }
    }
    if (Given == NoSetting)
        Given = NumberSetting("KTVARNE_SIM_INPUTS", 0, 16);
    return std::uint16_t(std::uint16_t(Given) ^ ScheduledFlips());
}

// The board's own state, which the program's writes change; calls may come from any thread.
struct TBoard {
    std::mutex Lock;
    std::uint16_t Relays{0};
    bool ChangeInterrupt{false};
    // The inputs as the last acknowledge (or the enable) left them: a change from these is pending.
    std::uint16_t Acknowledged{0};
};

TBoard& Board()
{
    static TBoard Instance;
    return Instance;
}

std::atomic<bool> Aborted{false};

// The board's port that Port reaches, or NoSetting: ten bits decoded, so every 400 hex above the
// base answers too.
std::int32_t BoardPort(std::uint32_t Port)
{
    const std::uint32_t Decoded = Port & 0x3FF;
    if (Port > 0xFFFF || Decoded < Base() || Decoded > Base() + VarnePort::RelaysHigh)
        return NoSetting;
    return std::int32_t(Decoded - Base());
}

std::uint8_t ReadBoard(std::int32_t Offset)
{
    TBoard& State = Board();
    std::lock_guard Guard(State.Lock);
    switch (Offset) {
    case VarnePort::InputsLow:
        return std::uint8_t(Inputs());
    case VarnePort::InputsHigh:
        State.Acknowledged = Inputs();
        return std::uint8_t(State.Acknowledged >> 8);
    case VarnePort::RelaysLow:
        return std::uint8_t(State.Relays);
    default:
        return std::uint8_t(State.Relays >> 8);
    }
}

// Two boards driving the same lines read as neither: the value a read finds changes from read
// to read, with no period a test could fall in step with (an odd factor runs through all 256).
std::uint8_t Contended(std::uint8_t Value)
{
    static std::atomic<std::uint32_t> Reads{0};
    return std::uint8_t(Value ^ (Reads++ * 0x9D));
}

void WriteBoard(std::int32_t Offset, std::uint8_t Value)
{
    TBoard& State = Board();
    std::lock_guard Guard(State.Lock);
    if (Offset == VarnePort::InputsLow) {
        State.ChangeInterrupt = (Value & VarnePort::ChangeInterruptEnable) != 0;
        State.Acknowledged = Inputs();
    } else if (Offset == VarnePort::RelaysLow) {
        State.Relays = std::uint16_t((State.Relays & 0xFF00) | Value);
    } else if (Offset == VarnePort::RelaysHigh) {
        State.Relays = std::uint16_t((State.Relays & 0x00FF) | (Value << 8));
    }
}

// Waits for the board's change-of-state interrupt on line Line: the inputs that changed, or
// NoSetting once the wait is aborted.
std::int32_t WaitForChange(std::int32_t Line)
{
    Aborted = false;
    const bool Arrives = Line == Irq() && !Fault("noirq") && !Fault("absent");
    while (!Aborted) {
        if (Arrives) {
            TBoard& State = Board();
            std::lock_guard Guard(State.Lock);
            const std::uint16_t Changed = std::uint16_t(Inputs() ^ State.Acknowledged);
            if (State.ChangeInterrupt && Changed != 0)
                return Changed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return NoSetting;
}

}  // namespace

extern "C" {

std::uint8_t InPortB(std::uint32_t Port)
{
    if (Fault("hang"))
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    const std::int32_t Offset = BoardPort(Port);
    if (Offset == NoSetting || Fault("absent"))
        return VarnePort::FloatingBus;
    const std::uint8_t Value = ReadBoard(Offset);
    return Fault("twin") ? Contended(Value) : Value;
}

void OutPortB(std::uint32_t Port, std::uint8_t Value)
{
    const std::int32_t Offset = BoardPort(Port);
    if (Offset != NoSetting && !Fault("absent"))
        WriteBoard(Offset, Value);
}

std::uint8_t RelInPortB(std::int32_t Card, std::uint32_t Offset)
{
    return Card == 0 && Offset <= VarnePort::RelaysHigh ? InPortB(Base() + Offset) : VarnePort::FloatingBus;
}

void RelOutPortB(std::int32_t Card, std::uint32_t Offset, std::uint8_t Value)
{
    if (Card == 0 && Offset <= VarnePort::RelaysHigh)
        OutPortB(Base() + Offset, Value);
}

std::int32_t WaitForIRQ(std::int32_t Line)
{
    return WaitForChange(Line) == NoSetting ? -1 : 0;
}

std::int32_t COSWaitForIRQ(std::int32_t Line, std::uint32_t* ChangedInputs)
{
    const std::int32_t Changed = WaitForChange(Line);
    if (Changed == NoSetting)
        return -1;
    if (ChangedInputs != nullptr)
        *ChangedInputs = std::uint32_t(Changed);
    return 0;
}

std::int32_t AbortRequest(std::int32_t)
{
    Aborted = true;
    return 0;
}

}  // extern "C"

#include "driver/DriverLibraryChecks.h"
