// ResourceVerdict.cpp: the verdicts and their words. Each says what was seen: a driver holding
// the resource now, a device here that normally uses it, another board, or only the standard
// table, and never calls a resource free that only a driver's absence vouches for.
#include "setupctrls/check/ResourceVerdict.h"

#include <cstdio>

#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/ResourceUsers.h"
#include "setupctrls/check/StandardAssignments.h"
#include "setupctrls/check/WordList.h"

namespace {

// Where a range that no decode is given for repeats: as any ISA board's ports do.
constexpr std::uint32_t IsaAliasStep = std::uint32_t(1) << IsaDecodedBits;

// "300 to 303" in a sentence, "300-303" in a status bar and a record; a single port is its
// address alone.
std::string RangeText(std::uint64_t First, std::uint64_t Last, const char* Between)
{
    return First == Last ? AddressText(First) : AddressText(First) + Between + AddressText(Last);
}

// What a verdict is about, as its sentences name it.
struct TSubject {
    bool Ports{true};
    std::string Sentence;  // at the start of a sentence: "304 to 307", "Interrupt 5"
    std::string Inside;    // inside one: "304 to 307", "interrupt 5"
    std::string Record;    // at the start of a record: "304-307", "Interrupt 5"
    std::string Choose;    // the advice that closes a verdict against it
    TMapState Map{msAbsent};
    int Irq{0};            // the interrupt, for a verdict on one

