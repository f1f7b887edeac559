// HighlightPopup.h: the driver of a circle's popup. It builds the popup window, feeds the
// popup's controller (PopupController.h) what the pointer, the keyboard and the timers do, and
// carries out each state the controller moves to: shows the popup beside the picture, focuses
// it, closes it, runs the controller's timers.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"
#include "setupctrls/controls/PopupController.h"

class TBoardHighlight;
class TObject;
class TPopupForm;
class TStrings;
class TWinControl;
struct TMessage;
struct TPointerPlace;
struct TUtilityWindow;

// One per circle, made with it. The window is built on first need (Build), owned by the
// circle as a component and destroyed with it; until then the driver ignores every event. The
// window's buttons and its close call the circle's handlers (DoneClick, PopupClose, ...), which
// come back here. Whether a linked circle built the group's popup already is the circle's
// question, not the driver's.
class THighlightPopup {
public:
    explicit THighlightPopup(TBoardHighlight& Circle);
    ~THighlightPopup();
    THighlightPopup(const THighlightPopup&) = delete;
    THighlightPopup& operator=(const THighlightPopup&) = delete;

    // The popup window, or nullptr before it is built.
    TPopupForm* Form() const { return FForm; }
    TPopupState State() const { return FController.State(); }
    // Whether the popup stays whatever the pointer does: held, pinned, or walked from.
    bool Pinned() const;

    // Builds the popup window, hidden, with the circle's panel moved into it.
    void Build();

    // The pointer came onto a circle of the group, where the screen last saw it.
    void CircleEntered();
    // A click on a circle, its menu entry, the tour, Previous or Next arriving.
    void Pin();
    // Previous or Next went on from this popup, which may hold the focus.
    void WalkedFrom(bool Focused);
    // The popup no longer holds the keyboard focus.
    void FocusLost();
    // The popup window closed, however it did: the controller learns it, and the pointer is no
    // longer followed.
    void Closed();
    // Places the popup, while it shows, beside the picture as it stands now.
    void KeepInSight();

private:
    // Gives the controller one event and carries out the state it moves to.
    void Feed(const TPopupInput& Input);
    // Gives the controller one event, runs the timers its step asks for and traces a change.
    TPopupStep Advance(const TPopupInput& Input);
    void EnterState(TPopupState From, TPopupState To);

    void RunTimers(const TPopupStep& Step);
    void StartTimer(std::uintptr_t Id, unsigned Milliseconds);
    void TimerTick(TMessage& Message);

    // The pointer's place as the controller sees it: on the popup, on a circle of the group or
    // elsewhere on the picture, in the picture's coordinates, or gone from the window.
    TPopupInput PointerInput(TPopupEvent OnCircle, const TPointerPlace& Place) const;
    bool OverGroupCircle(TPoint Position) const;
    // Joins, or leaves, the popups that hear each move of the pointer: those a hover has opened
    // or is about to open. Mostly one; two while the pointer on its way to one popup crosses
    // another group's circle, whose popup waits for the pointer to rest there.
    void FollowPointer();
    void StopFollowing();
    static void FeedFollowers(const TPointerPlace& Place);
    // Closes the other popups that follow the pointer (only those still waiting to show, with
    // WaitingOnly): the pointer has come to rest on this group's circle.
    void CloseOtherFollowers(bool WaitingOnly);

    // Places the popup beside the picture and shows it without taking the focus; at its first
    // showing, enters its panel.
    void ShowPlaced();
    // Places the popup beside the picture as it stands now, or, where the user has put it,
    // keeps it there in sight; tells the controller where it stands.
    void Place();
    // The main window moved or changed size: this popup and the pinned ones take their places
    // anew.
    void MainFormPlaced(TObject* Sender);
    // Shows the popups pinned elsewhere above this one, which a hover opened.
    void KeepPinnedPopupsAbove();
    // Writes where the popup now stands to the trace, for a desktop test.
    void TracePlace() const;

    // The status bar, the three buttons and the text box (PopupBuilding.cpp).
    void AddChildren(int MemoHeight, const TStrings* Lines);
    // Whether the circle's panel stands in the popup.
    bool HasPanel() const;
    // Where the keyboard starts in the popup: its first control in tab order, the panel's first
    // when it has one; Done in a popup without a panel.
    TWinControl* FirstControl() const;

    TBoardHighlight& FCircle;
    TPopupForm* FForm{nullptr};
    bool FShownBefore{false};
    // The panel's place on the main window before it moved into the popup.
    TPoint FPanelHome;
    // Where the picture's corner stood when the popup was last placed, in the popup's
    // coordinates: a popup the user moved goes as far as the picture has gone since.
    TPoint FPictureAt;
    TPopupController FController;
    // Carries the timers that show a popup once the pointer rests on its circle and end a walk
    // whose next popup never took the focus; made when first needed.
    TUtilityWindow* FTimerWindow{nullptr};
};
