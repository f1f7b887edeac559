// PopupPlacement.cpp: where the group's popup opens: beside the picture as it stands, clear of
// the popups pinned elsewhere and of the circles, inside the main window or on the screen; and
// the popup's place that the trace writes for a desktop test.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Placement.h"
#include "platform/widgets/Trace.h"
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

}  // namespace

TRect TBoardHighlight::PopupPlace() const
{
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == FPopup;
    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Parent();
    TPoint Corner{Board != nullptr ? Board->Left() : 0, Board != nullptr ? Board->Top() : 0};
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (HasPanel && Picture != nullptr) {
        Corner.X -= Picture->DesignLeft() - FPanelHome.X;
        Corner.Y -= Picture->DesignTop() - FPanelHome.Y;
    } else if (!HasPanel) {
        Corner.Y += (Board != nullptr ? Board->Height() : 0) + PictureGap;
    }
    // Inside the main window, in its client coordinates and within its client area; a window of
    // its own, on the usable area of the screen that holds the circle, wherever that screen lies.
    TWinControl* Holder = Board != nullptr ? Board->Parent() : nullptr;
    const TCustomForm* Host = FPopup->HostForm();
    const TPoint Origin = Holder == nullptr ? TPoint{0, 0}
                          : Host != nullptr ? OriginInForm(Holder)
                                            : Holder->ClientToScreen({0, 0});
    const TRect Area = Host != nullptr ? TRect{0, 0, Host->ClientWidth(), Host->ClientHeight()}
                                       : Screen->WorkAreaAt(ClientToScreen({Width() / 2, Height() / 2}));
    std::vector<TRect> Pinned;
    for (const TPopupForm* Other : OtherPinnedPopups())
        Pinned.push_back(Other->BoundsRect());
    return ClearPlace(Bounds(Origin.X + Corner.X, Origin.Y + Corner.Y, FPopup->Width(), FPopup->Height()), Area,
                      Pinned, CirclePlaces());
}

std::vector<TPopupForm*> TBoardHighlight::OtherPinnedPopups() const
{
    std::vector<TPopupForm*> Found;
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        auto* Other = dynamic_cast<TPopupForm*>(Screen->Forms(Index));
        if (Other != nullptr && Other != FPopup && Other->Visible() && Other->Highlight() != nullptr &&
            Other->Highlight()->Pinned())
            Found.push_back(Other);
    }
    return Found;
}

std::vector<TRect> TBoardHighlight::CirclePlaces() const
{
    std::vector<TRect> Found;
    const bool Hosted = FPopup->HostForm() != nullptr;
    for (int Index = 0; Parent() != nullptr && Index < Parent()->ControlCount(); ++Index) {
        const TControl* Circle = ExactlyAs<TBoardHighlight>(Parent()->Controls(Index));
        if (Circle == nullptr)
            continue;
        const TPoint Corner = Hosted ? OriginInForm(Circle) : Circle->ClientToScreen({0, 0});
        Found.push_back(Bounds(Corner.X, Corner.Y, Circle->Width(), Circle->Height()));
    }
    return Found;
}

void TBoardHighlight::ShowPlaced()
{
    TPopupForm* Popup = FPopup;
    // A popup the user has moved stays where it was put; any other opens beside the picture as
    // the picture stands now.
    const TRect Place = FPopupShownBefore && Popup->MovedByUser() ? Popup->BoundsRect() : PopupPlace();
    if (Place != Popup->BoundsRect())
        Popup->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
    // The controller sees the place in the picture's coordinates, where the pointer's moves on
    // the picture arrive: for a popup inside the main window, from the window's own layout.
    const TPoint Picture = Popup->HostForm() != nullptr ? OriginInForm(Parent()) : Parent()->ClientToScreen({0, 0});
    FController.SetPopupPlace(Bounds(Place.Left - Picture.X, Place.Top - Picture.Y, Place.Width(), Place.Height()));
    Popup->ShowInactive();
    TracePlace();
    if (FPopupShownBefore)
        return;
    FPopupShownBefore = true;
    // The panel's OnEnter runs now, before anything in the panel can be reached; entering it
    // moves no focus, so a popup shown on a hover takes the keyboard from no one.
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == Popup;
    auto* Done = dynamic_cast<TWinControl*>(Popup->FindComponent("DoneButton"));
    Popup->EnterControl(HasPanel ? static_cast<TWinControl*>(FRadioPanel) : Done);
}

void TBoardHighlight::KeepPinnedPopupsAbove()
{
    for (TPopupForm* Other : OtherPinnedPopups())
        Other->ShowInactive();
}

bool TBoardHighlight::OverGroupCircle(TPoint Position) const
{
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->BoundsRect().Contains(Position))
            return true;
    return false;
}

void TBoardHighlight::TracePlace() const
{
    if (!Tracing("settings.popups"))
        return;
    // Inside the main window, in its surface's coordinates; a window of its own, on the screen.
    TPoint Corner{FPopup->Left(), FPopup->Top()};
    if (TCustomForm* Host = FPopup->HostForm()) {
        const TPoint Origin = Host->ClientOrigin();
        Corner = {Corner.X + Origin.X, Corner.Y + Origin.Y};
    }
    Trace("settings.popups", FIdentTitle + " at " + std::to_string(Corner.X) + " " + std::to_string(Corner.Y) + " " +
                                 std::to_string(FPopup->Width()) + " " + std::to_string(FPopup->Height()));
}
