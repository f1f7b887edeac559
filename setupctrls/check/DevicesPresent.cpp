// DevicesPresent.cpp: the serial ports, the parallel ports and the firmware's devices, each
// counted once, with the interrupt it normally uses.
#include "setupctrls/check/DevicesPresent.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/KernelFiles.h"

namespace {

using TSpan = TDevicePresent::TSpan;

constexpr int IsaInterrupts = 16;
// Ports above this exist only on a bus whose devices decode all sixteen address bits.
constexpr std::uint32_t IsaPortLimit = 0x3FF;
// A serial port takes eight ports from its base, a parallel port three.
constexpr std::uint32_t SerialPortCount = 8;
constexpr std::uint32_t ParallelPortCount = 3;

struct TUsualIrq {
    std::uint32_t Port;
    int Irq;
};

// The interrupt each standard serial and parallel port is wired to when nothing says otherwise.
constexpr TUsualIrq UsualIrqs[] = {
    {0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}, {0x378, 7}, {0x278, 5}, {0x3BC, 7},
};

std::optional<long long> UsualIrq(std::uint32_t Port)
{
    for (const TUsualIrq& Usual : UsualIrqs)
        if (Usual.Port == Port)
            return Usual.Irq;
    return std::nullopt;
}

// "0x3F8" or "0" or "4" as sysfs writes them, and numbers as the firmware's lists print them.
template <class Number>
bool ParseSysNumber(std::string_view Text, Number& Value)
{
    Text = Trim(Text);
    if (Text.starts_with("0x") || Text.starts_with("0X"))
        return ParseNumber(Text.substr(2), Value, 16);
    return ParseNumber(Text, Value, 10);
}

// The files and folders of one tree, read within their bounds; what is left out is noted.
class TTreeReader {
public:
    explicit TTreeReader(TSkipped* Skipped)
        : FSkipped(Skipped)
    {
    }

    std::optional<std::string> Text(const std::filesystem::path& Path) const
    {
        std::string Text;
        if (!ReadSystemFile(Path.string(), Text, FSkipped))
            return std::nullopt;
        return Text;
    }

    template <class TNumber>
    std::optional<TNumber> Number(const std::filesystem::path& Path) const
    {
        TNumber Value{};
        const std::optional<std::string> Read = Text(Path);
        if (!Read || !ParseSysNumber(*Read, Value))
            return std::nullopt;
        return Value;
    }

    // The entries of Folder whose names begin with Prefix, at most MaxListEntries of them, in
    // the order of the number after it where there is one ("ttyS2" before "ttyS10"), else by
    // name; nothing when it cannot be read.
    std::optional<std::vector<std::string>> Entries(const std::filesystem::path& Folder, std::string_view Prefix) const
    {
        std::vector<std::string> Names;
        std::error_code Fault;
        std::filesystem::directory_iterator Entries(Folder, Fault);
        if (Fault)
            return std::nullopt;
        for (; !Fault && Entries != std::filesystem::directory_iterator(); Entries.increment(Fault)) {
            std::string Name = Entries->path().filename().string();
            if (!Name.starts_with(Prefix))
                continue;
            if (Names.size() == MaxListEntries) {
                if (FSkipped != nullptr)
                    FSkipped->Add(Folder.string() + " (past its first " + std::to_string(MaxListEntries) + " entries)");
                break;
            }
            Names.push_back(std::move(Name));
        }
        const auto Numbered = [&](const std::string& Name) {
            unsigned Value = 0;
            return std::pair(ParseNumber(std::string_view(Name).substr(Prefix.size()), Value, 10) ? Value : ~0u,
                             std::string_view(Name));
        };
        std::sort(Names.begin(), Names.end(),
                  [&](const std::string& A, const std::string& B) { return Numbered(A) < Numbered(B); });
        return Names;
    }

private:
    TSkipped* FSkipped;
};

bool IsaIrq(long long Irq)
{
    return Irq >= 0 && Irq < IsaInterrupts;
}

class TDeviceList {
public:
    explicit TDeviceList(std::vector<TDevicePresent>& Devices)
        : FDevices(Devices)
    {
    }

    bool HasSystemName(const std::string& Name) const { return FSystemNames.contains(Name); }

