// StandardClasses.h: makes the platform's own controls known to stored layouts.
#pragma once

// Registers the panel, label, edit, list, check box, button, memo, rich edit, status bar and
// menu classes with the layout reader; the application does it when it is initialised, and
// calling it again changes nothing.
void RegisterStandardClasses();
