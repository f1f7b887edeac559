// PopupForm.h: the small always-on-top tool window in which a highlight circle explains one
// area of the board: its explanation panel, the panel's text, Previous, Next and Done, and a
// status bar. Built in code for the circle by its popup driver (THighlightPopup::Build), owned
// by the circle, and afterwards only hidden and shown.
#pragma once

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

class TBoardHighlight;

// The captions of the buttons of the module's windows. Their underlined letters clash with no
// menu of a main window (File, Settings, Help, and Calibration and Options where a board has
// them) nor with Suggest (Alt+G), so that Alt and a letter always does one thing, whichever
// window has the keyboard.
inline constexpr const char* PreviousCaption = "&Previous";
inline constexpr const char* NextCaption = "&Next";
inline constexpr const char* DoneCaption = "&Done";
inline constexpr const char* CloseCaption = "C&lose";

class TPopupForm : public TForm {
    CLASS_NAME(TPopupForm)
public:
    explicit TPopupForm(TComponent* AOwner);

    TBoardHighlight* Highlight() const { return FHighlight; }
    void SetHighlight(TBoardHighlight* Value) { FHighlight = Value; }
    // WM_ACTIVATE updates the circles' look and stops there, so the popup never counts itself
    // as the active form.
    void WndProc(TMessage& Message) override;
    // Every place the program gives the popup goes through here; any other move is the user's.
    void SetBounds(int Left, int Top, int Width, int Height) override;
    // Whether the user has moved the popup since it was built: a place the program gives it
    // afterwards, to keep it in sight, does not make it the program's again.
    bool MovedByUser() const { return FMovedByUser || TPoint{Left(), Top()} != FPlaced; }
    // Esc in a popup means Done. A popup whose closing would end work the technician started (a
    // calibration run) keeps Esc from closing it while that work goes on: a stray Esc must not
    // do what only Stop, Done or the close box should.
    void SetEscMeansDone(bool Value);

    TStatusBar* PopupStatus{nullptr};

private:
    TBoardHighlight* FHighlight{nullptr};
    TPoint FPlaced;
    bool FMovedByUser{false};
};
