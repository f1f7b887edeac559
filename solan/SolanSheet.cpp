// SolanSheet.cpp: the main window's setup sheet: the input range in words and as its jumpers,
// the address range of the card with its resource verdict, and the last calibration once a run
// that measured has ended in this session.
#include "solan/SolanForm.h"

#include <algorithm>

#include "setupctrls/check/ResourceVerdict.h"
#include "solan/SolanCard.h"

namespace {

// A driver library may report any number; a card's ports lie within the ISA bus's 0-FFFF.
bool WithinThePorts(std::uint32_t Base)
{
    return Base <= 0xFFFF - (SolanCard::WindowSize - 1);
}

}  // namespace

std::string TSolanForm::CardRange(std::int32_t Card) const
{
    const std::string Name = "Card " + std::to_string(Card);
    const std::optional<std::uint32_t> Base = SetSup->CardBase(Card);
    if (!Base)
        return Name;
    if (!WithinThePorts(*Base))
        return Name + " at " + AddressText(*Base) + " hex";
    return Name + " at " + AddressText(*Base) + " to " + AddressText(*Base + SolanCard::WindowSize - 1) + " hex";
}

std::int32_t TSolanForm::SheetCard() const
{
    return CalCardBox->Items()->Count() > 0 ? std::max(CalCardBox->ItemIndex(), 0) : 0;
}

std::string TSolanForm::CardAddressWords(const TInstalledCards* Cards, std::int32_t Card) const
{
    if (Cards == nullptr)
        return "Not known: the driver library has not said which cards are installed";
    if (!Cards->DriverAvailable)
        return "Not known: the driver library was not found";
    if (std::size_t(Card) >= Cards->Bases.size())
        return "Not known: no " + SetSup->CardName() + " card was found";
    const std::optional<std::uint32_t> Base = SetSup->CardBase(Card);
    if (!Base)
        return CardRange(Card) + ": the driver library gives no base address for it";
    if (!WithinThePorts(*Base))
        return CardRange(Card) + ": beyond the last port, FFFF hex, so the driver library's answer cannot be right";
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
    // The card has no jumpers and no circle: its words stand after the photograph's areas. Its
    // addresses are the driver's to give, and it takes no interrupt.
    const std::int32_t Card = SheetCard();
    TSheetArea Address{"Card Address", nullptr, {}, {CardAddressWords(SetSup->CardsForCheck(), Card)}, {}};
    const std::optional<std::uint32_t> Base = SetSup->CardBase(Card);
    if (Base && WithinThePorts(*Base)) {
        const std::uint32_t Last = *Base + SolanCard::WindowSize - 1;
        Sheet.PlanEntry.First = *Base;
        Sheet.PlanEntry.Last = Last;
        FResources.ReadFacts();
        const TResourceVerdict Verdict = RangeVerdict(*FResources.Facts(), *Base, Last);
        Address.Verdicts = {{Verdict.Record, Verdict.Collides()}};
        Sheet.CheckedAgainst = CheckedAgainst(*FResources.Facts());
    } else if (Base) {
        Sheet.WhyNoPlanEntry = "The driver library reports " + CardRange(Card) +
                               ", beyond the last port, FFFF hex, so where this board sits is not known.";
    } else {
        Sheet.WhyNoPlanEntry = "The driver library has reported no " + Sheet.CardName +
                               " card's base address, so where this board sits is not known.";
    }
    Sheet.Areas.push_back(std::move(Address));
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
