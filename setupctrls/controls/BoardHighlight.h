// BoardHighlight.h: a highlight circle over one configurable area of the board photograph.
// A windowless control on a board picture: it shades an elliptical ring over the photograph
// in the colour of its kind, lights when the pointer enters it, opens its popup, and pins the
// popup when clicked. Circles with equal Title and HighlightType on one board picture form a
// linked group that lights, opens, pins and closes together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Controls.h"
#include "platform/widgets/Forms.h"
#include "setupctrls/controls/HighlightPopup.h"

class TRadioPanel;
class TPopupForm;
class TMainMenu;
class TMenuItem;

enum THighlightType : std::uint8_t { htOptions, htSettings, htCalibration };

// Owns its three looks and the driver of its popup (THighlightPopup, which builds the popup on
// first need; the popup goes with the circle). The panel and the menu are references no one
// watches.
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
    bool Prepared() const { return FPrepared; }
    TMainMenu* BoardMenu() const { return FBoardMenu; }

    // The popup this circle built, or nullptr: the group's popup is built by one of its circles.
    TPopupForm* Popup() const { return FPopup.Form(); }
    // The state of the popup this circle built; Closed for a circle whose group's popup another
    // circle built.
    TPopupState PopupState() const { return FPopup.State(); }
    // Whether the popup stays whatever the pointer does, its menu entry checked: held, pinned,
    // or walked from.
    bool Pinned() const { return FPopup.Pinned(); }
    // Places the popup this circle built, while it shows, beside the picture as it stands now.
    void KeepPopupInSight() { FPopup.KeepInSight(); }
    // Whether the pointer is travelling from the circle toward its open popup, which stays.
    bool Travelling() const { return PopupState() == TPopupState::Travelling; }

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
    // The group's popup became or stopped being the active window; Relay passes it on to the
    // linked circles.
    void SetPopupActive(bool Active, bool Relay);
    // Lights the circle, as for a pinned popup of its group, or unlights it.
    void Light();
    void Unlight();

    // Shows the group's popup, building it on first need.
    void ShowPopup();
    // Builds the group's popup ahead of its first showing, hidden, unless the group has one.
    void PreparePopup();
    // The popup's close, however it closes: the menu entry unchecked, the group unlit, the
    // panel told.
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
    // Writes the circle's place in its window's surface to the trace, for a desktop test, each
    // time it has moved there.
    void TraceCircle();
    void PointerEntered(std::uintptr_t Relayed);
    void PointerLeft(std::uintptr_t Relayed);
    bool GroupHasPopup() const;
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
    // Where the trace last saw the circle in its window's surface.
    TPoint FTracedPlace{-1, -1};
    std::string FTitle;
    std::string FPlainTitle;
    std::string FIdentTitle;
    TMainMenu* FBoardMenu{nullptr};
    bool FCreatePopup{true};
    THighlightType FHighlightType{htOptions};
    TRadioPanel* FRadioPanel{nullptr};
    THighlightPopup FPopup{*this};
};
