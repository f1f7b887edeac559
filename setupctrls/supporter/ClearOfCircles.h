// ClearOfCircles.h: where a window the user opens stands when it is shown inside the main
// window: in a corner of the client area where it covers none of the board picture's circles,
// so that the circles and their popups stay in reach while it is open.
#pragma once

class TCustomForm;

// Moves a form shown inside another to the first corner of its host's client area (top right,
// bottom right, top left, bottom left) where it covers no circle of a board picture on the
// host, or to the corner where it covers the least of them. A window of its own stays put.
void PlaceClearOfCircles(TCustomForm* Form);
