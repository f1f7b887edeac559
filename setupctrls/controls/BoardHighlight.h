// BoardHighlight.h: a highlight circle over one configurable area of the board photograph.
// A windowless control on a board picture: it shades an elliptical ring over the photograph
// in the colour of its kind, lights when the pointer enters it, opens its popup, and pins the
// popup when clicked. Circles with equal Title and HighlightType on one board picture form a
// linked group that lights, opens, pins and closes together.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Controls.h"
#include "platform/widgets/Forms.h"
#include "setupctrls/controls/PopupController.h"

class TButton;
class TRadioPanel;
class TPopupForm;
class TMainMenu;
class TMenuItem;
struct TUtilityWindow;

enum THighlightType : std::uint8_t { htOptions, htSettings, htCalibration };

// Owns its three looks and its popup (built on first need, destroyed with the circle). The
// panel and the menu are references no one watches.
class TBoardHighlight : public TGraphicControl {
    CLASS_NAME(TBoardHighlight)
public:
    explicit TBoardHighlight(TComponent* AOwner);
    ~TBoardHighlight() override;
    const TPropertyTable& PublishedProperties() const override;

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool Value) { FCreatePopup = Value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType Value);
    TRadioPanel* RadioPanel() const { return FRadioPanel; }
    // Refuses a panel that a circle of another group already shows (with a box in design mode).
    void SetRadioPanel(TRadioPanel* Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value);

    const std::string& PlainTitle() const { return FPlainTitle; }
    const std::string& IdentTitle() const { return FIdentTitle; }
    TColor RingColor() const { return FRingColor; }
    float RestStrength() const { return FRestStrength; }
    float ActiveStrength() const { return FActiveStrength; }
    const TBitmap& RestLook() const { return FRestLook; }
    const TBitmap& LitLook() const { return FLitLook; }
    const TBitmap& ActiveLook() const { return FActiveLook; }
    bool Lit() const { return FLit; }
    bool PopupActive() const { return FPopupActive; }
    // The state of the popup this circle built; Closed for a circle whose group's popup another
    // circle built.
    TPopupState PopupState() const { return FController.State(); }
    // Whether the popup stays whatever the pointer does, its menu entry checked: held, pinned,
    // or walked from.
    bool Pinned() const;
    bool Prepared() const { return FPrepared; }
    TPopupForm* Popup() const { return FPopup; }
    TMainMenu* BoardMenu() const { return FBoardMenu; }

    // Same title, ampersands included, and same kind: the test that puts circles in one group.
    bool IsLinkedWith(const TBoardHighlight& Other) const;
    // The circles of this one's group, this one included, in the parent's child order; only
    // this one when the parent is not a board picture.
    std::vector<TBoardHighlight*> LinkedCircles() const;

    // Raises OnClick, then pins the group's popup and gives it the focus.
    void Click() override;
    // A screen reader sees a button named by the title, whose press opens and pins the
    // group's popup as its menu entry does: without the pointer on the circle, a click alone
    // would find no popup to pin.
    TAccessibleRole AccessibleRole() const override { return arButton; }
    std::string AccessibleLabel() const override { return FPlainTitle; }
    void AccessiblePress() override;
    // Pins the group's popup, checks its entry and gives it the focus, on its panel's first
    // control.
    void Pin();
    // Pins, checks and focuses this circle's own popup, if it has one.
    void PinOwnPopup();
    // Whether the pointer is travelling from the circle toward its open popup, which stays.
    bool Travelling() const { return PopupState() == TPopupState::Travelling; }
    void SetPopupActive(bool Active, bool Relay);
    void Unlight();

    // Shows the group's popup, building it on first need.
    void ShowPopup();
    // Builds the group's popup ahead of its first showing, hidden, unless the group has one.
    void PreparePopup();
    void PopupClose(TObject* Sender, TCloseAction& Action);
    void DoneClick(TObject* Sender);
    void PreviousClick(TObject* Sender);
    void NextClick(TObject* Sender);
    // Adds this circle's entry to its kind's menu in the board's main menu.
    void BuildMenuEntries();
    void SetMenuChecked(bool Checked);
    // Click action of the circle's menu entry: opens and pins the group's popup, or closes it
    // when the entry is checked. Previous and Next call it with a circle as Sender.
    void MenuClick(TObject* Sender);

    void WndProc(TMessage& Message) override;

    // Reduces a title to an identifier: "&Base Address" gives "BaseAddress".
    static std::string MakeIdentifier(std::string_view Title);

