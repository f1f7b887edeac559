// InputRange.cpp: the input-range selector. Its four jumpers form a radio group, so exactly
// one stays installed; the range list and the jumpers follow each other both ways.
#include "solan/SolanForm.h"

std::array<TTwoJumper*, 4> TSolanForm::RangeJumpers() const
{
    return {RangeJumper0, RangeJumper1, RangeJumper2, RangeJumper3};
}

// The panel has already settled its jumpers when this runs; the list follows them.
void TSolanForm::RangePanelRadioChange(TObject*)
{
    ShowJumperRangeInList();
}

void TSolanForm::RangeBoxChange(TObject*)
{
    const int Range = RangeBox->ItemIndex();
    // No range chosen leaves the jumpers as they are: one of them must stay installed.
    if (Range < 0)
        return;
    const std::array<TTwoJumper*, 4> Jumpers = RangeJumpers();
    for (int Index = 0; Index < int(Jumpers.size()); ++Index)
        Jumpers[std::size_t(Index)]->SetClosed(Index == Range);
}

void TSolanForm::ShowJumperRangeInList()
{
    const std::array<TTwoJumper*, 4> Jumpers = RangeJumpers();
    for (int Index = 0; Index < int(Jumpers.size()); ++Index)
        if (Jumpers[std::size_t(Index)]->Closed())
            RangeBox->SetItemIndex(Index);
}

void TSolanForm::NameRangeControls()
{
    RangeBox->SetAccessibleName(RangeLabel->Caption());
    const std::array<TLabel*, 4> Labels = {RangeLabel0, RangeLabel1, RangeLabel2, RangeLabel3};
    const std::array<TTwoJumper*, 4> Jumpers = RangeJumpers();
    for (std::size_t Index = 0; Index < Jumpers.size(); ++Index)
        Jumpers[Index]->SetAccessibleName(Labels[Index]->Caption() + " range jumper");
}
