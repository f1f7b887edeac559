// PopupTravel.cpp: the triangle toward a popup.
#include "setupctrls/controls/PopupTravel.h"

namespace {

// Twice the signed area of the triangle A, B, P: positive when P lies to the left of A to B.
long long Cross(TPoint A, TPoint B, TPoint P)
{
    return (long long)(B.X - A.X) * (P.Y - A.Y) - (long long)(B.Y - A.Y) * (P.X - A.X);
}

}  // namespace

TPopupTravel::TPopupTravel(TPoint Start, const TRect& Target) : FStart(Start)
{
    const int Left = Target.Left, Top = Target.Top, Right = Target.Right - 1, Bottom = Target.Bottom - 1;
    const bool Before = Start.X < Left, After = Start.X > Right;
    const bool Above = Start.Y < Top, Below = Start.Y > Bottom;
    // Straight beside a side, the triangle ends on that side's corners; from a diagonal, on the
    // two corners next to the nearest one, so that the whole popup lies between its edges.
    if (Before == After) {
        FCorners[0] = {Left, Above ? Top : Bottom};
        FCorners[1] = {Right, Above ? Top : Bottom};
    } else if (Above == Below) {
        FCorners[0] = {Before ? Left : Right, Top};
        FCorners[1] = {Before ? Left : Right, Bottom};
    } else {
        FCorners[0] = {Before ? Right : Left, Above ? Top : Bottom};
        FCorners[1] = {Before ? Left : Right, Above ? Bottom : Top};
    }
}

bool TPopupTravel::Contains(TPoint Point) const
{
    const long long A = Cross(FStart, FCorners[0], Point);
    const long long B = Cross(FCorners[0], FCorners[1], Point);
    const long long C = Cross(FCorners[1], FStart, Point);
    return (A >= 0 && B >= 0 && C >= 0) || (A <= 0 && B <= 0 && C <= 0);
}

