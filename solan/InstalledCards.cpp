// InstalledCards.cpp: the text of one installed card for the supporter's cards window: its
// number and the base address the driver library reports for it. The same line offers the
// card in the calibration popup.
#include "solan/SolanForm.h"

#include <cstdio>

#include "driver/LLMVWDM.h"

// The supporter asks about every installed card once, in order, as it builds its cards window:
// the cards it lists are the cards the calibration offers.
std::string TSolanForm::SetSupGetCardString(TObject*, std::int32_t CardIndex)
{
    std::string Text = "Card " + std::to_string(CardIndex) + ": " + SetSup->CardName();
    if (LLMVWDM::QueryBARBase != nullptr) {
        char Base[16];
        std::snprintf(Base, sizeof Base, "%X", unsigned(LLMVWDM::QueryBARBase(CardIndex, 0)));
        Text += std::string(" at ") + Base + " hex";
    }
    CalCardBox->Items()->Add(Text);
    if (CalCardBox->ItemIndex() < 0)
        CalCardBox->SetItemIndex(0);
    return Text;
}
