// PresenceStep.cpp: the presence step's reads and the sentences that tell them, in the order a
// technician would check them by hand.
#include "app/PresenceStep.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <optional>

#include "app/VarneBoard.h"
#include "app/VarneRegisters.h"
#include "driver/LLMVWDM.h"

namespace {

using TPorts = std::array<std::uint8_t, VarneDecode.PortCount>;

// The copy the ten-bit decode gives 400 hex above the base.
constexpr std::uint32_t CopyStep = std::uint32_t(1) << VarneDecode.DecodedBits;

std::string ByteText(std::uint8_t Value)
{
    char Text[4];
    std::snprintf(Text, sizeof Text, "%02X", Value);
    return Text;
}

std::string PortsText(const TPorts& Ports)
{
    std::string Text;
    for (std::uint8_t Value : Ports)
        Text += (Text.empty() ? "" : " ") + ByteText(Value);
    return Text;
}

// The end is the last port, not one past it: 304 gives "304 to 307 hex".
std::string RangeText(std::uint32_t First)
{
    return AddressText(First) + " to " + AddressText(First + VarneDecode.PortCount - 1) + " hex";
}

std::string LatchText(const TPorts& Ports)
{
    return ByteText(Ports[VarnePort::RelaysLow]) + " " + ByteText(Ports[VarnePort::RelaysHigh]);
}

// Only the two relay ports count; reads that differ in the other two still pass as the same.
bool SameLatch(const TPorts& First, const TPorts& Second)
{
    return First[VarnePort::RelaysLow] == Second[VarnePort::RelaysLow] &&
           First[VarnePort::RelaysHigh] == Second[VarnePort::RelaysHigh];
}

}  // namespace

// Reads the step's ports one driver call each; the first read that does not answer within the
// limit ends them.
struct TPresenceStep::TReads {
    // Shared with each call, which may return after the step has gone.
    std::shared_ptr<TPortReader> Reader;
    TDriverCalls& Calls;
    // Never goes back to false: after one missed limit no further port is asked through this
    // object.
    bool Silent{false};

    std::optional<std::uint8_t> Read(std::uint32_t Port)
    {
        if (Silent)
            return std::nullopt;
        // The result lives on the heap, held by the call and by this method together, so a call
        // that ends after the limit still writes to live memory. It is atomic because such a late
        // call can write while this method goes on.
        auto Value = std::make_shared<std::atomic<int>>(-1);
        // Everything is captured by copy, not through this object, for the same reason. The stop
        // token goes unused, so a read under way is not cut short.
        Calls.Make([Reader = Reader, Value, Port](std::stop_token) { *Value = Reader->Read(Port); });
        if (!Calls.WaitIdle(Calls.Limit())) {
            Silent = true;
            return std::nullopt;
        }
        return std::uint8_t(*Value);
    }

    // All four bytes or nothing: one silent read discards those already taken, so no caller
    // compares a half-filled array.
    std::optional<TPorts> ReadPorts(std::uint32_t First)
    {
        TPorts Ports{};
        for (std::uint32_t Offset = 0; Offset < Ports.size(); ++Offset) {
            const std::optional<std::uint8_t> Value = Read(First + Offset);
            if (!Value)
                return std::nullopt;
            Ports[Offset] = *Value;
        }
        return Ports;
    }
};

TPresenceStep::TPresenceStep(std::shared_ptr<TPortReader> Reader, TDriverCalls::TDuration Limit)
    : FReader(std::move(Reader)), FCalls(Limit)
{
}

// Each outcome ends the run and keeps the sentences told so far. A pass takes twelve port reads:
// the base's four ports twice, then the copy's four. The limit holds for each read, not for the
// whole run.
TPresenceReport TPresenceStep::Run(std::uint32_t Base, const TResourceVerdict& Verdict, TDriverState Driver)
{
    TPresenceReport Report;
    auto Say = [&Report](std::string Sentence) { Report.Steps.push_back(std::move(Sentence)); };
    // Returns a copy of Report, so the closing sentence has to be added before the return, and Run
    // must itself return what End gives for the test to stop.
    auto End = [&](TPresenceOutcome Outcome, std::string Sentence) {
        Report.Outcome = Outcome;
        Say(std::move(Sentence));
        return Report;
    };
    const std::string At = AddressText(Base) + " hex";
    const auto Limit = std::chrono::duration_cast<std::chrono::milliseconds>(FCalls.Limit());
    const std::string Silence = DriverSilence(Limit) + "; the board's ports could not be read.";

    Say("Resource check of ports " + RangeText(Base) + ": " + Verdict.Full);
    if (Verdict.Collides())
        return End(poAnotherDevice, "Another device is known at " + At + ", so the test stops before any port is read.");
    if (Driver == dsMissing || FReader == nullptr)
        return End(poNoDriver, std::string("The test reads the board's ports through the maker's driver library (") +
                                   LLMVWDM::DriverLibraryName + "), which is not installed on this computer.");
    if (Driver == dsSilent)
        return End(poDriverSilent, Silence);

    TReads Reads{FReader, FCalls};
    const std::optional<TPorts> Ports = Reads.ReadPorts(Base);
    if (!Ports)
        return End(poDriverSilent, Silence);
    Say("Ports " + RangeText(Base) + " read " + PortsText(*Ports) + ".");
    // All four ports must show the floating value to count as no answer; with even one byte
    // different the test goes on.
    if (*Ports == TPorts{VarnePort::FloatingBus, VarnePort::FloatingBus, VarnePort::FloatingBus,
                         VarnePort::FloatingBus})
        return End(poNothingAnswers,
                   "nothing answers at " + At + ": check the address jumpers and that the board is seated");

    const std::optional<TPorts> Again = Reads.ReadPorts(Base);
    if (!Again)
        return End(poDriverSilent, Silence);
    // The step writes nothing between the two readings, so it cannot have changed the latch
    // itself.
    if (!SameLatch(*Ports, *Again))
        return End(poUnsteady, "The relays' latch read " + LatchText(*Ports) + ", then " + LatchText(*Again) +
                                   ": it does not hold still, so a second board may answer at " + At +
                                   "; check the other boards of the stack.");
    Say("The relays' latch holds still at " + LatchText(*Ports) + ".");

    // A ten-bit decode ignores the higher address bits, so 304 and 704, alike in the low ten,
    // reach the same board.
    const std::uint32_t Copy = Base + CopyStep;
    const std::optional<TPorts> Copied = Reads.ReadPorts(Copy);
    if (!Copied)
        return End(poDriverSilent, Silence);
    // The sentence shows all four bytes of the copy, but only the latch decides.
    if (!SameLatch(*Ports, *Copied))
        return End(poCopyDiffers, "Ports " + RangeText(Copy) + " read " + PortsText(*Copied) +
                                      ", where the board's copy should read as at " + At +
                                      ": a device that decodes all sixteen address bits may answer at " +
                                      AddressText(Copy) + " hex.");
    Say("Its copy at " + RangeText(Copy) + " reads the same, as the board's ten-bit decode gives.");
    return End(poAnswers, "Passed: the board answers at " + At + ".");
}
