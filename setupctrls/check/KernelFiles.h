// KernelFiles.h: reading the small text files Linux writes in /proc and /sys: a whole file, its
// lines, and the numbers and words in them, each file and each list bounded so that a hostile or
// broken tree cannot stall a popup. Standard library only.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// No file the kernel writes for the check comes near this; past it a file is cut at its last
// whole line.
constexpr std::size_t MaxFileBytes = std::size_t(1) << 20;
// No computer has this many ranges, interrupt lines or devices of one kind; more are left out.
constexpr std::size_t MaxListEntries = 1024;

// What the reading left out, a short phrase each ("/proc/ioports (no regular file)"), for the
// record of what was checked. Only the first few are kept, and one more phrase stands for the rest.
class TSkipped {
public:
    void Add(std::string What);
    const std::vector<std::string>& Notes() const { return FNotes; }

private:
    std::vector<std::string> FNotes;
};

// The whole file, or its first MaxFileBytes cut at a line end; false when it cannot be opened
// or read, or is no regular file (a folder, or a FIFO, which would block the reader). These files
// report no size, so they are read to their end rather than by their length. Skipped, where
// given, hears of a file refused or cut.
bool ReadSystemFile(const std::string& Path, std::string& Text, TSkipped* Skipped = nullptr);

// Text without the blanks, tabs and line ends around it.
std::string_view Trim(std::string_view Text);

// The whole of Text as a number in Base, or false: no sign, no blank, nothing after it, and no
// value beyond what Number holds.
template <class Number>
bool ParseNumber(std::string_view Text, Number& Value, int Base)
{
    // from_chars takes a minus sign for a signed Number.
    if (Text.empty() || Text.front() == '-')
        return false;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    return Error == std::errc() && End == Text.data() + Text.size();
}

// Calls Line with each line of Text, without its line end.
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
