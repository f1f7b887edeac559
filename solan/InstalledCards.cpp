// InstalledCards.cpp: the text of one installed card for the supporter's cards window: its
// number and the base address the driver library reports for it.
#include "solan/SolanForm.h"

#include <cstdio>

#include "driver/LLMVWDM.h"

std::string TSolanForm::SetSupGetCardString(TObject*, std::int32_t CardIndex)
{
    std::string Text = "Card " + std::to_string(CardIndex) + ": " + SetSup->CardName();
    if (LLMVWDM::QueryBARBase == nullptr)
        return Text;
    char Base[16];
    std::snprintf(Base, sizeof Base, "%X", unsigned(LLMVWDM::QueryBARBase(CardIndex, 0)));
    return Text + " at " + Base + " hex";
}
