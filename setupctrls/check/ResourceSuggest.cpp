// ResourceSuggest.cpp: how much each setting gives up, the search for the one that gives up the
// least, and the words for what it passed over and why.
#include "setupctrls/check/ResourceSuggest.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/ResourceUsers.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/check/StandardAssignments.h"
#include "setupctrls/check/WordList.h"

namespace {

// Cards of 32 ports sit at multiples of their size (network modules and I/O boards at 300, 320,
// 340): a smaller board inside a window that is otherwise free leaves them one place fewer.
constexpr std::uint32_t CardWindow = 0x20;

// What a setting gives up, least first; rkTaken is never suggested.
enum TRank : std::uint8_t {
    rkFree,          // a standard PC puts nothing there, and no card window is broken up
    rkInWindow,      // a standard PC puts nothing there, but a card window is broken up
    rkUsual,         // a card or option that is often there, and is absent here
    rkUsualInWindow, // both of the above
    rkSystemsOwn,    // an interrupt of the system's own devices, absent from the devices listed here
    rkTaken,
};

// Why a setting was passed over, as a sentence says it.
enum TReasonKind : std::uint8_t {
    rsHere,     // something here uses it: Name is who
    rsOwned,    // one of the system's own places, Name its short name: "COM2's"
    rsBelongs,  // one of the system's own places, Name its device
    rsUsual,    // a usual place of a card or option, Name its device
    rsArea,     // the place many boards sit from the factory, Name says so
    rsWindow,   // part of a card window kept whole
};

struct TReason {
    TReasonKind Kind{rsHere};
    std::string Name;
    bool operator==(const TReason&) const = default;
};

struct TPlace {
    TRank Rank{rkFree};
    TReason Why;
};

// A run of settings passed over for the same reason.
struct TPassed {
    std::uint32_t First;
    std::uint32_t Last;
    TReason Why;
};

// More runs than this are counted, not named, so that the sentence stays readable in a tooltip.
constexpr std::size_t NamedRuns = 4;

void AddPassed(std::vector<TPassed>& Runs, std::uint32_t First, std::uint32_t Last, TReason Why, std::uint32_t Step)
{
    if (!Runs.empty() && Runs.back().Why == Why && Runs.back().Last + Step == Last)
        Runs.back().Last = Last;
    else
        Runs.push_back({First, Last, std::move(Why)});
}

// The verb of a clause, which the next clause with the same one leaves out.
const char* Verb(TReasonKind Kind)
{
    switch (Kind) {
    case rsHere: return "is taken";
    case rsOwned:
    case rsArea: return "is";
    case rsBelongs: return "belongs";
    case rsUsual: return "usually belongs";
    case rsWindow: return "is kept whole";
    }
    return "";
}

std::string Complement(const TPassed& Run)
{
    switch (Run.Why.Kind) {
    case rsHere: return "by " + Run.Why.Name;
    case rsOwned: return Run.Why.Name + "'s";
    case rsArea: return Run.Why.Name;
    case rsBelongs:
    case rsUsual: return "to " + Run.Why.Name + " on a standard PC";
    case rsWindow: break;
    }
    return Run.First / CardWindow == Run.Last / CardWindow ? "for a card of 32 ports" : "for cards of 32 ports";
}

// "304 to 31F is taken by network card (ne), 320 to 35F is kept whole for cards of 32 ports,
// 2E8 to 2EF is COM4's, 2F8 to 2FF COM2's and 3 more"; for interrupts "5 is taken by ...".
std::string PassedText(const std::vector<TPassed>& Runs, bool Ports)
{
    std::vector<std::string> Parts;
    const char* LastVerb = nullptr;
    for (std::size_t Index = 0; Index < Runs.size() && Index < NamedRuns; ++Index) {
        const TPassed& Run = Runs[Index];
        const std::string Setting =
            Ports ? AddressText(Run.First) + " to " + AddressText(Run.Last) : std::to_string(Run.First);
        const char* RunVerb = Verb(Run.Why.Kind);
        const bool SameVerb = LastVerb != nullptr && std::string_view(LastVerb) == RunVerb;
        Parts.push_back(Setting + " " + (SameVerb ? "" : std::string(RunVerb) + " ") + Complement(Run));
        LastVerb = RunVerb;
    }
    if (Runs.size() > NamedRuns)
        Parts.push_back(std::to_string(Runs.size() - NamedRuns) + " more");
    return WordList(Parts);
}

// A system's own place by its short name where that is a name of its own (COM2, LPT1, VGA),
// else by its device.
TReason SystemsOwn(const TStandardUse& Use)
{
    const std::string_view Short = Use.ShortName;
    if (Short.find(' ') == std::string_view::npos && !Short.empty() && Short[0] >= 'A' && Short[0] <= 'Z')
        return {rsOwned, Use.ShortName};
    return {rsBelongs, Use.Name};
}

// Whether the card window holding Base is otherwise free: nothing here and none of the system's
// own places in any of it. A usual device does not count, since a card of 32 ports usually
// takes just such a place; the last window asked is kept, as the search asks of each in turn.
class TCardWindows {
public:
    TCardWindows(const TResourceFacts& Facts, const TAddressDecode& Decode) : FFacts(Facts), FDecode(Decode) {}

