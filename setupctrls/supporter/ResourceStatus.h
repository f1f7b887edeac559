// ResourceStatus.h: the resource verdicts in a popup's status bar. The machine's facts are read
// when a popup that shows verdicts is shown, never at start-up, through a reader that tests
// replace with fixtures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setupctrls/check/AddressDecode.h"
#include "setupctrls/check/ResourceFacts.h"

class TStatusBar;
struct TResourceVerdict;

using TResourceFactsReader = std::function<TResourceFacts()>;
// Replaces how the facts are read; an empty reader reads this computer again.
void SetResourceFactsReader(TResourceFactsReader Reader);

using TOtherBoardsSource = std::function<std::vector<TOtherBoard>()>;

// Holds the facts last read. A verdict goes into the status bar's first panel in short, and in
// full into its hint (shown as a tooltip) and the name a screen reader announces.
class TResourceStatus {
public:
    // For a board whose address no jumpers set (a driver gives it): no address verdict is
    // given, and its ranges are judged on the facts read.
    TResourceStatus() = default;
    // For a board whose jumpers set its address as its decode says, which the address verdicts
    // go by.
    explicit TResourceStatus(const TAddressDecode& Decode);

    // Where the boards come from that no kernel driver knows (the maker's cards, the stack plan's
    // boards), asked at every reading; none until one is given.
    void SetOtherBoards(TOtherBoardsSource Source);

    // Reads the facts afresh: a driver or a board may have come or gone since the popup was last
    // shown.
    void ReadFacts();
    // The facts last read, or nullptr before the first reading.
    const TResourceFacts* Facts() const { return FFacts ? &*FFacts : nullptr; }

    // Nothing is shown before the facts are read. An address is only shown on a status given
    // the board's decode.
    void ShowAddress(TStatusBar* Bar, std::uint32_t Typed) const;
    void ShowInterrupt(TStatusBar* Bar, int Irq) const;
    // The verdicts themselves, for a record of them; the facts must have been read, and for an
    // address the status must have been given the board's decode.
    TResourceVerdict AddressVerdictOf(std::uint32_t Typed) const;
    TResourceVerdict InterruptVerdictOf(int Irq) const;
    // Says something else in the status bar, in the verdicts' two forms: Short in the panel, Full
    // as its hint and the name a screen reader announces.
    static void Tell(TStatusBar* Bar, const std::string& Short, const std::string& Full);
    // Empties the status bar, where there is nothing to check.
    static void Clear(TStatusBar* Bar);

private:
    std::optional<TAddressDecode> FDecode;
    TOtherBoardsSource FOtherBoards;
    std::optional<TResourceFacts> FFacts;
};
