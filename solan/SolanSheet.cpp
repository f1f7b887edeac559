// SolanSheet.cpp: the main window's setup sheet: the input range in words and as its jumpers,
// the address range of the card, and the last calibration once a run that measured has ended in
// this session.
#include "solan/SolanForm.h"

#include "setupctrls/ResourceVerdict.h"
#include "solan/SolanCard.h"

std::string TSolanForm::CardRange(std::int32_t Card) const
{
    const std::string Name = "Card " + std::to_string(Card);
    const std::optional<std::uint32_t> Base = SetSup->CardBase(Card);
    if (!Base)
        return Name;
    return Name + " at " + AddressText(*Base) + " to " + AddressText(*Base + SolanCard::WindowSize - 1) + " hex";
}

std::string TSolanForm::CardAddressWords() const
{
    // Until the driver library has answered, its binding belongs to the query's thread.
    const TInstalledCards* Cards = SetSup->InstalledCards();
    if (Cards == nullptr)
        return "Not known: the driver library has not said which cards are installed";
    if (!Cards->DriverAvailable)
        return "Not known: the driver library was not found";
    const std::int32_t Card = CalCardBox->ItemIndex();
    if (Card < 0)
        return "Not known: no " + SetSup->CardName() + " card was found";
    if (!SetSup->CardBase(Card))
        return CardRange(Card) + ": the driver library gives no base address for it";
    return CardRange(Card);
}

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
    if (TSheetArea* Area = Sheet.AreaOf(RangePanel)) {
        const int Range = RangeBox->ItemIndex();
        Area->Values = {Range < 0 ? "No input range chosen" : "Input range " + (*RangeBox->Items())[Range] + " on all channels"};
    }
    // The card has no jumpers and no circle: its words stand after the photograph's areas.
    Sheet.Areas.push_back({"Card Address", nullptr, {}, {CardAddressWords()}, {}});
    if (FLastCalibration) {
        TSheetSection Results{"Last calibration", {FLastCalibration->Card + ", run ended " + FLastCalibration->Ended}};
        Results.Lines.insert(Results.Lines.end(), FLastCalibration->Lines.begin(), FLastCalibration->Lines.end());
        Sheet.Sections.push_back(Results);
    }
    return Sheet;
}

TSetupSheet TSolanForm::MakeSheet(TObject*)
{
    return SetupSheet();
}
