// PopupPlacement.cpp: where the group's popup opens: beside the picture as it stands, clear of
// the circles and of the popups pinned elsewhere, inside the main window or on a screen. The
// choice itself is the core's (PlaceBeside); this side reads the rectangles from the windows.
#include "setupctrls/controls/PopupPlacement.h"

#include <algorithm>

#include "platform/core/Placement.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"

namespace {

constexpr int PictureGap = 38;

// Inside the main window, its client area; a window of its own, every screen's usable area.
std::vector<TRect> PopupAreas(const TPopupForm& Popup)
{
    if (const TCustomForm* Host = Popup.HostForm())
        return {{0, 0, Host->ClientWidth(), Host->ClientHeight()}};
    return Screen->WorkAreas();
}

// The picture's circles, in the coordinates the popup is placed in: the circle's own group in
// Own, the others in Avoid.
void AddCircles(const TBoardHighlight& Circle, const TPopupForm& Popup, TPlacementRoom& Room)
{
    const TWinControl* Picture = Circle.Parent();
    const std::vector<TBoardHighlight*> Linked = Circle.LinkedCircles();
    for (int Index = 0; Picture != nullptr && Index < Picture->ControlCount(); ++Index) {
        const TControl* Other = ExactlyAs<TBoardHighlight>(Picture->Controls(Index));
        if (Other == nullptr || !Other->Visible())
            continue;
        const TPoint Corner = Popup.HostForm() != nullptr ? OriginInForm(Other) : Other->ClientToScreen({0, 0});
        const bool Own = Other == &Circle || std::find(Linked.begin(), Linked.end(), Other) != Linked.end();
        (Own ? Room.Own : Room.Avoid).push_back(Bounds(Corner.X, Corner.Y, Other->Width(), Other->Height()));
    }
}

}  // namespace

TRect PopupPlace(const TBoardHighlight& Circle, const TPopupForm& Popup, TPoint PanelHome)
{
    const TRadioPanel* Panel = Circle.RadioPanel();
    const bool HasPanel = Panel != nullptr && Panel->Parent() == &Popup;
    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Circle.Parent();
    if (Board == nullptr)
        return Popup.BoundsRect();
    TPoint FromPicture{0, 0};
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (HasPanel && Picture != nullptr)
        FromPicture = {PanelHome.X - Picture->DesignLeft(), PanelHome.Y - Picture->DesignTop()};
    else if (!HasPanel)
        FromPicture.Y = Board->Height() + PictureGap;
    const TPoint Corner = PictureCorner(Circle, Popup);
    TPlacementRoom Room;
    Room.Areas = PopupAreas(Popup);
    Room.Picture = Bounds(Corner.X, Corner.Y, Board->Width(), Board->Height());
    Room.Designed = Bounds(Corner.X + FromPicture.X, Corner.Y + FromPicture.Y, Popup.Width(), Popup.Height());
    AddCircles(Circle, Popup, Room);
    for (const TPopupForm* Other : OtherPinnedPopups(&Popup))
        Room.Avoid.push_back(Other->BoundsRect());
    return PlaceBeside(Room);
}

TRect KeptInSight(const TPopupForm& Popup, const TRect& Place)
{
    const TRect Area = Popup.HostForm() != nullptr
                           ? PopupAreas(Popup).front()
                           : Screen->WorkAreaAt({Place.Left + Place.Width() / 2, Place.Top + Place.Height() / 2});
    const TPoint Corner = ClampToArea(Place, Area);
    return Bounds(Corner.X, Corner.Y, Place.Width(), Place.Height());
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
