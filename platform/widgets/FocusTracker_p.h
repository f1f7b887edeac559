// FocusTracker_p.h: the forms' view of the keyboard focus. The toolkit's focus changes become
// OnEnter, OnExit, OnActivate and OnDeactivate here.
#pragma once

class QWidget;
class TCustomForm;
class TWinControl;

// Hands a change of the keyboard focus to the forms, which raise OnEnter, OnExit, OnActivate
// and OnDeactivate from it.
void TrackFocus(QWidget* Now);
// Raises OnEnter and OnExit as a focus move to Control would, and makes it the form's active
// control, without moving the toolkit's focus or activating the window.
void EnterWithoutFocus(TCustomForm* Form, TWinControl* Control);

// While one lives, the toolkit's focus moves raise nothing: a window taking itself apart moves
// the focus out of the forms it showed, whose handlers may belong to the window going.
class TQuietFocus {
public:
    TQuietFocus();
    ~TQuietFocus();
    TQuietFocus(const TQuietFocus&) = delete;
    TQuietFocus& operator=(const TQuietFocus&) = delete;
};