    const char* Pronoun() const { return Ports ? "these ports" : "it"; }
    const char* Object() const { return Ports ? "them" : "it"; }
    const char* BelongTo() const { return Ports ? "they usually belong to " : "it usually belongs to "; }
    const char* Unseen() const { return Ports ? "I/O ports" : "interrupts"; }
};

TSubject PortsSubject(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last)
{
    const std::string Range = RangeText(First, Last, " to ");
    return {true, Range, Range, RangeText(First, Last, "-"), "Choose another address.", Facts.Maps.Ports.State};
}

TSubject InterruptSubject(const TResourceFacts& Facts, int Irq)
{
    const std::string Number = std::to_string(Irq);
    return {false,         "Interrupt " + Number,       "interrupt " + Number, "Interrupt " + Number,
            "Choose another interrupt.", Facts.Maps.Interrupts.State, Irq};
}

TResourceVerdict Verdict(TVerdictKind Kind, std::string Short, std::string Full, std::string Record)
{
    return {Kind, false, std::move(Short), std::move(Full), std::move(Record)};
}

// Why the machine's own map was not checked, and what shows it.
std::string UnseenMap(const TSubject& Subject)
{
    if (Subject.Map == msHidden)
        return "the kernel shows its map of I/O ports only to root, so run the program with sudo to see it (inside "
               "a container even root may not)";
    return std::string("this system shows no map of its ") + Subject.Unseen();
}

std::string Capitalised(std::string Text)
{
    if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z')
        Text[0] = char(Text[0] - 'a' + 'A');
    return Text;
}

// A free interrupt on a computer of the PCI era: its firmware hands free interrupts to PCI
// devices unless told otherwise, and on a PC/104 stack interrupts 10 to 15 reach the board only
// through the second connector. Said at the end of a sentence and of a record; empty for ports
// and for older computers.
struct TInterruptAdvice {
    std::string Full;
    std::string Record;
};

TInterruptAdvice InterruptAdvice(const TResourceFacts& Facts, const TSubject& Subject)
{
    constexpr int FirstOnSecondConnector = 10;
    if (Subject.Ports || !Facts.PciListed)
        return {};
    TInterruptAdvice Advice{" Reserve it for legacy ISA in the BIOS setup, so that the firmware gives it to no PCI "
                            "device.",
                            "; reserve it for legacy ISA in the BIOS setup"};
    if (Subject.Irq >= FirstOnSecondConnector) {
        Advice.Full += " It travels on the J2/P2 connector, so every module between the board and the CPU must pass "
                       "it through.";
        Advice.Record += "; it travels on the J2/P2 connector, which every module between the board and the CPU "
                         "must pass through";
    }
    return Advice;
}

// Nothing known uses it: said for what was checked, with what a standard PC keeps there.
TResourceVerdict UnusedVerdict(const TResourceFacts& Facts, const TSubject& Subject, const TStandardUse* Usual)
{
    // The place many boards sit is no one device's, so it is said as a place.
    const bool Area = Usual != nullptr && Usual->Kind == skBoardArea;
    const std::string Name = Usual != nullptr ? Usual->Name : "";
    const std::string UsualClause = Usual == nullptr ? ""
                                    : Area           ? "; on a standard PC this is " + Name
                                                     : "; on a standard PC it usually belongs to " + Name;
    const std::string RecordClause = Usual == nullptr || Area ? UsualClause
                                                              : std::string("; on a standard PC ") + Subject.BelongTo() + Name;
    const TInterruptAdvice Advice = InterruptAdvice(Facts, Subject);
    TResourceVerdict Result;
    Result.Kind = Usual != nullptr ? vkUsuallyTaken : vkFree;
    if (Subject.Map == msRead && Facts.DevicesListed) {
        Result.Short = Usual != nullptr ? std::string("Unused, usually ") + Usual->ShortName : "No driver or device uses it";
        Result.Full = "No driver on this computer uses " + Subject.Inside + ", and no device here normally does" +
                      UsualClause + "." + Advice.Full;
        Result.Record = Subject.Record + ": no driver on this computer uses " + Subject.Pronoun() +
                        ", and no device here normally does" + RecordClause + Advice.Record;
        return Result;
    }
    if (Subject.Map == msRead) {
        // Without the firmware's list a device that no driver holds, such as the floppy
        // controller of an old board, is there unseen.
        Result.Short = Usual != nullptr ? std::string("Usually ") + Usual->ShortName : "No driver uses it";
        Result.Full = "No driver on this computer uses " + Subject.Inside +
                      ", but this computer lists none of its devices, so one without a driver may still use " +
                      Subject.Object() + UsualClause + "." + Advice.Full;
        Result.Record = Subject.Record + ": no driver on this computer uses " + Subject.Pronoun() +
                        ", and this computer lists none of its devices" + RecordClause + Advice.Record;
        return Result;
    }
    const std::string Standard = Usual != nullptr ? std::string("Standard PC: ") + Usual->ShortName : "";
    if (Facts.DevicesListed) {
        Result.Short = !Standard.empty()        ? Standard
                       : Subject.Map == msHidden ? "No device uses it; map hidden"
                                                 : "No device uses it; no map";
        Result.Full = "No device this computer lists normally uses " + Subject.Inside +
                      (Usual != nullptr ? UsualClause : "; on a standard PC it is usually free") +
                      ". Only these devices and the standard PC assignments were checked: " + UnseenMap(Subject) + "." +
                      Advice.Full;
        Result.Record = Subject.Record + ": no device this computer lists normally uses " + Subject.Pronoun() +
                        (Subject.Map == msHidden ? ", and the kernel's map was hidden" : ", and there was no map") +
                        RecordClause + Advice.Record;
        return Result;
    }
    Result.TableOnly = true;
    Result.Short = !Standard.empty() ? Standard : "Standard PC: free";
    Result.Full = "Only the standard PC assignments were checked: " + Subject.Inside +
                  (Usual == nullptr ? " is usually free"
                   : Area           ? " is " + Name
                                    : " usually belongs to " + Name) +
                  ". " + Capitalised(UnseenMap(Subject)) + "." + Advice.Full;
    Result.Record = Subject.Record + ": only the standard PC table could be checked" +
                    (Usual == nullptr ? std::string(", where ") + (Subject.Ports ? "they are" : "it is") + " usually free"
                     : Area           ? ", and on a standard PC this is " + Name
                                      : std::string(", where ") + Subject.BelongTo() + Name) +
                    Advice.Record;
    return Result;
}

// A device here normally uses it; whether a driver holds it now, the map may not say. Names are
// written for a sentence and for a record.
TResourceVerdict DeviceVerdict(const TSubject& Subject, const std::string& Names, const std::string& RecordNames,
                               const std::string& Words)
{
    if (Subject.Map == msRead)
        return Verdict(vkDevicePresent, "Device here: " + Words,
                       "No driver on this computer uses " + Subject.Inside + " now, but a device here normally does: " +
                           Names + ". " + Subject.Choose,
                       Subject.Record + ": no driver on this computer uses " + Subject.Pronoun() +
                           " now, but a device here normally does: " + RecordNames);
    return Verdict(vkDevicePresent, "Device here: " + Words,
                   "A device here normally uses " + Subject.Inside + ": " + Names + ". " + Subject.Choose,
                   Subject.Record + ": a device here normally uses " + Subject.Pronoun() + ": " + RecordNames);
}

// The user met through an alias: the board repeats its ports every alias step, and the user
// decodes every address bit, so only that copy of the board's ports meets it.
TResourceVerdict AliasVerdict(const TSubject& Subject, const TPortUser& User, std::uint32_t Count,
                              std::uint32_t AliasStep)
{
    const std::string Own = RangeText(User.First, User.Last, " to ");
    const std::string OwnRecord = RangeText(User.First, User.Last, "-");
    const std::string Who = User.Source == usBoard  ? User.Name + " (" + OwnRecord + ")"
                            : User.Source == usKernel ? User.Name + " at " + Own
                                                      : User.Name + ", which normally uses " + Own;
    const std::string WhoRecord = User.Source == usBoard  ? User.Name + " (" + OwnRecord + ")"
                                  : User.Source == usKernel ? User.Name + " at " + OwnRecord
                                                            : User.Name + ", which normally uses " + OwnRecord;
    const TVerdictKind Kind = User.Source == usBoard ? vkCollides : User.Source == usKernel ? vkInUse : vkDevicePresent;
    return Verdict(Kind, "Collides at " + AddressText(User.Alias) + ": " + User.Words,
                   Subject.Sentence + " collides with " + Who + ": the board also answers at " +
                       RangeText(User.Alias, User.Alias + Count - 1, " to ") +
                       ", as it repeats its ports every " + AddressText(AliasStep) + " hex up to " +
                       AddressText(LastPort) + ". " + Subject.Choose,
                   Subject.Record + " collides through its alias " + RangeText(User.Alias, User.Alias + Count - 1, "-") +
                       " with " + WhoRecord);
}

TResourceVerdict PortUserVerdict(const TSubject& Subject, const TPortUser& User, std::uint32_t Count,
                                 std::uint32_t AliasStep)
{
    if (User.Alias != 0)
        return AliasVerdict(Subject, User, Count, AliasStep);
    const std::string Own = RangeText(User.First, User.Last, " to ");
    const std::string OwnRecord = RangeText(User.First, User.Last, "-");
    switch (User.Source) {
    case usKernel:
        return Verdict(vkInUse, "In use: " + User.Words + " (" + OwnRecord + ")",
                       Subject.Sentence + " is in use on this computer by " + User.Name + " at " + Own + ". " +
                           Subject.Choose,
                       Subject.Record + " is in use by " + User.Name + " at " + OwnRecord);
    case usBoard:
        return Verdict(vkCollides, "Collides: " + User.Name,
                       Subject.Sentence + " collides with " + User.Name + " (" + OwnRecord + "). " + Subject.Choose,
                       Subject.Record + " collides with " + User.Name + " (" + OwnRecord + ")");
    case usDevice: break;
    }
    return DeviceVerdict(Subject, User.Name + " at " + Own, User.Name + " at " + OwnRecord, User.Words);
}

// A driver or device named first hides no board of the stack that the ports meet as well: the
// technician has to move one of them too.
void AddBoardsAlsoMet(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last, TResourceVerdict& Result)
{
    std::vector<std::string> Boards;
    for (const TOtherBoard& Board : Facts.Boards)
        if (Board.First <= Last && First <= Board.Last)
            Boards.push_back(Board.Name + " (" + RangeText(Board.First, Board.Last, "-") + ")");
    if (Boards.empty())
        return;
    Result.Full += " It also collides with " + WordList(Boards) + ".";
    Result.Record += "; it also collides with " + WordList(Boards);
}

// The verdict on First..Last of a board that repeats its ports every AliasStep.
TResourceVerdict PortsVerdict(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last,
                              std::uint32_t AliasStep, const std::string& ChooseBelowSystemBoard)
{
    const TSubject Subject = PortsSubject(Facts, First, Last);
    const TStandardUse* Usual = FindStandardUse(StandardPortUses(), First, Last);
    if (First < SystemBoardLimit) {
        const std::string Device = Usual != nullptr ? std::string(" (") + Usual->Name + " on a standard PC)" : "";
        return Verdict(vkSystemBoard, "Reserved for the system board",
                       "Addresses below " + AddressText(SystemBoardLimit) + " are reserved for the system board" +
                           Device + ". " + ChooseBelowSystemBoard,
                       Subject.Record + ": reserved for the system board" + Device);
    }
    if (const std::optional<TPortUser> User = FindPortUser(Facts, First, Last, AliasStep)) {
        TResourceVerdict Result = PortUserVerdict(Subject, *User, Last - First + 1, AliasStep);
        if (User->Source != usBoard)
            AddBoardsAlsoMet(Facts, First, Last, Result);
        return Result;
    }
    return UnusedVerdict(Facts, Subject, Usual);
}

// Why the jumpers give another address than the one typed, from the board's decode: they go up
// to its highest address, in steps of its lowest jumpered bit, or both.
std::string JumperReach(const TAddressDecode& Decode, std::uint32_t Typed)
{
    const std::uint32_t BelowStep = Decode.Step() - 1;
    const bool Above = Typed > (Decode.Highest() | BelowStep);
    const bool Between = (Typed & BelowStep) != 0;
    const std::string UpTo = "go up to " + AddressText(Decode.Highest());
    const std::string Steps = "in steps of " + AddressText(Decode.Step());
    if (Above && Between)
        return UpTo + " " + Steps;
    return Above ? UpTo : "go " + Steps;
}

std::string DeviceNames(const std::vector<const TDevicePresent*>& Devices)
{
    std::vector<std::string> Names;
    for (const TDevicePresent* Device : Devices)
        Names.push_back(OwnerName(*Device));
    return WordList(Names);
}

std::string BoardNames(const std::vector<const TOtherBoard*>& Boards)
{
    std::vector<std::string> Names;
    for (const TOtherBoard* Board : Boards)
        Names.push_back(Board->Name);
    return WordList(Names);
}

}  // namespace

