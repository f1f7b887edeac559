// ResourceUsers.cpp: the search for users of ports and interrupts.
#include "setupctrls/check/ResourceUsers.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

// "0000:00:1f.3": a PCI function's address, as the kernel names the ranges of its registers.
bool IsPciAddress(std::string_view Owner)
{
    constexpr std::string_view Shape = "hhhh:hh:hh.h";
    if (Owner.size() != Shape.size())
        return false;
    for (std::size_t Index = 0; Index < Shape.size(); ++Index)
        if (Shape[Index] == 'h' ? !std::isxdigit(static_cast<unsigned char>(Owner[Index])) : Owner[Index] != Shape[Index])
            return false;
    return true;
}

// Ranges that only the PCI side answers: a function's registers, the host bridge's
// configuration ports, and all behind a bridge to another PCI bus. Each device there claims its
// own cycles, so an ISA board's alias never meets them. The root bus's window is no such
// range: the ISA bus and the firmware's devices lie inside it.
bool IsPciSide(const TPortRange& Range, bool InsideWindow)
{
    return IsPciAddress(Range.Owner) || Range.Owner.starts_with("PCI conf") || (InsideWindow && IsBusWindow(Range));
}

// The innermost range that uses part of First..Last: the first one found in address order;
// IsaSide leaves out the ranges of the PCI side.
const TPortRange* FindKernelUser(const std::vector<TPortRange>& Ranges, std::uint64_t First, std::uint64_t Last,
                                 bool IsaSide, bool InsideWindow = false)
{
    for (const TPortRange& Range : Ranges) {
        if (!Overlaps(Range.First, Range.Last, First, Last) || (IsaSide && IsPciSide(Range, InsideWindow)))
            continue;
        if (const TPortRange* Inner = FindKernelUser(Range.Children, First, Last, IsaSide, InsideWindow || IsBusWindow(Range)))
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
    // Only a device on the ISA side meets an alias: a PCI function claims its own cycles.
    if (Facts.Maps.Ports.State == msRead)
        if (const TPortRange* Range = FindKernelUser(Facts.Maps.Ports.Ranges, First, Last, !Direct))
            return KernelUser(Facts, *Range);
    for (const TOtherBoard& Board : Facts.Boards)
        if (Overlaps(Board.First, Board.Last, First, Last))
            return TPortUser{usBoard, Board.Name, Board.Name, Board.First, Board.Last};
    for (const TDevicePresent& Device : Facts.Devices) {
        // A ten-bit device meets every alias where it meets the ports themselves: found directly.
        if ((!Device.FullDecode || Device.PciFunction) && !Direct)
            continue;
        for (const TDevicePresent::TSpan& Span : Device.Ports)
            if (Device.FullDecode ? Overlaps(Span.First, Span.Last, First, Last) : TenBitImageMeets(Span, First, Last))
                return TPortUser{usDevice, OwnerName(Device), Device.Name.empty() ? Device.SystemName : Device.Name,
                                 Span.First, Span.Last};
    }
    return std::nullopt;
}

// The serial driver of older kernels names every port's interrupt "serial": where one serial
// port here is wired to Irq, its first port names it by its place (COM1); else NoPort.
std::uint64_t SerialPortOn(const TResourceFacts& Facts, std::string_view Owner, int Irq)
{
    if (OwnerWords(Owner) != "serial port")
        return NoPort;
    std::uint64_t Port = NoPort;
    for (const TDevicePresent& Device : Facts.Devices) {
        if (Device.Ports.empty() || !Device.Name.starts_with("serial port") ||
            std::find(Device.Irqs.begin(), Device.Irqs.end(), Irq) == Device.Irqs.end())
            continue;
        if (Port != NoPort)
            return NoPort;
        Port = Device.Ports.front().First;
    }
    return Port;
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
        const std::uint64_t Port = SerialPortOn(Facts, Owner, Irq);
        std::string Words = Device != Facts.Devices.end() ? Device->Name
                            : Port != NoPort             ? OwnerWords(Owner, Port)
                                                         : InterruptOwnerWords(Owner, Irq);
        Users.KernelNames.push_back(Device != Facts.Devices.end() ? OwnerName(*Device)
                                    : Port != NoPort             ? OwnerName(Owner, Port)
                                                                 : InterruptOwnerName(Owner, Irq));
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
