// ResourceMaps.cpp: the two parsers and the reader of the real files.
#include "setupctrls/ResourceMaps.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr int IsaInterrupts = 16;

std::string_view Trim(std::string_view Text)
{
    const auto First = Text.find_first_not_of(" \t\r");
    if (First == std::string_view::npos)
        return {};
    const auto Last = Text.find_last_not_of(" \t\r");
    return Text.substr(First, Last - First + 1);
}

template <class Number>
bool ParseNumber(std::string_view Text, Number& Value, int Base)
{
    if (Text.empty())
        return false;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    return Error == std::errc() && End == Text.data() + Text.size();
}

template <class Visit>
void ForEachLine(std::string_view Text, Visit&& Line)
{
    while (!Text.empty()) {
        const auto End = Text.find('\n');
        Line(Text.substr(0, End));
        if (End == std::string_view::npos)
            break;
        Text.remove_prefix(End + 1);
    }
}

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

namespace {

// The whole file, or nothing when it cannot be opened. The files of /proc report no size, so
// they are read to their end rather than by their length. Plain C input, because the first use
// of the C++ streams sets up their locale machinery, which cost milliseconds before a popup's
// first frame.
bool ReadText(const std::string& Path, std::string& Text)
{
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr)
        return false;
    Text.clear();
    char Block[4096];
    for (std::size_t Count; (Count = std::fread(Block, 1, sizeof Block, File)) > 0;)
        Text.append(Block, Count);
    std::fclose(File);
    return true;
}

}  // namespace

TResourceMaps ReadResourceMaps(const std::string& PortsPath, const std::string& InterruptsPath)
{
    TResourceMaps Maps;
    std::string Text;
    if (ReadText(PortsPath, Text))
        Maps.Ports = ParsePortMap(Text);
    if (ReadText(InterruptsPath, Text))
        Maps.Interrupts = ParseInterruptMap(Text);
    return Maps;
}
