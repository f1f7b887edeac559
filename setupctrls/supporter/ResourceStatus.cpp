// ResourceStatus.cpp: reading the facts on demand and writing verdicts into a status bar, and a
// suggestion's account into its popup's text box.
#include "setupctrls/supporter/ResourceStatus.h"

#include <cstdlib>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/plan/StackPlan.h"

namespace {

// The folder the kernel's files are read under: KT_SETTINGS_SYSTEM_ROOT when set, so that a
// script or a test can check against another computer's files copied there; else this computer.
std::string SystemRoot()
{
    const char* Root = std::getenv("KT_SETTINGS_SYSTEM_ROOT");
    return Root != nullptr ? Root : "";
}

TResourceFactsReader& Reader()
{
    static TResourceFactsReader Current;
    return Current;
}

// The popup whose status bar Bar is, or nullptr.
TPopupForm* PopupOf(const TStatusBar* Bar)
{
    auto* Popup = dynamic_cast<TPopupForm*>(Bar->Parent());
    return Popup != nullptr && Popup->PopupStatus == Bar ? Popup : nullptr;
}

TMemo* TextBoxBeside(const TStatusBar* Bar)
{
    TPopupForm* Popup = PopupOf(Bar);
    return Popup != nullptr ? dynamic_cast<TMemo*>(Popup->FindComponent("StatusMemo")) : nullptr;
}

// The panel the popup explains, whose lines its text box shows.
const TRadioPanel* ExplainedPanel(const TStatusBar* Bar)
{
    TPopupForm* Popup = PopupOf(Bar);
    return Popup != nullptr && Popup->Highlight() != nullptr ? Popup->Highlight()->RadioPanel() : nullptr;
}

}  // namespace

void SetResourceFactsReader(TResourceFactsReader Value)
{
    Reader() = std::move(Value);
}

TResourceStatus::TResourceStatus(const TAddressDecode& Decode)
    : FDecode(Decode)
{
}

void TResourceStatus::SetOtherBoards(TOtherBoardsSource Source)
{
    FOtherBoards = std::move(Source);
}

void TResourceStatus::SetOnPlanChanged(std::function<void()> Changed)
{
    FOnPlanChanged = std::move(Changed);
}

void TResourceStatus::LookAtPlanAgain()
{
    if (FFacts && StackPlanStamp(StackPlanPath()) != FPlanStamp)
        PlanChanged();
}

// Nothing was checked before the first reading, and the next showing reads afresh anyway.
void TResourceStatus::PlanChanged()
{
    if (FFacts && FOnPlanChanged)
        FOnPlanChanged();
}

void TResourceStatus::ReadFacts()
{
    // Stamped before the boards are read, so that a change made while they are read is seen at
    // the next look.
    FPlanStamp = StackPlanStamp(StackPlanPath());
    FFacts = Reader() ? Reader()() : ReadResourceFacts(SystemRoot());
    if (FOtherBoards)
        for (TOtherBoard& Board : FOtherBoards())
            FFacts->Boards.push_back(std::move(Board));
}

void TResourceStatus::ShowAddress(TStatusBar* Bar, std::uint32_t Typed) const
{
    if (!FFacts || !FDecode)
        return;
    const TResourceVerdict Verdict = AddressVerdictOf(Typed);
    Tell(Bar, Verdict.Short, Verdict.Full);
}

void TResourceStatus::ShowInterrupt(TStatusBar* Bar, int Irq) const
{
    if (!FFacts)
        return;
    const TResourceVerdict Verdict = InterruptVerdictOf(Irq);
    Tell(Bar, Verdict.Short, Verdict.Full);
}

TResourceVerdict TResourceStatus::AddressVerdictOf(std::uint32_t Typed) const
{
    return AddressVerdict(FFacts.value(), FDecode.value(), Typed);
}

TResourceVerdict TResourceStatus::InterruptVerdictOf(int Irq) const
{
    return InterruptVerdict(FFacts.value(), Irq);
}

void TResourceStatus::Tell(TStatusBar* Bar, const std::string& Short, const std::string& Full)
{
    Say(Bar, Short, Full);
    const TRadioPanel* Panel = ExplainedPanel(Bar);
    TMemo* Box = TextBoxBeside(Bar);
    if (Panel != nullptr && Box != nullptr && !(*Box->Lines() == *Panel->Lines()))
        Box->SetLines(*Panel->Lines());
}

void TResourceStatus::TellSuggestion(TStatusBar* Bar, const TSuggestion& Suggestion)
{
    Say(Bar, Suggestion.Short, Suggestion.Full);
    if (TMemo* Box = TextBoxBeside(Bar))
        Box->SetLines(TStrings{Suggestion.Full});
}

void TResourceStatus::Say(TStatusBar* Bar, const std::string& Short, const std::string& Full)
{
    Bar->SetPanelText(0, Short);
    Bar->SetHint(Full);
    Bar->SetParentShowHint(false);
    Bar->SetShowHint(true);
    Bar->SetAccessibleName(Full);
}

void TResourceStatus::Clear(TStatusBar* Bar)
{
    Tell(Bar, "", "");
}
