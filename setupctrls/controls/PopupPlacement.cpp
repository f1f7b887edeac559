// PopupPlacement.cpp: where the group's popup opens: beside the picture as it stands, clear of
// the popups pinned elsewhere and of the circles, inside the main window or on the screen.
#include "setupctrls/controls/PopupPlacement.h"

#include <algorithm>

#include "platform/core/Placement.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"

namespace {

constexpr int PictureGap = 38;
// Between a popup and the pinned one it is placed beside.
constexpr int PopupGap = 8;

bool Overlaps(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The designed place; where it overlaps a pinned popup, the first place beside one, right, left,
// below or above it, that overlaps neither a pinned popup nor a circle; the designed place when
// none is clear. Every place is kept within the area.
TRect ClearPlace(const TRect& Designed, const TRect& Area, const std::vector<TRect>& Pinned,
                 const std::vector<TRect>& Circles)
{
    const int Width = Designed.Width(), Height = Designed.Height();
    auto Within = [&](int Left, int Top) {
        const TPoint Place = ClampToArea(Bounds(Left, Top, Width, Height), Area);
        return Bounds(Place.X, Place.Y, Width, Height);
    };
    auto Misses = [](const TRect& Place, const std::vector<TRect>& Rects) {
        return std::none_of(Rects.begin(), Rects.end(), [&](const TRect& Rect) { return Overlaps(Place, Rect); });
    };
    const TRect First = Within(Designed.Left, Designed.Top);
    if (Misses(First, Pinned))
        return First;
    std::vector<TRect> Candidates;
    for (const TRect& Obstacle : Pinned) {
        Candidates.push_back(Within(Obstacle.Right + PopupGap, Designed.Top));
        Candidates.push_back(Within(Obstacle.Left - PopupGap - Width, Designed.Top));
        Candidates.push_back(Within(Designed.Left, Obstacle.Bottom + PopupGap));
        Candidates.push_back(Within(Designed.Left, Obstacle.Top - PopupGap - Height));
    }
    const auto Found = std::find_if(Candidates.begin(), Candidates.end(), [&](const TRect& Place) {
        return Misses(Place, Pinned) && Misses(Place, Circles);
    });
    return Found != Candidates.end() ? *Found : First;
}

// The picture's circles, in the coordinates the popup is placed in.
std::vector<TRect> CirclePlaces(const TBoardHighlight& Circle, bool Hosted)
{
    std::vector<TRect> Found;
    const TWinControl* Picture = Circle.Parent();
    for (int Index = 0; Picture != nullptr && Index < Picture->ControlCount(); ++Index) {
        const TControl* Other = ExactlyAs<TBoardHighlight>(Picture->Controls(Index));
        if (Other == nullptr)
            continue;
        const TPoint Corner = Hosted ? OriginInForm(Other) : Other->ClientToScreen({0, 0});
        Found.push_back(Bounds(Corner.X, Corner.Y, Other->Width(), Other->Height()));
    }
    return Found;
}

}  // namespace

TRect PopupPlace(const TBoardHighlight& Circle, const TPopupForm& Popup, TPoint PanelHome)
{
    const TRadioPanel* Panel = Circle.RadioPanel();
    const bool HasPanel = Panel != nullptr && Panel->Parent() == &Popup;
    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Circle.Parent();
    TPoint Corner{Board != nullptr ? Board->Left() : 0, Board != nullptr ? Board->Top() : 0};
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (HasPanel && Picture != nullptr) {
        Corner.X -= Picture->DesignLeft() - PanelHome.X;
        Corner.Y -= Picture->DesignTop() - PanelHome.Y;
    } else if (!HasPanel) {
        Corner.Y += (Board != nullptr ? Board->Height() : 0) + PictureGap;
    }
    // Inside the main window, in its client coordinates and within its client area; a window of
    // its own, on the usable area of the screen that holds the circle, wherever that screen lies.
    TWinControl* Holder = Board != nullptr ? Board->Parent() : nullptr;
    const TCustomForm* Host = Popup.HostForm();
    const TPoint Origin = Holder == nullptr ? TPoint{0, 0}
                          : Host != nullptr ? OriginInForm(Holder)
                                            : Holder->ClientToScreen({0, 0});
    const TRect Area = Host != nullptr
                           ? TRect{0, 0, Host->ClientWidth(), Host->ClientHeight()}
                           : Screen->WorkAreaAt(Circle.ClientToScreen({Circle.Width() / 2, Circle.Height() / 2}));
    std::vector<TRect> Pinned;
    for (const TPopupForm* Other : OtherPinnedPopups(&Popup))
        Pinned.push_back(Other->BoundsRect());
    return ClearPlace(Bounds(Origin.X + Corner.X, Origin.Y + Corner.Y, Popup.Width(), Popup.Height()), Area, Pinned,
                      CirclePlaces(Circle, Host != nullptr));
}

TPoint PictureCorner(const TBoardHighlight& Circle, const TPopupForm& Popup)
{
    // For a popup inside the main window, from the window's own layout.
    return Popup.HostForm() != nullptr ? OriginInForm(Circle.Parent()) : Circle.Parent()->ClientToScreen({0, 0});
}

std::vector<TPopupForm*> OtherPinnedPopups(const TPopupForm* Popup)
{
    std::vector<TPopupForm*> Found;
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        auto* Other = dynamic_cast<TPopupForm*>(Screen->Forms(Index));
        if (Other != nullptr && Other != Popup && Other->Visible() && Other->Highlight() != nullptr &&
            Other->Highlight()->Pinned())
            Found.push_back(Other);
    }
    return Found;
}
