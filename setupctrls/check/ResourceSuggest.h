// ResourceSuggest.h: the setting an experienced technician would choose when asked to: one that
// nothing on this computer uses (its maps, its devices, the other boards), that gives up the
// least of what a standard PC keeps for its own and its usual devices, nearest to where the
// search starts. Standard library only.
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

// A base address the jumpers of a board of this decode give (in its steps, from the lowest
// address above the system board's to its highest) whose ports and their aliases nothing here
// uses, and none of the system's own places on a standard PC. Best is a place a standard PC
// leaves free outside any card window still whole (32 ports at a multiple of 20, which a
// smaller board would break up); then a free place inside such a window; then one of the
// usual places of a card or option that is absent here. Among equals, the first at or above
// From, else the first from the lowest.
TSuggestion SuggestAddress(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t From);
// One of Choices (the interrupts the board can generate) that nothing here uses. Best is one a
// standard PC gives no device; then one it usually gives a card or option absent here; then,
// on a computer that lists its devices and shows its interrupts, one of the system's own
// devices that is absent here. Among equals, the first at or above Current, then from the
// lowest; Current 0 (none) searches from the lowest.
TSuggestion SuggestInterrupt(const TResourceFacts& Facts, std::span<const int> Choices, int Current);
