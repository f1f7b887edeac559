// TakenAddress.h: the addresses the board takes, written out for the tests apart from the
// program's own reading: a multiple of 4 from 100 to 3FC, in hexadecimal digits alone.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

inline std::optional<std::uint32_t> TakenAddress(const std::string& Text)
{
    std::uint32_t Value = 0;
    const auto [End, Fault] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, 16);
    if (Text.empty() || Fault != std::errc() || End != Text.data() + Text.size() || Value < 0x100 || Value > 0x3FC ||
        Value % 4 != 0)
        return std::nullopt;
    return Value;
}
