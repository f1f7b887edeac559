// ResourceMaps.cpp: the two parsers and the reader of the real files.
#include "setupctrls/check/ResourceMaps.h"

#include <algorithm>

#include "setupctrls/check/KernelFiles.h"

namespace {

constexpr int IsaInterrupts = 16;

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

// Which ISA interrupt a line of /proc/interrupts stands for, or -1. Linux keeps its interrupt
// numbers 0 to 15 for the ISA interrupts, whichever controller drives them: a legacy one
// ("XT-PIC") or an I/O APIC, whose pin a recent kernel prints beside it and which need not be
// the same number ("0: IO-APIC 2-edge timer" is ISA interrupt 0, wired to pin 2). Pins of a
// second I/O APIC and message-signalled interrupts carry numbers of 16 and above.
int IsaInterruptOf(int Irq, std::string_view Chip)
{
    const bool IsaController = Chip.starts_with("XT-PIC") || Chip.find("IO-APIC") != std::string_view::npos;
    return IsaController && Irq < IsaInterrupts ? Irq : -1;
}

// "5-edge", "9-fasteoi": a pin and its trigger, printed after the controller by recent kernels.
bool IsPinWord(std::string_view Word)
{
    const auto Dash = Word.find('-');
    return Dash != std::string_view::npos && Dash + 1 < Word.size() && AllDigits(Word.substr(0, Dash));
}

}  // namespace

TPortMap ParsePortMap(std::string_view Text)
{
    TPortMap Map;
    // The innermost open range at each indentation so far, outermost first.
    std::vector<std::pair<std::size_t, TPortRange*>> Open;
    ForEachLine(Text, [&](std::string_view Line) {
        std::size_t Indent = 0;
        TPortRange Range;
        if (!ParseRangeLine(Line, Indent, Range))
            return;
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
    ForEachLine(Text, [&](std::string_view Line) {
        Line = Trim(Line);
        const auto Colon = Line.find(':');
        int Irq = 0;
        if (Colon == std::string_view::npos || !ParseNumber(Line.substr(0, Colon), Irq, 10))
            return;
        Map.State = msRead;
        std::string_view Rest = Line.substr(Colon + 1);
        std::string_view Chip = NextWord(Rest);
        while (AllDigits(Chip))
            Chip = NextWord(Rest);
        std::string_view AfterPin = Rest;
        if (IsPinWord(NextWord(AfterPin)))
            Rest = AfterPin;
        const int Isa = IsaInterruptOf(Irq, Chip);
        const std::string_view Owners = Trim(Rest);
        if (Isa >= 0 && !Owners.empty())
            Map.Uses.push_back({Isa, std::string(Owners)});
    });
    return Map;
}

TResourceMaps ReadResourceMaps(const std::string& PortsPath, const std::string& InterruptsPath)
{
    TResourceMaps Maps;
    std::string Text;
    if (ReadSystemFile(PortsPath, Text))
        Maps.Ports = ParsePortMap(Text);
    if (ReadSystemFile(InterruptsPath, Text))
        Maps.Interrupts = ParseInterruptMap(Text);
    return Maps;
}
