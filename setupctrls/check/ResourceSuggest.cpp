// ResourceSuggest.cpp: the search for a free setting, and the words for what it passed over.
#include "setupctrls/check/ResourceSuggest.h"

#include <algorithm>
#include <vector>

#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/ResourceUsers.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/check/StandardAssignments.h"
#include "setupctrls/check/WordList.h"

namespace {

// A run of settings passed over for the same user.
struct TTaken {
    std::uint32_t First;
    std::uint32_t Last;
    std::string By;
};

// More runs than this are counted, not named, so that the sentence stays readable in a tooltip.
constexpr std::size_t NamedRuns = 4;

void AddTaken(std::vector<TTaken>& Runs, std::uint32_t First, std::uint32_t Last, std::string By, std::uint32_t Step)
{
    if (!Runs.empty() && Runs.back().By == By && Runs.back().Last + Step == Last)
        Runs.back().Last = Last;
    else
        Runs.push_back({First, Last, std::move(By)});
}

// "304 to 31F was taken by network card (ne), 3F8 to 3FF by serial port COM1 (ttyS0) and 3
// more"; for interrupts "5 was taken by network card (ne)".
std::string TakenText(const std::vector<TTaken>& Runs, bool Ports)
{
    std::vector<std::string> Parts;
    for (std::size_t Index = 0; Index < Runs.size() && Index < NamedRuns; ++Index) {
        const TTaken& Run = Runs[Index];
        const std::string Taken =
            Ports ? AddressText(Run.First) + " to " + AddressText(Run.Last) : std::to_string(Run.First);
        Parts.push_back(Taken + (Index == 0 ? " was taken by " : " by ") + Run.By);
    }
    if (Runs.size() > NamedRuns)
        Parts.push_back(std::to_string(Runs.size() - NamedRuns) + " more");
    return WordList(Parts);
}

// Who takes the ports the board takes at Base, or empty: anything the facts know, or a place a
// standard PC keeps for its own devices.
std::string TakerOfPorts(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t Base)
{
    const std::uint32_t Last = Decode.LastPort(Base);
    // Said the same for each address whose aliases meet it, so that they run together.
    if (const std::optional<TPortUser> User = FindPortUser(Facts, Base, Last, Decode.AliasStep()))
        return User->Alias == 0 ? User->Name
                                : User->Name + " through the aliases at " + AddressText(User->First) + " to " +
                                      AddressText(User->Last);
    if (const TStandardUse* Fixed = FindFixedUse(StandardPortUses(), Base, Last))
        return std::string(Fixed->Name) + " on a standard PC";
    return {};
}

std::string TakerOfInterrupt(const TResourceFacts& Facts, int Irq)
{
    const TInterruptUsers Users = FindInterruptUsers(Facts, Irq);
    if (!Users.KernelNames.empty())
        return WordList(Users.KernelNames);
    std::vector<std::string> Names;
    for (const TOtherBoard* Board : Users.Boards)
        Names.push_back(Board->Name);
    for (const TDevicePresent* Device : Users.Devices)
        Names.push_back(OwnerName(*Device));
    if (!Names.empty())
        return WordList(Names);
    const auto Number = static_cast<std::uint32_t>(Irq);
    if (const TStandardUse* Fixed = FindFixedUse(StandardInterruptUses(), Number, Number))
        return std::string(Fixed->Name) + " on a standard PC";
    return {};
}

// What the search could not see, where the kernel's map of ports was not read.
std::string Unchecked(const TResourceFacts& Facts)
{
    return Facts.Maps.Ports.State == msRead ? "" : " Checked against " + CheckedAgainst(Facts) + ".";
}

}  // namespace

TSuggestion SuggestAddress(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t From)
{
    const std::uint32_t Step = Decode.Step();
    const std::uint32_t Lowest = LowestAddress(Decode);
    const std::uint32_t Highest = Decode.Highest();
    const std::uint64_t Rounded = (std::uint64_t(From) + Step - 1) / Step * Step;
    const auto Start = std::uint32_t(std::clamp<std::uint64_t>(Rounded, Lowest, std::uint64_t(Highest) + Step));
    std::vector<std::uint32_t> Order;
    for (std::uint64_t Base = Start; Base <= Highest; Base += Step)
        Order.push_back(std::uint32_t(Base));
    for (std::uint32_t Base = Lowest; Base < Start && Base <= Highest; Base += Step)
        Order.push_back(Base);
    std::vector<TTaken> Runs;
    for (const std::uint32_t Base : Order) {
        std::string Taker = TakerOfPorts(Facts, Decode, Base);
        if (Taker.empty()) {
            const std::string Range = AddressText(Base) + " to " + AddressText(Decode.LastPort(Base));
            std::string Full = "Suggested " + AddressText(Base) + ": nothing known uses " + Range;
            if (!Runs.empty())
                Full += "; " + TakenText(Runs, true);
            Full += ".";
            if (Base < Start && Start <= Highest)
                Full += " Nothing from " + AddressText(Start) + " to " + AddressText(Highest) +
                        " was free, so the search went on from " + AddressText(Lowest) + ".";
            return {Base, "Suggested " + AddressText(Base) + ": nothing known uses it", Full + Unchecked(Facts)};
        }
        AddTaken(Runs, Base, Decode.LastPort(Base), std::move(Taker), Step);
    }
    return {std::nullopt, "No free address found",
            "No address from " + AddressText(Lowest) + " to " + AddressText(Highest) + " is free: " +
                TakenText(Runs, true) + "." + Unchecked(Facts)};
}

TSuggestion SuggestInterrupt(const TResourceFacts& Facts, std::span<const int> Choices, int Current)
{
    std::vector<int> Sorted;
    for (const int Irq : Choices)
        if (Irq != 0 && std::find(Sorted.begin(), Sorted.end(), Irq) == Sorted.end())
            Sorted.push_back(Irq);
    std::sort(Sorted.begin(), Sorted.end());
    const auto Above = std::lower_bound(Sorted.begin(), Sorted.end(), Current);
    std::rotate(Sorted.begin(), Above, Sorted.end());
    std::vector<TTaken> Runs;
    for (const int Irq : Sorted) {
        std::string Taker = TakerOfInterrupt(Facts, Irq);
        if (Taker.empty()) {
            std::string Full = "Suggested interrupt " + std::to_string(Irq) + ": nothing known uses it";
            if (!Runs.empty())
                Full += "; " + TakenText(Runs, false);
            return {std::uint32_t(Irq), "Suggested IRQ" + std::to_string(Irq) + ": nothing known uses it", Full + "."};
        }
        // Interrupts are never run together: each is named with what takes it.
        Runs.push_back({std::uint32_t(Irq), std::uint32_t(Irq), std::move(Taker)});
    }
    return {std::nullopt, "No free interrupt found",
            "No interrupt the board can generate is free" + (Runs.empty() ? std::string() : ": " + TakenText(Runs, false)) +
                "."};
}
