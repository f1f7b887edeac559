// MakerCards.cpp: the installed cards' windows.
#include "setupctrls/check/MakerCards.h"

#include <string>

namespace {

// Turns the installed cards' bases into closed port ranges for the resource check, leaving out
// cards whose window would not fit the port space.
constexpr std::uint32_t LastPort = 0xFFFF;

}  // namespace

std::vector<TOtherBoard> MakerCardBoards(const TInstalledCards& Cards)
{
    std::vector<TOtherBoard> Boards;
    for (std::size_t Card = 0; Card < Cards.Bases.size(); ++Card) {
        const std::optional<std::uint32_t>& Base = Cards.Bases[Card];
        // With windows of 20 hex ports the highest base kept is FFE0, ending at FFFF; subtracting
        // from the limit avoids a sum that could wrap.
        if (!Base || *Base == 0 || *Base > LastPort - (MakerCardPorts - 1))
            continue;
        Boards.push_back({"card " + std::to_string(Card) + " of the maker's driver", *Base, *Base + MakerCardPorts - 1, 0});
    }
    return Boards;
}
