// KnownBoards.cpp: the maker's cards and the stack plan's boards, gathered for one check.
#include "setupctrls/supporter/KnownBoards.h"

#include "setupctrls/check/MakerCards.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/plan/StackPlan.h"

std::vector<TOtherBoard> KnownBoards(TSetupSupporter& Supporter, const std::string& OwnLabel,
                                     std::optional<std::int32_t> OwnCard)
{
    std::vector<TOtherBoard> Boards;
    if (const TInstalledCards* Cards = Supporter.CardsForCheck()) {
        // A copy, so that leaving out this board's card does not alter the supporter's own answer.
        TInstalledCards Others = *Cards;
        // An index outside the list leaves out nothing. The entry is emptied rather than erased,
        // so the cards after it keep their positions.
        if (OwnCard && *OwnCard >= 0 && std::size_t(*OwnCard) < Others.Bases.size())
            Others.Bases[std::size_t(*OwnCard)].reset();
        Boards = MakerCardBoards(Others);
    }
    for (TOtherBoard& Board : OtherBoardsOfPlan(PeekStackPlan(StackPlanPath()), OwnLabel))
        Boards.push_back(std::move(Board));
    return Boards;
}
