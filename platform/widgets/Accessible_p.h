// Accessible_p.h: how the drawn controls reach assistive technology. A windowed control with a
// back buffer lists its drawn children, after its native ones, as accessible objects of its
// own; each is made when first asked for and lives until its control goes.
#pragma once

class QAccessibleEvent;

// Lets the toolkit's accessibility ask us for the objects of our windowed controls.
void InstallAccessibility();
// Drops the accessible object of a drawn control that is going; 0 is no object.
void ForgetAccessibleObject(unsigned Id);

// Hands an update to the tap below, then to the toolkit.
void SendAccessibleUpdate(QAccessibleEvent* Event);

// Sees every accessibility update the platform layer sends, before the toolkit does, or
// nothing when null. The headless platform has no accessibility back end, and the toolkit
// drops every update while no back end is active; tests read what was sent through this.
using TAccessibleUpdateTap = void (*)(QAccessibleEvent* Event);
void SetAccessibleUpdateTap(TAccessibleUpdateTap Tap);
