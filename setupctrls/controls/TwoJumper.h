// TwoJumper.h: a drawn two-pin jumper block, a windowless control.
// It paints on its parent's back buffer and owns no native widget.
#pragma once

#include <cstdint>

#include "platform/widgets/Controls.h"
#include "platform/widgets/Forms.h"

// The direction a jumper is drawn in. otUp and otDown lay the two pins side by side
// (horizontal), otLeft and otRight one above the other (vertical).
enum TOrientationType : std::uint8_t { otUp, otDown, otLeft, otRight };

// A jumper the user installs or removes with a click. A click flips Closed, lets a radio
// panel (an exact TRadioPanel parent with RadioEnabled) settle its siblings, then raises
// OnClick, which thus always reads the final value; setting Closed from code never raises
// OnClick. A click that left the keyboard on nothing puts it on the first field of the jumper's
// parent. On an exact TRadioPanel it takes the panel's Color as background, elsewhere
// clBtnFace. Defaults: 34 x 18, otUp, open, base clGray, pins clYellow, cap clMaroon,
// bsSingle. Its owner destroys it; its parent only decides where it paints.
class TTwoJumper : public TGraphicControl {
    CLASS_NAME(TTwoJumper)
public:
    explicit TTwoJumper(TComponent* AOwner);
    ~TTwoJumper() override;
    const TPropertyTable& PublishedProperties() const override;

    bool Closed() const { return FClosed; }
    void SetClosed(bool Value);
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor Value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor Value);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor Value);
    TOrientationType Orientation() const { return FOrientation; }
    // A change between the horizontal and the vertical pair also marks a width/height
    // exchange for the next paint, which makes it only on a jumper painted before.
    void SetOrientation(TOrientationType Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // A screen reader sees a check box, checked while the cap is installed, whose press is a
    // click; its owner names it after what it sets.
    TAccessibleRole AccessibleRole() const override { return arCheckBox; }
    bool AccessibleChecked() const override { return FClosed; }

    // Draws the block, as it stands now, with its top left at At on another canvas: on a page
    // as the same shapes the screen's drawing is made of, turned by the page, so that it prints
    // sharp; on a bitmap as the very pixels the screen shows.
    void DrawOn(TCanvas& Target, TPoint At);

protected:
    void Paint() override;
    void Click() override;

private:
    TColor Background() const;
    // A jumper takes no keyboard focus: after a click the keyboard stays in the window, on the
    // field that sets the same thing by keys.
    void KeepKeyboardBeside();
    // The block as it lies horizontally, W x H, on any canvas.
    void DrawHorizontal(TCanvas& Canvas, int W, int H) const;
    // Draws the block at the pixel ratio into the show bitmap, turned to the orientation.
    void RenderShowBitmap(double Ratio);
    void TurnIntoShowBitmap();

    TOrientationType FOrientation{otUp};
    bool FClosed{false};
    // Both drawings live as long as the control and are only resized at each paint.
    TBitmap FShowBitmap;
    TBitmap FWorkBitmap;
    bool FSwapPending{false};
    bool FPaintedOnce{false};
    TColor FBaseColor{clGray};
    TColor FJumperColor{clMaroon};
    TColor FPinColor{clYellow};
    TBorderStyle FBorderStyle{bsSingle};
};
