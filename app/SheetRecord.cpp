// SheetRecord.cpp: the main window's setup sheet, its settings in words with their resource
// verdicts, and the settings of a command line applied through the same controls a person uses.
#include <algorithm>

#include "app/template.h"
#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/check/ResourceVerdict.h"

namespace {

std::string FilterWords(const std::vector<std::string>& Inputs)
{
    if (Inputs.empty())
        return "No filters";
    return (Inputs.size() == 1 ? "Filter on input " : "Filters on inputs ") + WordList(Inputs);
}

}  // namespace

void TMainForm::OpenAllAreas()
{
    BasePanelEnter(this);
    IRQPanelEnter(this);
    FilterPanelEnter(this);
}

void TMainForm::ApplySettings(const TBoardSettings& Settings)
{
    OpenAllAreas();
    if (Settings.Address)
        SetAddress(*Settings.Address);
    if (Settings.Irq)
        ChooseInterrupt(*Settings.Irq);
    if (Settings.Filters)
        for (std::size_t Input = 0; Input < FilterChecks.size(); ++Input)
            FilterChecks[Input]->SetChecked(std::count(Settings.Filters->begin(), Settings.Filters->end(), int(Input)) > 0);
    if (Settings.AddressAuto || Settings.IrqAuto)
        ChooseFreeSettings(Settings.AddressAuto, Settings.IrqAuto);
}

// What the Suggest commands would choose, from the settings as they stand; a setting nothing
// leaves free stops the sheet, whose reader would otherwise take a taken setting for a free one.
void TMainForm::ChooseFreeSettings(bool Address, bool Irq)
{
    FResources.ReadFacts();
    if (Address) {
        const TSuggestion Suggestion =
            SuggestAddress(*FResources.Facts(), VarneDecode, VarneDecode.JumperAddress(TypedAddress()));
        if (!Suggestion.Value)
            throw EPageWriteError("--address auto: " + Suggestion.Full);
        SetAddress(*Suggestion.Value);
    }
    if (Irq) {
        const TSuggestion Suggestion = SuggestInterrupt(*FResources.Facts(), BoardInterrupts, ChosenInterrupt());
        if (!Suggestion.Value)
            throw EPageWriteError("--irq auto: " + Suggestion.Full);
        ChooseInterrupt(int(*Suggestion.Value));
    }
}

TSetupSheet TMainForm::SetupSheet()
{
    OpenAllAreas();
    // An address typed and not yet confirmed is the one the user asked for, confirmed as leaving
    // the edit does: one the jumpers cannot give stays as typed, and the sheet is refused.
    BaseEditExit(this);
    const std::string Refusal = BaseEditRefusal();
    FResources.ReadFacts();
    TSetupSheet Sheet = SheetOfBoard(*SetSup, BoardImage1, "KT-VARNE Settings", PROGRAM_VERSION);
    const std::uint32_t Address = TypedAddress();
    Sheet.PlanEntry.First = Address;
    Sheet.PlanEntry.Last = VarneDecode.LastPort(Address);
    if (!Refusal.empty()) {
        Sheet.Refused = "Base address " + Refusal + ".";
        Sheet.WhyNoPlanEntry = Sheet.Refused;
    }

    if (TSheetArea* Area = Sheet.AreaOf(BasePanel)) {
        Area->Values = {"Base address " + AddressText(Address) + " hex, ports " + AddressText(Address) + " to " +
                        AddressText(VarneDecode.LastPort(Address)) + " hex"};
        const TResourceVerdict Verdict = FResources.AddressVerdictOf(Address);
        Area->Verdicts = {{Verdict.Record, Verdict.Collides()}};
    }
    if (TSheetArea* Area = Sheet.AreaOf(IRQPanel)) {
        if (const int Irq = ChosenInterrupt(); Irq == 0) {
            Area->Values = {"No interrupt"};
        } else {
            Sheet.PlanEntry.Irq = Irq;
            Area->Values = {"Interrupt " + std::to_string(Irq)};
            const TResourceVerdict Verdict = FResources.InterruptVerdictOf(Irq);
            Area->Verdicts = {{Verdict.Record, Verdict.Collides()}};
        }
    }
    // The address always has a verdict, so the sheet always says what the check could see.
    if (const TResourceFacts* Facts = FResources.Facts())
        Sheet.CheckedAgainst = CheckedAgainst(*Facts);
    if (TSheetArea* Area = Sheet.AreaOf(FilterPanel)) {
        std::vector<std::string> Inputs;
        for (std::size_t Input = 0; Input < FilterChecks.size(); ++Input)
            if (FilterChecks[Input]->Checked())
                Inputs.push_back(std::to_string(Input));
        Area->Values = {FilterWords(Inputs)};
    }
    if (TSheetArea* Area = Sheet.AreaOf(UpgradePanel))
        Area->Values = {"Nothing to set: connect nothing to these pins"};
    return Sheet;
}

TSetupSheet TMainForm::MakeSheet(TObject*)
{
    return SetupSheet();
}
