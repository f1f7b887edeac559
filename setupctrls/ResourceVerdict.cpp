// ResourceVerdict.cpp: the verdicts and their words.
#include "setupctrls/ResourceVerdict.h"

#include <cstdio>

#include "setupctrls/StandardAssignments.h"

namespace {

// "300 to 303" in a sentence, "300-303" in a status bar; a single port is its address alone.
std::string RangeText(std::uint64_t First, std::uint64_t Last, const char* Between)
{
    return First == Last ? AddressText(First) : AddressText(First) + Between + AddressText(Last);
}

// A bridge's window passes addresses on to the bus behind it; only what lies inside it uses them.
bool IsBusWindow(const TPortRange& Range)
{
    // The trailing space is part of the match, so an owner such as "PCI Bus 0000:00" counts as a
    // window.
    return Range.Owner.starts_with("PCI Bus ");
}

// The innermost range that uses part of First..Last: the first one found in address order.
const TPortRange* FindUser(const std::vector<TPortRange>& Ranges, std::uint64_t First, std::uint64_t Last)
{
    for (const TPortRange& Range : Ranges) {
        // Both ends are inclusive: for ports 300 to 303, a range 2F8-2FF is skipped because 2FF
        // lies below 300, while 303-303 overlaps.
        if (Range.Last < First || Range.First > Last)
            continue;
        // Children are searched before their parent, so the verdict names the most specific owner.
        // A bus window with no user inside is passed over and the loop goes on to its next
        // sibling.
        if (const TPortRange* Inner = FindUser(Range.Children, First, Last))
            return Inner;
        if (!IsBusWindow(Range))
            return &Range;
    }
    return nullptr;
}

// Why only the table was checked, and what shows the machine's own map.
std::string HowToSeeMachine(TMapState State, const char* What)
{
    // ParsePortMap reports msHidden when every range reads as zero, which is what Linux shows an
    // unprivileged reader of /proc/ioports.
    if (State == msHidden)
        return "Run the program as administrator to check this computer's own map.";
    return std::string("This system shows no map of its ") + What + ".";
}

constexpr const char* TableOnlyOpening = "Only the standard PC assignments were checked: ";

TResourceVerdict Verdict(TVerdictKind Kind, std::string Short, std::string Full)
{
    return {Kind, false, std::move(Short), std::move(Full)};
}

TResourceVerdict TableVerdict(const TStandardUse* Usual, const std::string& Subject, TMapState State,
                              const char* What)
{
    // Subject lands in mid-sentence here, after the opening, and both texts end in a space because
    // the advice from HowToSeeMachine is appended below.
    TResourceVerdict Result = Usual != nullptr
        ? Verdict(vkUsuallyTaken, std::string("Standard PC: ") + Usual->ShortName,
                  TableOnlyOpening + Subject + " usually belongs to " + Usual->Name + ". ")
        : Verdict(vkFree, "Standard PC: free", TableOnlyOpening + Subject + " is usually free. ");
    Result.TableOnly = true;
    Result.Full += HowToSeeMachine(State, What);
    return Result;
}

TResourceVerdict FreeVerdict(const TStandardUse* Usual, const std::string& Subject)
{
    if (Usual == nullptr)
        return Verdict(vkFree, "Free on this computer", Subject + " is free on this computer.");
    // The map shows no user, yet the kind stays vkUsuallyTaken, so callers can tell this from an
    // address or interrupt that is free on both counts.
    return Verdict(vkUsuallyTaken, std::string("Free here, usually ") + Usual->ShortName,
                   Subject + " is free on this computer; on a standard PC it usually belongs to " + Usual->Name + ".");
}

TResourceVerdict PortsVerdict(const TPortMap& Ports, std::uint32_t Address)
{
    // AddressVerdict has already masked Address, so it is at most 3FC and the last port at most
    // 3FF; 300 gives 300 to 303.
    const std::uint32_t Last = Address + BoardPortCount - 1;
    const std::string Subject = RangeText(Address, Last, " to ");
    const TStandardUse* Usual = FindStandardUse(StandardPortUses(), Address, Last);
    // Comes before the look at the map's state, so a low address is refused even where the map is
    // hidden or shows nothing there. TableOnly stays false for this verdict.
    if (Address < SystemBoardLimit) {
        const std::string Device = Usual != nullptr ? std::string(" (") + Usual->Name + " on a standard PC)" : "";
        return Verdict(vkSystemBoard, "Reserved for the system board",
                       "Addresses below " + AddressText(SystemBoardLimit) + " are reserved for the system board" +
                           Device + ". Choose an address from " + AddressText(SystemBoardLimit) + " to " +
                           AddressText(BoardAddressMask) + ".");
    }
    if (Ports.State != msRead)
        return TableVerdict(Usual, Subject, Ports.State, "I/O ports");
    if (const TPortRange* User = FindUser(Ports.Ranges, Address, Last))
        return Verdict(vkInUse, "In use: " + User->Owner + " (" + RangeText(User->First, User->Last, "-") + ")",
                       Subject + " is in use on this computer by " + User->Owner + " (" +
                           RangeText(User->First, User->Last, " to ") + "). Choose another address.");
    return FreeVerdict(Usual, Subject);
}

}  // namespace

std::string AddressText(std::uint64_t Address)
{
    // A 64-bit value needs at most 16 hexadecimal digits and the terminator, which fit.
    char Buffer[24];
    std::snprintf(Buffer, sizeof Buffer, "%llX", static_cast<unsigned long long>(Address));
    return Buffer;
}

TResourceVerdict AddressVerdict(const TPortMap& Ports, std::uint32_t Typed)
{
    // Clears bits 0 and 1 and everything above bit 9: 305 becomes 304, and so does 1304.
    const std::uint32_t Address = Typed & BoardAddressMask;
    TResourceVerdict Result = PortsVerdict(Ports, Address);
    if (Typed != Address) {
        // The short text gives way to the correction, "305 gives 304 (bits 2-9)", while Full keeps
        // the verdict after it. Kind and TableOnly still describe the address the jumpers give.
        Result.Short = AddressText(Typed) + " gives " + AddressText(Address) + " (bits 2-9)";
        Result.Full = "The board decodes only address bits 2 to 9, so " + AddressText(Typed) + " sets the jumpers to " +
                      AddressText(Address) + ". " + Result.Full;
    }
    return Result;
}

TResourceVerdict InterruptVerdict(const TInterruptMap& Interrupts, int Irq)
{
    const std::string Subject = "Interrupt " + std::to_string(Irq);
    const auto Number = static_cast<std::uint32_t>(Irq);
    const TStandardUse* Usual = FindStandardUse(StandardInterruptUses(), Number, Number);
    if (Interrupts.State != msRead)
        return TableVerdict(Usual, "interrupt " + std::to_string(Irq), Interrupts.State, "interrupts");
    std::string Owners;
    // One interrupt may appear in several entries, whose owners are joined with commas.
    // ParseInterruptMap drops lines without an owner, so an interrupt that is listed but has none
    // counts as free.
    for (const TInterruptUse& Use : Interrupts.Uses)
        if (Use.Irq == Irq)
            Owners += (Owners.empty() ? "" : ", ") + Use.Owners;
    if (!Owners.empty())
        return Verdict(vkInUse, "In use: " + Owners,
                       Subject + " is in use on this computer by " + Owners + ". Choose another interrupt.");
    return FreeVerdict(Usual, Subject);
}
