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
#include "setupctrls/plan/PlanWatch.h"

class TStatusBar;
struct TResourceVerdict;
struct TSuggestion;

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

    TResourceStatus(const TResourceStatus&) = delete;
    TResourceStatus& operator=(const TResourceStatus&) = delete;

    // Where the boards come from that no kernel driver knows (the maker's cards, the stack plan's
    // boards), asked at every reading; none until one is given.
    void SetOtherBoards(TOtherBoardsSource Source);
    // Called once facts have been read, whenever they may no longer hold because the stack plan
    // changed: at once for a change this program made, and at LookAtPlanAgain for a change
    // another program made. The caller reads the facts again and shows its verdicts anew.
    void SetOnPlanChanged(std::function<void()> Changed);
    // Looks at the plan's file, its time and size only, and calls the plan's change handler when
    // the file is not as it was at the last reading: for a window that gets the keyboard back
    // from another program, which may have recorded a board meanwhile.
    void LookAtPlanAgain();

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
    // as its hint and the name a screen reader announces. In a popup, its text box shows the
    // panel's explanation again if a suggestion had taken its place.
    static void Tell(TStatusBar* Bar, const std::string& Short, const std::string& Full);
    // Says what a Suggest command chose as Tell does, and, in a popup, puts its account (what it
    // passed over, and whether the search went round) in the popup's text box, which has room
    // for it, in place of the panel's explanation until the status bar says something else.
    static void TellSuggestion(TStatusBar* Bar, const TSuggestion& Suggestion);
    // Empties the status bar, where there is nothing to check.
    static void Clear(TStatusBar* Bar);

private:
    static void Say(TStatusBar* Bar, const std::string& Short, const std::string& Full);
    void PlanChanged();

    std::optional<TAddressDecode> FDecode;
    TOtherBoardsSource FOtherBoards;
    std::optional<TResourceFacts> FFacts;
    std::function<void()> FOnPlanChanged;
    // The plan's file as the last reading found it.
    TPlanStamp FPlanStamp;
    TPlanWatch FPlanWatch{[this] { PlanChanged(); }};
};
