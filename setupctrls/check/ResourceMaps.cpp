// ResourceMaps.cpp: the two parsers and the reader of the real files.
#include "setupctrls/check/ResourceMaps.h"

#include <algorithm>

#include "setupctrls/check/KernelFiles.h"

namespace {

constexpr int IsaInterrupts = 16;
// Two controllers of four channels each.
constexpr int DmaChannels = 8;

// "  0060-0060 : keyboard": the indentation, the range and the owner; false for other lines.
bool ParseRangeLine(std::string_view Line, std::size_t& Indent, TPortRange& Range)
{
    Indent = Line.find_first_not_of(' ');
    if (Indent == std::string_view::npos)
        return false;
    const std::string_view Rest = Line.substr(Indent);
    const auto Dash = Rest.find('-');
    const auto Colon = Rest.find(" : ");
    if (Dash == std::string_view::npos || Colon == std::string_view::npos || Dash > Colon)
        return false;
    if (!ParseNumber(Rest.substr(0, Dash), Range.First, 16) ||
        !ParseNumber(Trim(Rest.substr(Dash + 1, Colon - Dash - 1)), Range.Last, 16) || Range.Last < Range.First)
        return false;
    Range.Owner = std::string(Trim(Rest.substr(Colon + 3)));
    return true;
}

bool AllZero(const std::vector<TPortRange>& Ranges)
{
    return std::all_of(Ranges.begin(), Ranges.end(), [](const TPortRange& Range) {
        return Range.First == 0 && Range.Last == 0 && AllZero(Range.Children);
    });
}

// Splits off the next word of Text, leaving the rest.
std::string_view NextWord(std::string_view& Text)
{
    Text = Trim(Text);
    const auto End = std::min(Text.find_first_of(" \t"), Text.size());
    const std::string_view Word = Text.substr(0, End);
    Text.remove_prefix(End);
    return Word;
}

bool AllDigits(std::string_view Word)
{
    return !Word.empty() && std::all_of(Word.begin(), Word.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// "5-edge", "9-fasteoi": a pin and its trigger, printed after the controller by recent kernels;
// the pin, or -1 for another word.
int PinOf(std::string_view Word)
{
    const auto Dash = Word.find('-');
    int Pin = -1;
    if (Dash == std::string_view::npos || Dash + 1 >= Word.size() || !ParseNumber(Word.substr(0, Dash), Pin, 10))
        return -1;
    return Pin;
}

// One line of /proc/interrupts taken apart: "4:  0  512  IO-APIC  4-edge  ttyS0".
struct TInterruptLine {
    int Irq{0};
    std::string_view Chip;
    int Pin{-1};
    std::string_view Owners;
};

bool ParseInterruptLine(std::string_view Line, TInterruptLine& Parsed)
{
    Line = Trim(Line);
    const auto Colon = Line.find(':');
    if (Colon == std::string_view::npos || !ParseNumber(Line.substr(0, Colon), Parsed.Irq, 10))
        return false;
    std::string_view Rest = Line.substr(Colon + 1);
    Parsed.Chip = NextWord(Rest);
    while (AllDigits(Parsed.Chip))
        Parsed.Chip = NextWord(Rest);
    std::string_view AfterPin = Rest;
    Parsed.Pin = PinOf(NextWord(AfterPin));
    if (Parsed.Pin >= 0)
        Rest = AfterPin;
    Parsed.Owners = Trim(Rest);
    return true;
}

bool IsIsaController(std::string_view Chip)
{
    return Chip.starts_with("XT-PIC") || Chip.find("IO-APIC") != std::string_view::npos;
}

// Which ISA interrupt a line stands for, or -1. Linux keeps its interrupt numbers 0 to 15 for
// the ISA interrupts, whichever controller drives them: a legacy one ("XT-PIC") or an I/O APIC,
// whose pin a recent kernel prints beside it and which need not be the same number ("0: IO-APIC
// 2-edge timer" is ISA interrupt 0, wired to pin 2); pins of a second I/O APIC and
// message-signalled interrupts carry numbers of 16 and above. Where the interrupt controller has
// no legacy lines, the kernel numbers every interrupt from 16 up ("26: IO-APIC 4-edge ttyS0"),
// and the I/O APIC's pin is the ISA interrupt.
int IsaInterruptOf(const TInterruptLine& Line, bool IsaNumbers)
{
    if (!IsIsaController(Line.Chip))
        return -1;
    if (IsaNumbers)
        return Line.Irq < IsaInterrupts ? Line.Irq : -1;
    const bool Apic = Line.Chip.find("IO-APIC") != std::string_view::npos;
    return Apic && Line.Pin >= 0 && Line.Pin < IsaInterrupts ? Line.Pin : -1;
}

}  // namespace

TPortMap ParsePortMap(std::string_view Text)
{
    TPortMap Map;
    // The innermost open range at each indentation so far, outermost first.
    std::vector<std::pair<std::size_t, TPortRange*>> Open;
    std::size_t Count = 0;
    ForEachLine(Text, [&](std::string_view Line) {
        std::size_t Indent = 0;
        TPortRange Range;
        if (!ParseRangeLine(Line, Indent, Range))
            return;
        if (++Count > MaxListEntries) {
            ++Map.Left;
            return;
        }
        while (!Open.empty() && Open.back().first >= Indent)
            Open.pop_back();
        std::vector<TPortRange>& Siblings = Open.empty() ? Map.Ranges : Open.back().second->Children;
        Siblings.push_back(std::move(Range));
        Open.emplace_back(Indent, &Siblings.back());
    });
    if (!Map.Ranges.empty())
        Map.State = AllZero(Map.Ranges) ? msHidden : msRead;
    return Map;
}

TInterruptMap ParseInterruptMap(std::string_view Text)
{
    TInterruptMap Map;
    std::vector<TInterruptLine> Lines;
    bool IsaNumbers = false;
    ForEachLine(Text, [&](std::string_view Line) {
        TInterruptLine Parsed;
        if (!ParseInterruptLine(Line, Parsed))
            return;
        Map.State = msRead;
        IsaNumbers = IsaNumbers || (IsIsaController(Parsed.Chip) && Parsed.Irq < IsaInterrupts);
        if (Lines.size() < MaxListEntries)
            Lines.push_back(Parsed);
        else
            ++Map.Left;
    });
    for (const TInterruptLine& Line : Lines) {
        const int Isa = IsaInterruptOf(Line, IsaNumbers);
        if (Isa >= 0 && !Line.Owners.empty())
            Map.Uses.push_back({Isa, std::string(Line.Owners)});
    }
    return Map;
}

TDmaMap ParseDmaMap(std::string_view Text)
{
    TDmaMap Map;
    ForEachLine(Text, [&](std::string_view Line) {
        Line = Trim(Line);
        const auto Colon = Line.find(':');
        int Channel = 0;
        if (Colon == std::string_view::npos || !ParseNumber(Line.substr(0, Colon), Channel, 10))
            return;
        Map.State = msRead;
        const std::string_view Owner = Trim(Line.substr(Colon + 1));
        if (Channel < DmaChannels && !Owner.empty() && Map.Uses.size() < MaxListEntries)
            Map.Uses.push_back({Channel, std::string(Owner)});
    });
    return Map;
}

TResourceMaps ReadResourceMaps(const std::string& PortsPath, const std::string& InterruptsPath,
                               const std::string& DmaPath, TSkipped* Skipped)
{
    TResourceMaps Maps;
    std::string Text;
    if (ReadSystemFile(PortsPath, Text, Skipped))
        Maps.Ports = ParsePortMap(Text);
    if (ReadSystemFile(InterruptsPath, Text, Skipped))
        Maps.Interrupts = ParseInterruptMap(Text);
    if (ReadSystemFile(DmaPath, Text, Skipped))
        Maps.Dma = ParseDmaMap(Text);
    if (Skipped != nullptr && Maps.Ports.Left > 0)
        Skipped->Add(PortsPath + " (past its first " + std::to_string(MaxListEntries) + " ranges)");
    if (Skipped != nullptr && Maps.Interrupts.Left > 0)
        Skipped->Add(InterruptsPath + " (past its first " + std::to_string(MaxListEntries) + " lines)");
    return Maps;
}