std::string AddressText(std::uint64_t Address)
{
    char Buffer[24];
    std::snprintf(Buffer, sizeof Buffer, "%llX", static_cast<unsigned long long>(Address));
    return Buffer;
}

std::uint32_t LowestAddress(const TAddressDecode& Decode)
{
    const std::uint32_t Step = Decode.Step();
    return (SystemBoardLimit + Step - 1) / Step * Step;
}

TResourceVerdict AddressVerdict(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t Typed)
{
    const std::uint32_t Address = Decode.JumperAddress(Typed);
    TResourceVerdict Result = PortsVerdict(Facts, Address, Decode.LastPort(Address), Decode.AliasStep(),
                                           "Choose an address from " + AddressText(LowestAddress(Decode)) + " to " +
                                               AddressText(Decode.Highest()) + ".");
    if (Typed != Address) {
        Result.Short = AddressText(Address) + ": " + Result.Short;
        Result.Full = "The board's jumpers " + JumperReach(Decode, Typed) + ", so " + AddressText(Typed) +
                      " sets them to " + AddressText(Address) + ". " + Result.Full;
        Result.Record = AddressText(Typed) + " sets the jumpers to " + AddressText(Address) + "; " + Result.Record;
    }
    return Result;
}

TResourceVerdict RangeVerdict(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last)
{
    if (Last < First)
        std::swap(First, Last);
    return PortsVerdict(Facts, First, Last, IsaAliasStep, "Choose another address.");
}