    // The same device found twice (the firmware's serial port that the serial driver also
    // lists) starts at the same port; the first name found for it stays.
    void Add(TDevicePresent Device)
    {
        if (Device.Ports.empty() && Device.Irqs.empty())
            return;
        if (!Device.Ports.empty() && !FFirstPorts.insert(Device.Ports.front().First).second)
            return;
        // Devices of the ISA bus decode ten address bits; anything above 3FF decodes all sixteen.
        Device.FullDecode = std::any_of(Device.Ports.begin(), Device.Ports.end(),
                                        [](const TSpan& Span) { return Span.Last > IsaPortLimit; });
        FSystemNames.insert(Device.SystemName);
        FDevices.push_back(std::move(Device));
    }

private:
    std::vector<TDevicePresent>& FDevices;
    std::set<std::uint32_t> FFirstPorts;
    std::set<std::string> FSystemNames;
};

// A serial or parallel port. An interrupt above 15 is a PCI card's, no ISA interrupt, unless
// the port sits at its usual ISA place: where the interrupt controller has no legacy lines the
// kernel numbers every interrupt from 16 up, and the port is still wired to its usual one.
TDevicePresent PortDevice(std::string_view SystemName, std::vector<TSpan> Ports, std::optional<long long> Irq)
{
    TDevicePresent Device;
    const std::uint64_t First = Ports.empty() ? NoPort : Ports.front().First;
    Device.Name = OwnerWords(SystemName, First);
    Device.SystemName = std::string(SystemName);
    Device.Ports = std::move(Ports);
    if (Irq && *Irq >= IsaInterrupts) {
        const std::optional<long long> Usual = First == NoPort ? std::nullopt : UsualIrq(std::uint32_t(First));
        Device.PciFunction = !Usual;
        Irq = Usual;
    }
    if (Irq && IsaIrq(*Irq))
        Device.Irqs.push_back(int(*Irq));
    return Device;
}

// Every range of the port map that Owner claims, nested ones included.
void RangesOf(const std::vector<TPortRange>& Ranges, std::string_view Owner, std::vector<TSpan>& Spans)
{
    for (const TPortRange& Range : Ranges) {
        if (Range.Owner == Owner && Range.Last <= 0xFFFFFFFFu)
            Spans.push_back({std::uint32_t(Range.First), std::uint32_t(Range.Last)});
        RangesOf(Range.Children, Owner, Spans);
    }
}

// A serial port the serial driver found. Linux keeps ttyS0 to ttyS3 as places for ports that
// may be set up later, with the standard addresses but of the type "unknown" (0).
void ReadSerialPorts(const TTreeReader& Reader, const std::filesystem::path& Root, const TPortMap& Map,
                     TDeviceList& List)
{
    const std::filesystem::path Class = Root / "sys/class/tty";
    std::vector<TSpan> Spans;
    if (Map.State == msRead)
        RangesOf(Map.Ranges, "serial", Spans);
    std::set<std::uint32_t> Claimed;
    for (const TSpan& Span : Spans)
        Claimed.insert(Span.First);
    for (const std::string& Name : Reader.Entries(Class, "ttyS").value_or(std::vector<std::string>())) {
        const std::filesystem::path Folder = Class / Name;
        const std::optional<std::uint32_t> Port = Reader.Number<std::uint32_t>(Folder / "port");
        if (!Port || *Port == 0 || *Port > 0xFFFFFFFFu - SerialPortCount)
            continue;
        const std::optional<unsigned> Type = Reader.Number<unsigned>(Folder / "type");
        const std::optional<std::string> Uart = Reader.Text(Folder / "uart");
        bool Real = false;
        if (Type || Uart)
            Real = (!Type || *Type != 0) && (!Uart || Trim(*Uart) != "unknown");
        else  // nothing says: the driver claims ports only for a port it found
            Real = Claimed.contains(*Port);
        if (!Real)
            continue;
        // A port set up without an interrupt (0) is still wired to its usual one.
        std::optional<long long> Irq = Reader.Number<long long>(Folder / "irq");
        if (!Irq || *Irq == 0)
            Irq = UsualIrq(*Port);
        List.Add(PortDevice(Name, {{*Port, *Port + SerialPortCount - 1}}, Irq));
    }
}

// The parallel ports that the parallel port driver set up. Without a driver line in the
// interrupt map, the port still drives its usual interrupt once a program enables it.
void ReadParallelPorts(const TTreeReader& Reader, const std::filesystem::path& Root, const TPortMap& Map,
                       TDeviceList& List)
{
    const std::filesystem::path Folder = Root / "proc/sys/dev/parport";
    for (const std::string& Name : Reader.Entries(Folder, "parport").value_or(std::vector<std::string>())) {
        // "888\t1912": the base and the extended control registers, in decimal.
        const std::string Text = Reader.Text(Folder / Name / "base-addr").value_or("");
        const std::string_view Bases = Trim(Text);
        std::uint32_t Base = 0;
        if (!ParseSysNumber(Bases.substr(0, Bases.find_first_of(" \t")), Base) || Base == 0 ||
            Base > 0xFFFFFFFFu - ParallelPortCount)
            continue;
        std::vector<TSpan> Spans;
        if (Map.State == msRead)
            RangesOf(Map.Ranges, Name, Spans);
        if (Spans.empty() || Spans.front().First != Base)
            Spans = {{Base, Base + ParallelPortCount - 1}};
        // -1: the driver uses no interrupt now.
        const std::optional<long long> Irq = Reader.Number<long long>(Folder / Name / "irq");
        List.Add(PortDevice(Name, std::move(Spans), Irq && *Irq > 0 ? Irq : UsualIrq(Base)));
    }
}

bool IsParallelPortName(std::string_view Name)
{
    return OwnerWords(Name) == "parallel port";
}

// Ports the serial and parallel drivers claim in the port map ("serial", "parport0") stand for
// devices that the folders above did not show, such as where /sys is not there. The serial
// driver claims each port as "serial"; a parallel port may claim several ranges by its name.
void ReadClaimedPorts(const TPortMap& Map, const std::vector<TPortRange>& Ranges, TDeviceList& List)
{
    for (const TPortRange& Range : Ranges) {
        if (Range.First != 0 && Range.Last <= 0xFFFFFFFFu) {
            const auto First = std::uint32_t(Range.First);
            if (Range.Owner == "serial") {
                List.Add(PortDevice(Range.Owner, {{First, std::uint32_t(Range.Last)}}, UsualIrq(First)));
            } else if (IsParallelPortName(Range.Owner) && !List.HasSystemName(Range.Owner)) {
                std::vector<TSpan> Spans;
                RangesOf(Map.Ranges, Range.Owner, Spans);
                List.Add(PortDevice(Range.Owner, std::move(Spans), UsualIrq(First)));
            }
        }
        ReadClaimedPorts(Map, Range.Children, List);
    }
}

// The firmware's devices, named by the first id of theirs this program knows. A bus's windows
// are ranges it passes on, not ports it uses.
void ReadFirmwareDevices(const TTreeReader& Reader, const std::filesystem::path& Root, TResourceFacts& Facts,
                         TDeviceList& List)
{
    const std::filesystem::path Folder = Root / "sys/bus/pnp/devices";
    const std::optional<std::vector<std::string>> Names = Reader.Entries(Folder, "");
    Facts.DevicesListed = Names && !Names->empty();
    for (const std::string& Name : Names.value_or(std::vector<std::string>())) {
        const std::optional<std::string> Resources = Reader.Text(Folder / Name / "resources");
        if (!Resources)
            continue;
        TPnpResources Parsed = ParsePnpResources(*Resources);
        if (!Parsed.Active)
            continue;
        std::string Id;
        std::string Words;
        ForEachLine(Reader.Text(Folder / Name / "id").value_or(""), [&](std::string_view Line) {
            Line = Trim(Line);
            if (Words.empty() && !Line.empty()) {
                Words = OwnerWords(Line, Parsed.Ports.empty() ? NoPort : Parsed.Ports.front().First);
                Id = Line;
            }
        });
        if (Words == "PCI bus" || Words == "PCI Express bus")
            Parsed.Ports.clear();
        TDevicePresent Device;
        Device.Name = !Words.empty() ? Words : Id.empty() ? "device" : "device " + Id;
        Device.SystemName = "pnp " + Name;
        Device.Ports = std::move(Parsed.Ports);
        Device.Irqs = std::move(Parsed.Irqs);
        List.Add(std::move(Device));
    }
}

// "0x8086" as sysfs writes a PCI id: four hexadecimal digits, without the prefix.
std::string PciId(const std::optional<std::string>& Text)
{
    unsigned Id = 0;
    if (!Text || !ParseSysNumber(*Text, Id) || Id > 0xFFFF)
        return "?";
    char Digits[8];
    std::snprintf(Digits, sizeof Digits, "%04x", Id);
    return Digits;
}

// The PCI functions, whose interrupts the firmware routed: one on an ISA interrupt uses it as
// surely as a driver would. Named by their class, and by their address and vendor:device ids
// in brackets ("USB controller (pci 0000:00:1d.0 8086:24c2)"). Any of them makes this a PCI-era
// computer, whatever their interrupts.
void ReadPciDevices(const TTreeReader& Reader, const std::filesystem::path& Root, TResourceFacts& Facts,
                    TDeviceList& List)
{
    const std::filesystem::path Folder = Root / "sys/bus/pci/devices";
    const std::optional<std::vector<std::string>> Names = Reader.Entries(Folder, "");
    Facts.PciListed = Names && !Names->empty();
    for (const std::string& Name : Names.value_or(std::vector<std::string>())) {
        const std::optional<long long> Irq = Reader.Number<long long>(Folder / Name / "irq");
        if (!Irq || *Irq == 0 || !IsaIrq(*Irq))
            continue;
        const std::optional<std::uint32_t> Class = Reader.Number<std::uint32_t>(Folder / Name / "class");
        TDevicePresent Device;
        Device.Name = PciClassWords(Class.value_or(~0u));
        Device.SystemName = "pci " + Name + " " + PciId(Reader.Text(Folder / Name / "vendor")) + ":" +
                            PciId(Reader.Text(Folder / Name / "device"));
        Device.Irqs.push_back(int(*Irq));
        Device.PciFunction = true;
        List.Add(std::move(Device));
    }
}

// "io 0x3f8-0x3ff", "io 0-0xf" (the kernel writes a zero without its prefix), "io 0x60-0x60".
bool ParseSpan(std::string_view Text, TSpan& Span)
{
    const auto Dash = Text.find('-');
    std::uint64_t First = 0, Last = 0;
    if (Dash == std::string_view::npos)
        return false;
    if (!ParseSysNumber(Text.substr(0, Dash), First) || !ParseSysNumber(Text.substr(Dash + 1), Last) ||
        Last < First || Last > 0xFFFFFFFFu)
        return false;
    Span = {std::uint32_t(First), std::uint32_t(Last)};
    return true;
}

}  // namespace

