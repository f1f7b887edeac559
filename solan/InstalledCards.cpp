// InstalledCards.cpp: the text of one installed card for the supporter's cards window: its
// number and the base address the driver library reports for it. The same line offers the
// card in the calibration popup.
#include "solan/SolanForm.h"

#include <cstdio>

// The supporter asks about every installed card once, in order, as the driver library's answer
// fills its cards window: the cards it lists are the cards the calibration offers. The base
// address comes with that answer, so the window's thread never waits on the driver here.
std::string TSolanForm::SetSupGetCardString(TObject*, std::int32_t CardIndex)
{
    std::string Text = "Card " + std::to_string(CardIndex) + ": " + SetSup->CardName();
    if (const std::optional<std::uint32_t> Base = SetSup->CardBase(CardIndex)) {
        char Digits[16];
        std::snprintf(Digits, sizeof Digits, "%X", unsigned(*Base));
        Text += std::string(" at ") + Digits + " hex";
    }
    CalCardBox->Items()->Add(Text);
    if (CalCardBox->ItemIndex() < 0)
        CalCardBox->SetItemIndex(0);
    return Text;
}