protected:
    void Paint() override;

private:
    void Prepare();
    void RenderLooks();
    void AddPopupChildren(TPopupForm* Popup, int MemoHeight, const TStrings* Lines);
    bool GroupHasPopup() const;
    void BuildPopup();
    // Places the popup beside the picture and shows it without taking the focus; at its first
    // showing, enters its panel.
    void ShowPlaced();
    // Where the popup goes: the panel's place on the main window, kept beside the picture
    // wherever the picture now lies, on the usable area; in the client coordinates of the
    // picture's parent, or of the screen for a popup that is a window of its own.
    TRect PopupPlace() const;
    // The popups of other groups that stay whatever the pointer does (held, pinned, walked
    // from): a popup opening keeps clear of them and below them.
    std::vector<TPopupForm*> OtherPinnedPopups() const;
    // The picture's circles, in the coordinates the popup is placed in.
    std::vector<TRect> CirclePlaces() const;
    void PointerEntered(std::uintptr_t Relayed);
    void PointerLeft(std::uintptr_t Relayed);
    // Gives the popup's controller one event and carries out the state it moves to.
    void Feed(const TPopupInput& Input);
    // Gives the controller one event, runs the timers its step asks for and traces a change.
    TPopupStep Advance(const TPopupInput& Input);
    void EnterState(TPopupState From, TPopupState To);
    void RunTimers(const TPopupStep& Step);
    // The pointer's place as the controller sees it: on the popup, on a circle of the group or
    // elsewhere on the picture, in the picture's coordinates, or gone from the window.
    TPopupInput PointerInput(TPopupEvent OnCircle, const TPointerPlace& Place) const;
    void FollowPointer(const TPointerPlace& Place);
    void StopFollowing();
    void StartTimer(std::uintptr_t Id, unsigned Milliseconds);
    void TimerTick(TMessage& Message);
    // Previous or Next went on: the controller closes this popup once the focus has left it.
    void CloseAfterWalk();
    // Shows the popups pinned elsewhere above this one, which a hover opened.
    void KeepPinnedPopupsAbove();
    void TracePlace() const;
    // Writes the circle's place in its window's surface to the trace, for a desktop test, each
    // time it has moved there.
    void TraceCircle();
    bool OverGroupCircle(TPoint Position) const;
    // Where the keyboard starts in the popup: its first control in tab order, the panel's first
    // when it has one; Done in a popup without a panel.
    TWinControl* FirstPopupControl() const;
    bool GroupShowsPopup() const;
    bool OnBoardPicture() const;
    // The entry captioned with this circle's title in its kind's menu.
    TMenuItem* FindMenuEntry() const;
    void AddMenuEntry(TMenuItem* KindMenu);
    // Opens the group's popup, building it on first need, and pins it.
    void OpenPinned();
    // Closes this popup and opens the area Step places away, in a cycle over the entries of
    // every kind's menu, pinned.
    void WalkMenu(int Step);

    TColor FRingColor{clYellow};
    float FRestStrength{0.5f};
    float FLitStrength{0.75f};
    float FActiveStrength{1.0f};
    TBitmap FRestLook;
    TBitmap FLitLook;
    TBitmap FActiveLook;
    bool FLit{false};
    bool FPopupActive{false};
    bool FPrepared{false};
    TPopupForm* FPopup{nullptr};
    bool FPopupShownBefore{false};
    // The panel's place on the main window before it moved into the popup.
    TPoint FPanelHome;
    TPopupController FController;
    // Where the trace last saw the circle in its window's surface.
    TPoint FTracedPlace{-1, -1};
    // Carries the timers that end a travel making no progress and a walk whose next popup never
    // took the focus; made when first needed.
    TUtilityWindow* FTimerWindow{nullptr};
    std::string FTitle;
    std::string FPlainTitle;
    std::string FIdentTitle;
    TMainMenu* FBoardMenu{nullptr};
    bool FCreatePopup{true};
    THighlightType FHighlightType{htOptions};
    TRadioPanel* FRadioPanel{nullptr};
};
