// BoardImage.h: the board photograph, a windowed panel that draws a picture instead of a face.
// It keeps itself centred on its parent, remembers where it stood before, names the menu its
// highlight circles extend, and starts the guided tour at its First circle.
#pragma once

#include <memory>

#include "platform/widgets/ExtCtrls.h"

class TBoardHighlight;
class TMainMenu;

// The program's own message that starts the guided tour at a board picture; both parameters 0.
constexpr unsigned WM_STARTTOUR = 1186;
// Posted to itself after its first paint when it prepares its circles' popups: builds the next
// group's popup, hidden, one group per message so that input is handled in between.
constexpr unsigned WM_PREPAREPOPUPS = 1187;

// Draws Picture into PictureRect: stretched over the client area, centred, or at the origin,
// never keeping the picture's proportions. With CenterOnForm it centres itself on its parent's
// outer size whenever that changes at run time and at every run-time paint, and the first time
// it records where it stood in DesignLeft and DesignTop. Its owner destroys it; First and Menu
// are references no one watches.
class TBoardImage : public TCustomPanel {
    CLASS_NAME(TBoardImage)
public:
    explicit TBoardImage(TComponent* AOwner);
    ~TBoardImage() override;
    const TPropertyTable& PublishedProperties() const override;

    TBoardHighlight* First() const { return FFirst; }
    // Whether the circles' popups are built once the first frame is out, so that the first
    // hover only places and shows one; otherwise each is built at its first hover. A program
    // that has set up its circles and panels before the first paint asks for it.
    bool PreparePopups() const { return FPreparePopups; }
    void SetPreparePopups(bool Value) { FPreparePopups = Value; }
    void SetFirst(TBoardHighlight* Value) { FFirst = Value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value) { FMenu = Value; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool Value) { FCenterOnForm = Value; }
    bool Scale() const { return FScale; }
    void SetScale(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TPicture* Picture() const { return FPicture.get(); }
    // Copies the given picture into the control's own.
    void SetPicture(const TPicture* Value);

    // Where the picture is drawn, in client coordinates.
    TRect PictureRect() const;
    double Aspect() const { return FAspect; }
    bool PositionKept() const { return FPositionKept; }
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }

    // The palette handle of the picture's graphic, 0 without one.
    std::uintptr_t GetPalette() const;

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void AnchorToParent() override;
    void PictureChanged(TObject* Sender);
    void CheckPaletteChange();

private:
    void PrepareNextPopup();
    // Records Left and Top as DesignLeft and DesignTop, the first time only.
    void KeepPosition();
    bool CentresOnParent() const;
    void CentreOnParent();

    std::unique_ptr<TPicture> FPicture;
    bool FStretch{false};
    bool FCenter{false};
    bool FTransparent{false};
    bool FPainting{false};
    double FAspect{1.0};
    bool FScale{true};
    TMainMenu* FMenu{nullptr};
    bool FCenterOnForm{true};
    bool FPositionKept{false};
    TBoardHighlight* FFirst{nullptr};
    bool FPreparePopups{false};
    bool FPopupsAsked{false};
    int FDesignLeft{0};
    int FDesignTop{0};
};