    bool Whole(std::uint32_t Base)
    {
        const std::uint32_t First = Base / CardWindow * CardWindow;
        if (First != FFirst) {
            const std::uint32_t Last = First + CardWindow - 1;
            FFirst = First;
            FWhole = !FindPortUser(FFacts, First, Last, FDecode.AliasStep()) &&
                     FindFixedUse(StandardPortUses(), First, Last) == nullptr;
        }
        return FWhole;
    }

private:
    const TResourceFacts& FFacts;
    const TAddressDecode& FDecode;
    std::uint32_t FFirst{1};
    bool FWhole{false};
};

TPlace AddressPlace(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t Base, TCardWindows& Windows)
{
    const std::uint32_t Last = Decode.LastPort(Base);
    // Said the same for each address whose aliases meet it, so that they run together.
    if (const std::optional<TPortUser> User = FindPortUser(Facts, Base, Last, Decode.AliasStep()))
        return {rkTaken, {rsHere, User->Alias == 0 ? User->Name
                                                   : User->Name + " through the aliases at " + AddressText(User->First) +
                                                         " to " + AddressText(User->Last)}};
    if (const TStandardUse* Fixed = FindFixedUse(StandardPortUses(), Base, Last))
        return {rkTaken, SystemsOwn(*Fixed)};
    const TStandardUse* Usual = FindStandardUse(StandardPortUses(), Base, Last);
    // A board the size of a window takes one whole, which is what the window is kept for.
    const bool BreaksWindow = Decode.PortCount < CardWindow && Windows.Whole(Base);
    if (BreaksWindow)
        return {Usual != nullptr ? rkUsualInWindow : rkInWindow, {rsWindow, {}}};
    if (Usual != nullptr)
        return {rkUsual, {Usual->Kind == skBoardArea ? rsArea : rsUsual, Usual->Name}};
    return {};
}

TPlace InterruptPlace(const TResourceFacts& Facts, int Irq)
{
    const TInterruptUsers Users = FindInterruptUsers(Facts, Irq);
    if (!Users.KernelNames.empty())
        return {rkTaken, {rsHere, WordList(Users.KernelNames)}};
    std::vector<std::string> Names;
    for (const TOtherBoard* Board : Users.Boards)
        Names.push_back(Board->Name);
    for (const TDevicePresent* Device : Users.Devices)
        Names.push_back(OwnerName(*Device));
    if (!Names.empty())
        return {rkTaken, {rsHere, WordList(Names)}};
    const auto Number = static_cast<std::uint32_t>(Irq);
    const TStandardUse* Use = FindStandardUse(StandardInterruptUses(), Number, Number);
    if (Use == nullptr || (Use->Kind == skAcpi && !Facts.AcpiSeen))
        return {};
    if (Use->Kind == skAcpi)
        return {rkTaken, {rsHere, "ACPI"}};
    if (Use->Kind == skUsual)
        return {rkUsual, {rsUsual, Use->Name}};
    // The system's own device is absent only where the firmware's list and the kernel's map
    // both show it is not there; a floppy controller without a driver is otherwise unseen.
    const bool AbsentSeen = Facts.DevicesListed && Facts.Maps.Interrupts.State == msRead;
    return {AbsentSeen ? rkSystemsOwn : rkTaken, {rsBelongs, Use->Name}};
}

// The index in Places of the first of the least rank, or none when all are taken.
std::optional<std::size_t> Best(const std::vector<TPlace>& Places)
{
    std::optional<std::size_t> Chosen;
    for (std::size_t Index = 0; Index < Places.size(); ++Index)
        if (Places[Index].Rank != rkTaken && (!Chosen || Places[Index].Rank < Places[*Chosen].Rank))
            Chosen = Index;
    return Chosen;
}

// What the search could not see, where the kernel's map of ports was not read.
std::string Unchecked(const TResourceFacts& Facts)
{
    return Facts.Maps.Ports.State == msRead ? "" : " Checked against " + CheckedAgainst(Facts) + ".";
}

// The ports and aliases Base takes are free here; what a standard PC keeps there follows.
std::string AddressChoice(std::uint32_t Base, const TAddressDecode& Decode, const TPlace& Place)
{
    const std::string Range = AddressText(Base) + " to " + AddressText(Decode.LastPort(Base));
    const std::uint32_t Window = Base / CardWindow * CardWindow;
    const std::string Breaks = "it takes part of " + AddressText(Window) + " to " +
                               AddressText(Window + CardWindow - 1) + ", which a card of 32 ports could have whole";
    switch (Place.Rank) {
    case rkInWindow: return "nothing known uses " + Range + ", though " + Breaks;
    case rkUsual:
    case rkUsualInWindow: {
        const TStandardUse& Usual = *FindStandardUse(StandardPortUses(), Base, Decode.LastPort(Base));
        std::string Text = "nothing here uses " + Range + ", but on a standard PC " +
                           (Usual.Kind == skBoardArea ? "this is " : "it usually belongs to ") + Usual.Name;
        return Place.Rank == rkUsual ? Text : Text + ", and " + Breaks;
    }
    default: return "nothing known uses " + Range;
    }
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
    TCardWindows Windows(Facts, Decode);
    std::vector<TPlace> Places;
    for (const std::uint32_t Base : Order) {
        Places.push_back(AddressPlace(Facts, Decode, Base, Windows));
        // Nothing gives up less than a free place, so the search need go no further.
        if (Places.back().Rank == rkFree)
            break;
    }
    const std::optional<std::size_t> Chosen = Best(Places);
    std::vector<TPassed> Runs;
    for (std::size_t Index = 0; Index < (Chosen ? *Chosen : Places.size()); ++Index)
        AddPassed(Runs, Order[Index], Decode.LastPort(Order[Index]), Places[Index].Why, Step);
    if (!Chosen)
        return {std::nullopt, "No free address found",
                "No address from " + AddressText(Lowest) + " to " + AddressText(Highest) + " is free: " +
                    PassedText(Runs, true) + "." + Unchecked(Facts)};
    const std::uint32_t Base = Order[*Chosen];
    const TPlace& Place = Places[*Chosen];
    std::string Full = "Suggested " + AddressText(Base) + ": " + AddressChoice(Base, Decode, Place);
    if (!Runs.empty())
        Full += "; " + PassedText(Runs, true);
    Full += ".";
    if (Place.Rank == rkFree && Base < Start && Start <= Highest)
        Full += " Nothing from " + AddressText(Start) + " to " + AddressText(Highest) +
                " was free, so the search went on from " + AddressText(Lowest) + ".";
    if (Place.Rank == rkInWindow)
        Full += " No other place a standard PC leaves free is left.";
    if (Place.Rank == rkUsual)
        Full += " No place a standard PC leaves free is left.";
    if (Place.Rank == rkUsualInWindow)
        Full += " No place a standard PC leaves free is left, nor any of its usual places outside the windows kept "
                "whole for cards of 32 ports.";
    const std::string Short =
        Place.Rank == rkUsual || Place.Rank == rkUsualInWindow
            ? std::string("usually ") + FindStandardUse(StandardPortUses(), Base, Decode.LastPort(Base))->ShortName
            : "nothing known uses it";
    return {Base, "Suggested " + AddressText(Base) + ": " + Short, Full + Unchecked(Facts)};
}

TSuggestion SuggestInterrupt(const TResourceFacts& Facts, std::span<const int> Choices, int Current)
{
    std::vector<int> Order;
    for (const int Irq : Choices)
        if (Irq != 0 && std::find(Order.begin(), Order.end(), Irq) == Order.end())
            Order.push_back(Irq);
    std::sort(Order.begin(), Order.end());
    const auto Above = std::lower_bound(Order.begin(), Order.end(), Current);
    std::rotate(Order.begin(), Above, Order.end());
    std::vector<TPlace> Places;
    for (const int Irq : Order)
        Places.push_back(InterruptPlace(Facts, Irq));
    const std::optional<std::size_t> Chosen = Best(Places);
    // Interrupts are never run together: each is named with why it was passed over.
    std::vector<TPassed> Runs;
    for (std::size_t Index = 0; Index < (Chosen ? *Chosen : Places.size()); ++Index)
        Runs.push_back({std::uint32_t(Order[Index]), std::uint32_t(Order[Index]), Places[Index].Why});
    if (!Chosen)
        return {std::nullopt, "No free interrupt found",
                "No interrupt the board can generate is free" +
                    (Runs.empty() ? std::string() : ": " + PassedText(Runs, false)) + "."};
    const int Irq = Order[*Chosen];
    const TPlace& Place = Places[*Chosen];
    const auto Number = static_cast<std::uint32_t>(Irq);
    const TStandardUse* Use = FindStandardUse(StandardInterruptUses(), Number, Number);
    std::string Full = "Suggested interrupt " + std::to_string(Irq) + ": ";
    std::string Short = "Suggested IRQ" + std::to_string(Irq) + ": ";
    if (Place.Rank == rkFree) {
        Full += "nothing known uses it";
        Short += "nothing known uses it";
    } else {
        Full += Place.Rank == rkUsual ? "nothing here uses it, but on a standard PC it usually belongs to "
                                      : "nothing here uses it and no device this computer lists does, but on a "
                                        "standard PC it belongs to ";
        Full += Use->Name;
        Short += std::string("usually ") + Use->ShortName;
    }
    if (!Runs.empty())
        Full += "; " + PassedText(Runs, false);
    Full += ".";
    if (Place.Rank == rkUsual)
        Full += " No interrupt a standard PC leaves free is left.";
    if (Place.Rank == rkSystemsOwn)
        Full += " No interrupt a standard PC leaves free or gives to a card or option is left.";
    return {Number, Short, Full};
}
