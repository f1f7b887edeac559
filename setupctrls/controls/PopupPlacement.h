// PopupPlacement.h: where a circle group's popup opens: beside the picture as it stands, on a
// screen that shows it or inside the main window, clear of the circles and of the popups pinned
// elsewhere where the room allows.
#pragma once

#include <vector>

#include "platform/core/Types.h"

class TBoardHighlight;
class TPopupForm;

// Where the circle's popup goes: the panel's place on the main window (PanelHome, where it stood
// before it moved into the popup), kept beside the picture wherever the picture now lies, then
// moved where it covers none of its own circles and as few other circles and pinned popups as
// any place does, wholly on the usable area of a screen that shows the picture; in the main
// window's client coordinates for a popup inside it, on the screen for a window of its own.
TRect PopupPlace(const TBoardHighlight& Circle, const TPopupForm& Popup, TPoint PanelHome);
// Where a popup the user has put somewhere stays: at Place, brought back wholly inside the main
// window, or onto the usable area of the screen holding Place's centre.
TRect KeptInSight(const TPopupForm& Popup, const TRect& Place);
// The corner of the circle's picture in the coordinates PopupPlace gives.
TPoint PictureCorner(const TBoardHighlight& Circle, const TPopupForm& Popup);
// The popups of other groups than Popup's that stay whatever the pointer does (held, pinned,
// walked from): a popup opening keeps clear of them and below them.
std::vector<TPopupForm*> OtherPinnedPopups(const TPopupForm* Popup);
