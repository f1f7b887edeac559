// KernelFiles.h: reading the small text files Linux writes in /proc and /sys: a whole file, its
// lines, and the numbers and words in them. Standard library only.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

// The whole file; false when it cannot be opened or read (a folder in its place, say). These
// files report no size, so they are read to their end rather than by their length.
bool ReadSystemFile(const std::string& Path, std::string& Text);

// Text without the blanks, tabs and line ends around it.
std::string_view Trim(std::string_view Text);

// The whole of Text as a number in Base, or false: no sign, no blank, nothing after it, and no
// value beyond what Number holds.
template <class Number>
bool ParseNumber(std::string_view Text, Number& Value, int Base)
{
    if (Text.empty())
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
