// TabStops.cpp: the first field of a container, searched through the containers inside it.
#include "setupctrls/controls/TabStops.h"

#include <limits>

// Walks the children once, recursing into a focusable one that is no tab stop itself, and keeps
// the best-ranked candidate.
TWinControl* FirstTabStop(const TWinControl* Container)
{
    TWinControl* First = nullptr;
    int FirstRank = 0;
    for (int Index = 0; Index < Container->ControlCount(); ++Index) {
        auto* Child = dynamic_cast<TWinControl*>(Container->Controls(Index));
        if (Child == nullptr || !Child->CanFocus())
            continue;
        TWinControl* Candidate = Child->TabStop() ? Child : FirstTabStop(Child);
        // A field found deeper competes by its container's order, not its own; a negative order
        // ranks last.
        const int Rank = Child->TabOrder() < 0 ? std::numeric_limits<int>::max() : Child->TabOrder();
        // Strictly less, so equal ranks keep the earlier child.
        if (Candidate != nullptr && (First == nullptr || Rank < FirstRank)) {
            First = Candidate;
            FirstRank = Rank;
        }
    }
    return First;
}
