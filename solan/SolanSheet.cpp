// SolanSheet.cpp: the main window's setup sheet: the input range in words and as its jumpers,
// and the results of the last calibration when a run has measured in this session.
#include <algorithm>
#include <optional>

#include "solan/SolanCard.h"
#include "solan/SolanForm.h"

void TSolanForm::ApplySettings(const TRangeSettings& Settings)
{
    if (Settings.Range) {
        RangeBox->SetItemIndex(*Settings.Range);
        // Setting the index from code raises no OnChange, so the jumpers follow here.
        RangeBoxChange(this);
    }
}

TSetupSheet TSolanForm::SetupSheet()
{
    TSetupSheet Sheet = SheetOfBoard(*SetSup, BoardImage1, "KT-SOLAN Settings", PROGRAM_VERSION);
    // The card's addresses are the driver's to give: those of the card calibrated, else of the
    // first card. It takes no interrupt.
    if (const std::optional<std::uint32_t> Base = SetSup->CardBase(FCalibrated ? FCalibratedCard : 0)) {
        Sheet.PlanEntry.First = *Base;
        Sheet.PlanEntry.Last = *Base + SolanCard::BaseStep - 1;
    } else {
        Sheet.WhyNoPlanEntry = "The driver library has reported no " + Sheet.CardName +
                               " card's base address, so where this board sits is not known.";
    }
    if (TSheetArea* Area = Sheet.AreaOf(RangePanel)) {
        const int Range = RangeBox->ItemIndex();
        Area->Values = {Range < 0 ? "No input range chosen" : "Input range " + (*RangeBox->Items())[Range] + " on all channels"};
    }
    if (FCalibrated) {
        TSheetSection Results{"Last calibration", {}};
        for (int Line = 0; Line < CalResults->Items()->Count(); ++Line) {
            std::string Text = (*CalResults->Items())[Line];
            std::replace(Text.begin(), Text.end(), '\t', ' ');
            Results.Lines.push_back(Text);
        }
        Sheet.Sections.push_back(Results);
    }
    return Sheet;
}

TSetupSheet TSolanForm::MakeSheet(TObject*)
{
    return SetupSheet();
}
