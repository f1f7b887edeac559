// ComCtrls.h: the status bar along a window's lower edge, divided into panels.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Controls.h"

enum TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
    std::string Text;
    int Width{50};
    TStatusPanelBevel Bevel{pbLowered};
};

// A panel's text that is longer than its panel is cut to fit and ends in an ellipsis; the whole
// text is then the bar's accessible description, one key away for a screen reader, until every
// text fits again.
class TStatusBar : public TCustomControl {
    CLASS_NAME(TStatusBar)
public:
    explicit TStatusBar(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    TStatusPanel& Panel(int Index) { return FPanels.at(std::size_t(Index)); }
    TStatusPanel& AddPanel();
    // Panels changed through Panel() show after this.
    void PanelsChanged();
    // Replaces one panel's text and repaints it; an equal text does nothing.
    void SetPanelText(int Index, const std::string& Value);
    // The panel's text as it is painted: whole where it fits, else cut and ended in "…".
    std::string ShownText(int Index);

    // A screen reader finds a status bar, named by AccessibleName, and hears each new name.
    TAccessibleRole AccessibleRole() const override { return arStatusBar; }

protected:
    void Paint() override;
    void BoundsChanged() override;
    void FontChanged() override;

private:
    // Where the panel's text goes in the client area.
    TRect TextBox(int Index) const;
    // The whole texts of the panels that do not fit, as the accessible description.
    void DescribeCutTexts();

    std::vector<TStatusPanel> FPanels;
};
