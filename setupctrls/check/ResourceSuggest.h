// ResourceSuggest.h: the nearest setting that nothing known uses, for a technician who asks the
// program to choose: the kernel's maps, the devices present, the other boards and the places a
// standard PC keeps for its own devices all rule a setting out. Standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "setupctrls/check/AddressDecode.h"
#include "setupctrls/check/ResourceFacts.h"

// Short fits a popup's status bar; Full says what was chosen and why, and what was passed over.
struct TSuggestion {
    // The address or interrupt suggested; empty when none is free, and Full then says why.
    std::optional<std::uint32_t> Value;
    std::string Short;
    std::string Full;
};

// The nearest base address at or above From that the jumpers of a board of this decode give
// (in its steps, from the lowest address above the system board's to its highest, searched once
// more from the lowest when nothing above is free) whose ports and their aliases nothing known
// uses.
TSuggestion SuggestAddress(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t From);
// The nearest of Choices (the interrupts the board can generate) at or above Current, then from
// the lowest, that nothing known uses; Current 0 (none) searches from the lowest.
TSuggestion SuggestInterrupt(const TResourceFacts& Facts, std::span<const int> Choices, int Current);
