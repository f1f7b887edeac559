// ClearOfCircles.cpp: a window inside the main window placed in a corner clear of the circles.
#include "setupctrls/supporter/ClearOfCircles.h"

#include <algorithm>
#include <vector>

#include "platform/widgets/Forms.h"
#include "setupctrls/controls/BoardHighlight.h"

namespace {

// The circles among the controls within Parent, in the client coordinates of their form.
void CollectCircles(const TWinControl* Parent, std::vector<TRect>& Circles)
{
    for (int Index = 0; Index < Parent->ControlCount(); ++Index) {
        const TControl* Control = Parent->Controls(Index);
        // Tested before the container case, so a circle is recorded whole and not searched for
        // children, while other windowed controls are walked to any depth. Visibility is not
        // looked at: a hidden circle counts too.
        if (dynamic_cast<const TBoardHighlight*>(Control) != nullptr) {
            const TPoint Corner = OriginInForm(Control);
            Circles.push_back(Bounds(Corner.X, Corner.Y, Control->Width(), Control->Height()));
        } else if (const auto* Inner = dynamic_cast<const TWinControl*>(Control)) {
            CollectCircles(Inner, Circles);
        }
    }
}

// Sums the overlaps circle by circle, as rectangles, so a spot under two of them counts twice; 0
// means the place is clear.
int CoveredArea(const TRect& Place, const std::vector<TRect>& Circles)
{
    int Area = 0;
    for (const TRect& Circle : Circles) {
        const int Wide = std::min(Place.Right, Circle.Right) - std::max(Place.Left, Circle.Left);
        const int High = std::min(Place.Bottom, Circle.Bottom) - std::max(Place.Top, Circle.Top);
        // Both must be positive: for a circle apart in both directions, Wide -10 and High -5 would
        // otherwise add 50.
        if (Wide > 0 && High > 0)
            Area += Wide * High;
    }
    return Area;
}

}  // namespace

void PlaceClearOfCircles(TCustomForm* Form)
{
    TCustomForm* Host = Form->HostForm();
    if (Host == nullptr)
        return;
    std::vector<TRect> Circles;
    CollectCircles(Host, Circles);
    const int Width = Form->Width(), Height = Form->Height();
    // A form larger than the client area gets 0, not a negative offset: 600 less 700 gives 0,
    // which keeps its left edge in view.
    const int Right = std::max(0, Host->ClientWidth() - Width), Bottom = std::max(0, Host->ClientHeight() - Height);
    const TPoint Corners[] = {{Right, 0}, {Right, Bottom}, {0, 0}, {0, Bottom}};
    // The first corner covering least: none, where one is clear.
    const TPoint* Best = &Corners[0];
    int BestArea = CoveredArea(Bounds(Best->X, Best->Y, Width, Height), Circles);
    // The strict comparison leaves a tie with the earlier corner, so the order of Corners is the
    // order of preference.
    for (const TPoint& Corner : Corners)
        if (const int Area = CoveredArea(Bounds(Corner.X, Corner.Y, Width, Height), Circles); Area < BestArea) {
            Best = &Corner;
            BestArea = Area;
        }
    Form->SetBounds(Best->X, Best->Y, Width, Height);
}
