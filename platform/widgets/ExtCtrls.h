// ExtCtrls.h: the panel, a windowed control that paints a face with optional bevels.
#pragma once

#include "platform/core/Properties.h"
#include "platform/widgets/Controls.h"

// Declares the panel in two layers: TCustomPanel holds the settings of the face and paints it, and
// TPanel adds a published Caption. Getters read the fields directly, while the setters defined in
// the source file also ask for a repaint when a value changes.
enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class TCustomPanel : public TCustomControl {
    CLASS_NAME(TCustomPanel)
public:
    explicit TCustomPanel(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool FullRepaint() const { return FFullRepaint; }
    // Only stores the value; unlike the other setters it asks for no repaint.
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }

protected:
    // The standard face: background in Color, the bevels, and the caption centred.
    void Paint() override;

private:
    TBevelCut FBevelInner{bvNone};
    TBevelCut FBevelOuter{bvRaised};
    // Counted in one-pixel rings and shared by both bevels; 0 draws neither, whatever their cut.
    int FBevelWidth{1};
    // The gap in pixels between the outer and the inner bevel.
    int FBorderWidth{0};
    TBorderStyle FBorderStyle{bsNone};
    TAlignment FAlignment{taCenter};
    bool FFullRepaint{true};
};

class TPanel : public TCustomPanel {
    CLASS_NAME(TPanel)
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
    const TPropertyTable& PublishedProperties() const override;
};

// These declarations give the const tables external linkage; without them each would be private to
// its source file.
extern const TEnumNames BevelCutNames;
extern const TEnumNames AlignmentNames;
