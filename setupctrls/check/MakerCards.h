// MakerCards.h: the maker's installed cards as the resource check counts them. No kernel driver
// claims their ports, so only the driver library's answer shows where they sit.
#pragma once

#include <cstdint>
#include <vector>

#include "driver/CardQuery.h"
#include "setupctrls/check/ResourceFacts.h"

// Every card of the maker's driver decodes a window of this many ports from its base.
constexpr std::uint32_t MakerCardPorts = 0x20;

// A board for each card whose base is a place in the I/O space, named "card N of the maker's
// driver". A card without a base, or with one no card can have (0, or a window reaching past
// FFFF), tells nothing about where it sits and is left out.
std::vector<TOtherBoard> MakerCardBoards(const TInstalledCards& Cards);