TResourceVerdict InterruptVerdict(const TResourceFacts& Facts, int Irq)
{
    if (Irq == 0)
        return Verdict(vkFree, "No interrupt", "No interrupt is chosen, so there is nothing to check.", "No interrupt");
    const TSubject Subject = InterruptSubject(Facts, Irq);
    const TInterruptUsers Users = FindInterruptUsers(Facts, Irq);
    if (!Users.KernelNames.empty()) {
        const std::string Names = WordList(Users.KernelNames);
        std::string Words;
        for (const std::string& Word : Users.KernelWords)
            Words += (Words.empty() ? "" : ", ") + Word;
        return Verdict(vkInUse, "In use: " + Words,
                       Subject.Sentence + " is in use on this computer by " + Names + ". " + Subject.Choose,
                       Subject.Record + " is in use by " + Names);
    }
    if (!Users.Boards.empty()) {
        const std::string Names = BoardNames(Users.Boards);
        return Verdict(vkCollides, "Collides: " + Users.Boards.front()->Name,
                       Subject.Sentence + " collides with " + Names + ". " + Subject.Choose,
                       Subject.Record + " collides with " + Names);
    }
    if (!Users.Devices.empty()) {
        const TDevicePresent& First = *Users.Devices.front();
        const std::string Names = DeviceNames(Users.Devices);
        return DeviceVerdict(Subject, Names, Names, First.Name.empty() ? First.SystemName : First.Name);
    }
    const auto Number = static_cast<std::uint32_t>(Irq);
    const TStandardUse* Usual = FindStandardUse(StandardInterruptUses(), Number, Number);
    if (Usual != nullptr && Usual->Kind == skAcpi && !Facts.AcpiSeen)
        Usual = nullptr;
    return UnusedVerdict(Facts, Subject, Usual);
}

std::string CheckedAgainst(const TResourceFacts& Facts)
{
    const TMapState Map = Facts.Maps.Ports.State;
    const std::string Unseen = Map == msHidden ? "the kernel shows its map of I/O ports only to root"
                                               : "this system shows no map of its I/O ports";
    std::string Checked = Map == msRead && Facts.DevicesListed ? "the kernel's maps of this computer and the devices it lists"
                          : Map == msRead                      ? "the kernel's maps of this computer"
                          : Facts.DevicesListed ? "the devices this computer lists and the standard PC table (" + Unseen + ")"
                                                : "the standard PC table only (" + Unseen + ")";
    if (!Facts.Boards.empty())
        Checked += ", and " + std::to_string(Facts.Boards.size()) +
                   (Facts.Boards.size() == 1 ? " other board" : " other boards");
    if (!Facts.Skipped.empty())
        Checked += "; left out: " + WordList(Facts.Skipped);
    return Checked;
}
