// TabStops.h: where the keyboard goes in a window of drawn and native controls: the first field
// of a container, where a popup starts and where a click on a drawn jumper leaves the keyboard.
#pragma once

#include "platform/widgets/Controls.h"

// The first control the keyboard reaches among the container's children: the lowest tab order
// among those that take the focus, then child order; a container without a tab stop of its own
// offers its first. nullptr where none takes the focus.
TWinControl* FirstTabStop(const TWinControl* Container);
