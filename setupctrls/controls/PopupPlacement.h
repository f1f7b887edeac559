// PopupPlacement.h: where a circle group's popup opens: beside the picture as it stands, clear
// of the popups pinned elsewhere and of the circles, inside the main window or on the screen.
#pragma once

#include <vector>

#include "platform/core/Types.h"

class TBoardHighlight;
class TPopupForm;

// Where the circle's popup goes: the panel's place on the main window (PanelHome, where it stood
// before it moved into the popup), kept beside the picture wherever the picture now lies, clear
// of the popups pinned elsewhere, on the usable area; in the main window's client coordinates
// for a popup inside it, on the screen for a popup that is a window of its own.
TRect PopupPlace(const TBoardHighlight& Circle, const TPopupForm& Popup, TPoint PanelHome);
// The corner of the circle's picture in the coordinates PopupPlace gives.
TPoint PictureCorner(const TBoardHighlight& Circle, const TPopupForm& Popup);
// The popups of other groups than Popup's that stay whatever the pointer does (held, pinned,
// walked from): a popup opening keeps clear of them and below them.
std::vector<TPopupForm*> OtherPinnedPopups(const TPopupForm* Popup);
