// SetupControls.h: makes the setup controls known to stored layouts.
#pragma once

// Registers every setup control class with the layout reader; safe to call more than once.
void RegisterSetupControls();
