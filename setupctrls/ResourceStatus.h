// ResourceStatus.h: the resource verdicts in a popup's status bar. The machine's maps are read
// when a popup that shows verdicts is shown, never at start-up, through a reader that tests
// replace with fixtures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setupctrls/ResourceMaps.h"

class TStatusBar;
struct TResourceVerdict;

using TResourceMapsReader = std::function<TResourceMaps()>;
// Replaces how the maps are read; an empty reader reads the real files again.
void SetResourceMapsReader(TResourceMapsReader Reader);

// Holds the maps last read. A verdict goes into the status bar's first panel in short, and in
// full into its hint (shown as a tooltip) and the name a screen reader announces.
class TResourceStatus {
public:
    // Reads the maps afresh: a driver may have come or gone since the popup was last shown.
    void ReadMaps();

    // Nothing is shown before the maps are read.
    void ShowAddress(TStatusBar* Bar, std::uint32_t Typed) const;
    void ShowInterrupt(TStatusBar* Bar, int Irq) const;
    // The verdicts themselves, for a record of them; the maps must have been read.
    TResourceVerdict AddressVerdictOf(std::uint32_t Typed) const;
    TResourceVerdict InterruptVerdictOf(int Irq) const;
    // Says something else in the status bar, in the verdicts' two forms: Short in the panel, Full
    // as its hint and the name a screen reader announces.
    static void Tell(TStatusBar* Bar, const std::string& Short, const std::string& Full);
    // Empties the status bar, where there is nothing to check.
    static void Clear(TStatusBar* Bar);

private:
    std::optional<TResourceMaps> FMaps;
};
