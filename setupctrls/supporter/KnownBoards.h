// KnownBoards.h: the boards no kernel driver knows of that the resource check counts besides
// the machine's own users: the maker's cards the driver library reports and the other boards of
// the stack plan, never the board being set up itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setupctrls/check/ResourceFacts.h"

class TSetupSupporter;

// The maker's cards as the supporter has them for the check (CardsForCheck: asked at the first
// call), OwnCard left out when the board is one of them, and the plan's boards besides OwnLabel.
// The plan is only looked at: a damaged one is moved aside when a board is recorded, not here.
std::vector<TOtherBoard> KnownBoards(TSetupSupporter& Supporter, const std::string& OwnLabel,
                                     std::optional<std::int32_t> OwnCard = std::nullopt);
