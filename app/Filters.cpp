// Filters.cpp: the filter area. Each channel's jumper and check box follow each other both ways.
#include "app/template.h"

// Replaces the stored tags of the second column of boxes (0 to 7 again) with their numbers.
void TMainForm::FilterPanelEnter(TObject*)
{
    TTwoJumper* const Jumpers[] = {FJ0, FJ1, FJ2,  FJ3,  FJ4,  FJ5,  FJ6,  FJ7,
                                   FJ8, FJ9, FJ10, FJ11, FJ12, FJ13, FJ14, FJ15};
    TCheckBox* const Checks[] = {FilterCheck0,  FilterCheck1,  FilterCheck2,  FilterCheck3,
                                 FilterCheck4,  FilterCheck5,  FilterCheck6,  FilterCheck7,
                                 FilterCheck8,  FilterCheck9,  FilterCheck10, FilterCheck11,
                                 FilterCheck12, FilterCheck13, FilterCheck14, FilterCheck15};
    for (std::size_t Channel = 0; Channel < FilterJumpers.size(); ++Channel) {
        FilterJumpers[Channel] = Jumpers[Channel];
        FilterChecks[Channel] = Checks[Channel];
        FilterJumpers[Channel]->SetTag(std::intptr_t(Channel));
        FilterChecks[Channel]->SetTag(std::intptr_t(Channel));
        // A screen reader names the jumper after its box: "Filter 3 jumper".
        FilterJumpers[Channel]->SetAccessibleName(FilterChecks[Channel]->Caption() + " jumper");
    }
}

void TMainForm::FilterCheckClick(TObject* Sender)
{
    const std::intptr_t Channel = As<TCheckBox>(Sender)->Tag();
    if (Channel < 0 || Channel >= std::intptr_t(FilterJumpers.size()) || FilterJumpers[Channel] == nullptr)
        return;
    FilterJumpers[Channel]->SetClosed(FilterChecks[Channel]->Checked());
}

void TMainForm::TwoJumperClick(TObject* Sender)
{
    const std::intptr_t Channel = As<TTwoJumper>(Sender)->Tag();
    if (Channel < 0 || Channel >= std::intptr_t(FilterChecks.size()) || FilterChecks[Channel] == nullptr)
        return;
    // A changed box raises its OnClick: FilterCheckClick runs nested and changes nothing more.
    FilterChecks[Channel]->SetChecked(FilterJumpers[Channel]->Closed());
    // The keyboard goes to the box of the same channel, which sets the same filter by keys.
    if (FilterChecks[Channel]->CanFocus())
        FilterChecks[Channel]->SetFocus();
}
