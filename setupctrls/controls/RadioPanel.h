// RadioPanel.h: the explanation panel, a windowed panel holding the controls of one settings
// area and the text that explains it. It stays hidden in its host form until a popup adopts it.
#pragma once

#include <memory>

#include "platform/widgets/ExtCtrls.h"

class TTwoJumper;

using TRadioPanelChangeEvent = TEvent<void(TObject* Sender)>;

// Holds a settings area's controls and its explanation Lines, which the popup that adopts the
// panel shows in a text box MemoHeight pixels high; the panel itself draws no text and has no
// caption. With RadioEnabled the TTwoJumper controls placed directly on it act as a radio
// group (see SelectJumper). Defaults: 194 x 100, hidden, no outer bevel, anchored
// [akLeft, akTop] and FinalAnchors the same. It owns its Lines; its owner destroys it.
class TRadioPanel : public TCustomPanel {
    CLASS_NAME(TRadioPanel)
public:
    explicit TRadioPanel(TComponent* AOwner);
    ~TRadioPanel() override;
    const TPropertyTable& PublishedProperties() const override;

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool Value) { FRadioEnabled = Value; }
    TStrings* Lines() const { return FLines.get(); }
    // Copies the given lines; the list object stays the panel's own.
    void SetLines(const TStrings& Value);
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int Value) { FMemoHeight = Value; }
    // The anchors the panel takes in its popup. Before adoption only stored; afterwards
    // they reach Anchors at once.
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors Value);

    // The popup marks the panel adopted once it has parented it and set Anchors to
    // FinalAnchors. Adoption is for the rest of the run: there is no way back.
    bool InPopup() const { return FInPopup; }
    void SetInPopup() { FInPopup = true; }

    // Makes Jumper the one closed TTwoJumper among the panel's direct children and raises
    // OnRadioChange, with Jumper as Sender, when any of them changed. A clicked jumper calls
    // this after flipping itself, and a jumper found closed counts as changed by its click.
    void SelectJumper(TTwoJumper* Jumper);

    TRadioPanelChangeEvent OnRadioChange;
    // The popup installs these as its window's activation events when it adopts the panel,
    // and OnPopupShow as its OnShow, raised each time it is shown.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPopupShow;
    // Raised, with the panel as Sender, whenever the popup that holds the panel closes: what
    // the panel started while it was shown can end with it.
    TNotifyEvent OnPopupClose;

protected:
    // In design mode the first paint hides the panel; then the standard panel face.
    void Paint() override;

private:
    bool FRadioEnabled{false};
    std::unique_ptr<TStrings> FLines;
    int FMemoHeight{58};
    bool FHiddenOnce{false};
    TAnchors FFinalAnchors{DefaultAnchors};
    bool FInPopup{false};
};
