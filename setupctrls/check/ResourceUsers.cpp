// ResourceUsers.cpp: the search for users of ports and interrupts.
#include "setupctrls/check/ResourceUsers.h"

#include <algorithm>

#include "setupctrls/check/OwnerNames.h"

namespace {

constexpr std::uint32_t IsaPortMask = 0x3FF;

bool Overlaps(std::uint64_t First, std::uint64_t Last, std::uint64_t OtherFirst, std::uint64_t OtherLast)
{
    return First <= OtherLast && OtherFirst <= Last;
}

// A bridge's window passes addresses on to the bus behind it; only what lies inside it uses them.
bool IsBusWindow(const TPortRange& Range)
{
    return Range.Owner.starts_with("PCI Bus ");
}

// The innermost range that uses part of First..Last: the first one found in address order.
const TPortRange* FindKernelUser(const std::vector<TPortRange>& Ranges, std::uint64_t First, std::uint64_t Last)
{
    for (const TPortRange& Range : Ranges) {
        if (!Overlaps(Range.First, Range.Last, First, Last))
            continue;
        if (const TPortRange* Inner = FindKernelUser(Range.Children, First, Last))
            return Inner;
        if (!IsBusWindow(Range))
            return &Range;
    }
    return nullptr;
}

// A device that decodes ten address bits answers wherever the low ten bits of a port fall in
// its span, so it meets First..Last wherever that range lies.
bool TenBitImageMeets(const TDevicePresent::TSpan& Span, std::uint32_t First, std::uint32_t Last)
{
    const std::uint32_t Length = Span.Last - Span.First;
    if (Length >= IsaPortMask || Last - First >= IsaPortMask)
        return true;
    for (std::uint32_t Port = First;; ++Port) {
        if (((Port - Span.First) & IsaPortMask) <= Length)
            return true;
        if (Port == Last)
            return false;
    }
}

TPortUser KernelUser(const TResourceFacts& Facts, const TPortRange& Range)
{
    // A range of a device the technician knows by another name (the serial driver's "serial"
    // at 3F8 is ttyS0, COM1) is named as that device.
    for (const TDevicePresent& Device : Facts.Devices)
        if (!Device.Ports.empty() && Device.Ports.front().First == Range.First)
            return {usKernel, OwnerName(Device), Device.Name.empty() ? Device.SystemName : Device.Name, Range.First,
                    Range.Last};
    const std::string Words = OwnerWords(Range.Owner, Range.First);
    return {usKernel, OwnerName(Range.Owner, Range.First), Words.empty() ? Range.Owner : Words, Range.First,
            Range.Last};
}

std::optional<TPortUser> UserAt(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last, bool Direct)
{
    if (Facts.Maps.Ports.State == msRead)
        if (const TPortRange* Range = FindKernelUser(Facts.Maps.Ports.Ranges, First, Last))
            return KernelUser(Facts, *Range);
    for (const TOtherBoard& Board : Facts.Boards)
        if (Overlaps(Board.First, Board.Last, First, Last))
            return TPortUser{usBoard, Board.Name, Board.Name, Board.First, Board.Last};
    for (const TDevicePresent& Device : Facts.Devices) {
        // A ten-bit device meets every alias where it meets the ports themselves: found directly.
        if (!Device.FullDecode && !Direct)
            continue;
        for (const TDevicePresent::TSpan& Span : Device.Ports)
            if (Device.FullDecode ? Overlaps(Span.First, Span.Last, First, Last) : TenBitImageMeets(Span, First, Last))
                return TPortUser{usDevice, OwnerName(Device), Device.Name.empty() ? Device.SystemName : Device.Name,
                                 Span.First, Span.Last};
    }
    return std::nullopt;
}

}  // namespace

std::optional<TPortUser> FindPortUser(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last,
                                      std::uint32_t AliasStep)
{
    if (Last < First)
        std::swap(First, Last);
    if (std::optional<TPortUser> User = UserAt(Facts, First, Last, true))
        return User;
    if (Last >= AliasStep)
        return std::nullopt;
    for (std::uint32_t Alias = First + AliasStep; Alias <= LastPort; Alias += AliasStep)
        if (std::optional<TPortUser> User = UserAt(Facts, Alias, Alias + (Last - First), false)) {
            User->Alias = Alias;
            return User;
        }
    return std::nullopt;
}

TInterruptUsers FindInterruptUsers(const TResourceFacts& Facts, int Irq)
{
    TInterruptUsers Users;
    if (Irq == 0)
        return Users;
    std::string Owners;
    if (Facts.Maps.Interrupts.State == msRead)
        for (const TInterruptUse& Use : Facts.Maps.Interrupts.Uses)
            if (Use.Irq == Irq)
                Owners += (Owners.empty() ? "" : ", ") + Use.Owners;
    for (const std::string& Owner : DistinctOwners(Owners)) {
        const auto Device = std::find_if(Facts.Devices.begin(), Facts.Devices.end(),
                                         [&](const TDevicePresent& Present) { return Present.SystemName == Owner; });
        std::string Words = Device != Facts.Devices.end() ? Device->Name : OwnerWords(Owner);
        Users.KernelNames.push_back(Device != Facts.Devices.end() ? OwnerName(*Device) : OwnerName(Owner));
        if (Words.empty())
            Words = Owner;
        if (std::find(Users.KernelWords.begin(), Users.KernelWords.end(), Words) == Users.KernelWords.end())
            Users.KernelWords.push_back(std::move(Words));
    }
    for (const TOtherBoard& Board : Facts.Boards)
        if (Board.Irq == Irq)
            Users.Boards.push_back(&Board);
    for (const TDevicePresent& Device : Facts.Devices)
        if (std::find(Device.Irqs.begin(), Device.Irqs.end(), Irq) != Device.Irqs.end())
            Users.Devices.push_back(&Device);
    return Users;
}