TPnpResources ParsePnpResources(std::string_view Text)
{
    TPnpResources Result;
    ForEachLine(Text, [&](std::string_view Line) {
        Line = Trim(Line);
        if (Line.starts_with("state")) {
            const auto Equals = Line.find('=');
            if (Equals != std::string_view::npos && Trim(Line.substr(Equals + 1)) == "disabled")
                Result.Active = false;
            return;
        }
        const auto Blank = Line.find(' ');
        if (Blank == std::string_view::npos)
            return;
        const std::string_view Kind = Line.substr(0, Blank);
        std::string_view Rest = Trim(Line.substr(Blank + 1));
        const auto Flag = Rest.find(' ');
        const std::string_view Flags = Flag == std::string_view::npos ? "" : Trim(Rest.substr(Flag + 1));
        Rest = Rest.substr(0, Flag);
        if (Kind == "io" && Flags.find("window") == std::string_view::npos) {
            TSpan Span;
            if (ParseSpan(Rest, Span))
                Result.Ports.push_back(Span);
        } else if (Kind == "irq" && Flags.empty()) {
            int Irq = 0;
            if (ParseSysNumber(Rest, Irq) && IsaIrq(Irq))
                Result.Irqs.push_back(Irq);
        }
    });
    return Result;
}

void ReadDevicesPresent(const std::string& Root, TResourceFacts& Facts, TSkipped* Skipped)
{
    const std::filesystem::path Base = Root.empty() ? std::filesystem::path("/") : std::filesystem::path(Root);
    Facts.Devices.clear();
    Facts.DevicesListed = false;
    Facts.PciListed = false;
    const TTreeReader Reader(Skipped);
    TDeviceList List(Facts.Devices);
    ReadSerialPorts(Reader, Base, Facts.Maps.Ports, List);
    ReadParallelPorts(Reader, Base, Facts.Maps.Ports, List);
    ReadFirmwareDevices(Reader, Base, Facts, List);
    ReadPciDevices(Reader, Base, Facts, List);
    if (Facts.Maps.Ports.State == msRead)
        ReadClaimedPorts(Facts.Maps.Ports, Facts.Maps.Ports.Ranges, List);
}
