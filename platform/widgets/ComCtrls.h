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

class TStatusBar : public TCustomControl {
    CLASS_NAME(TStatusBar)
public:
    explicit TStatusBar(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    TStatusPanel& Panel(int Index) { return FPanels.at(std::size_t(Index)); }
    TStatusPanel& AddPanel();
    // Panels changed through Panel() show after this.
    void PanelsChanged() { Invalidate(); }
    // Replaces one panel's text and repaints it; an equal text does nothing.
    void SetPanelText(int Index, const std::string& Value);

    // A screen reader finds a status bar, named by AccessibleName, and hears each new name.
    TAccessibleRole AccessibleRole() const override { return arStatusBar; }

protected:
    void Paint() override;

private:
    std::vector<TStatusPanel> FPanels;
};
