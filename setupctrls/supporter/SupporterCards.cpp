// SupporterCards.cpp: the installed cards' answer reaching the window. The build starts the
// driver library's query; each timer tick looks for its answer until it has come:
//
//   state      entered by                          left by
//   waiting    the build: "Asking the driver       the answer; the driver timeout passing
//              library which cards are installed..."
//              and an empty title
//   overdue    the timeout: "The driver library    the answer, however late
//              has not answered for 3 seconds."
//              under the title of no card found
//   answered   the answer: the provider's texts,   (final)
//              or "No Card Found", and the title
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/supporter/SupportForms.h"

void TSetupSupporter::SetDriverTimeout(std::chrono::milliseconds Value)
{
    FDriverTimeout = Value;
    for (TCardQuery* Query : {FCardQuery.get(), FCheckQuery.get()})
        if (Query != nullptr)
            Query->SetLimit(Value);
}

void TSetupSupporter::PollCardQuery()
{
    if (FCardQuery == nullptr || FInstalledCards)
        return;
    std::optional<TInstalledCards> Answer = FCardQuery->Answer();
    if (!Answer) {
        if (!FCardsOverdue && FCardQuery->Overdue()) {
            FCardsOverdue = true;
            PCIForm->PCIMemo->SetLines(TStrings{DriverSilence(FDriverTimeout) + "."});
            ShowTitle(false);
        }
        return;
    }
    // Taken before the provider is asked: a provider that fails is reported once, not at
    // every tick.
    FInstalledCards = std::move(Answer);
    UpdateTimer();
    ShowTitle(FillCardsWindow());
    if (OnCardsArrived)
        OnCardsArrived(this);
}

void TSetupSupporter::PollCheckQuery()
{
    if (FCheckQuery == nullptr || FCheckCards)
        return;
    FCheckCards = FCheckQuery->Answer();
    if (!FCheckCards)
        return;
    UpdateTimer();
    if (OnCardsArrived)
        OnCardsArrived(this);
}

const TInstalledCards* TSetupSupporter::CardsForCheck()
{
    if (OnGetCardString.Assigned() && FCheckQuery == nullptr)
        return InstalledCards();
    if (FCheckQuery == nullptr) {
        FCheckQuery = std::make_unique<TCardQuery>(MaxCards, FDriverTimeout);
        UpdateTimer();
    }
    // Taken here without raising OnCardsArrived: the caller is about to use the answer.
    if (!FCheckCards && (FCheckCards = FCheckQuery->Answer()))
        UpdateTimer();
    return FCheckCards ? &*FCheckCards : nullptr;
}

bool TSetupSupporter::CardsForCheckOverdue() const
{
    const TCardQuery* Query = FCheckQuery != nullptr ? FCheckQuery.get() : FCardQuery.get();
    return Query != nullptr && Query->Overdue();
}

const TInstalledCards* TSetupSupporter::WaitCardsForCheck()
{
    if (FCardQuery != nullptr) {
        FCardQuery->WaitAnswered(FDriverTimeout);
        PollCardQuery();
        return InstalledCards();
    }
    // Without the build (a sheet written from the command line) the check asks by itself, even
    // in a program with a cards window, which then never asks.
    if (FCheckQuery == nullptr)
        FCheckQuery = std::make_unique<TCardQuery>(MaxCards, FDriverTimeout);
    FCheckQuery->WaitAnswered(FDriverTimeout);
    if (!FCheckCards)
        FCheckCards = FCheckQuery->Answer();
    return FCheckCards ? &*FCheckCards : nullptr;
}

bool TSetupSupporter::FillCardsWindow()
{
    // Without the library's count there are no cards to ask about.
    const std::int32_t Count = std::int32_t(FInstalledCards->Bases.size());
    bool Found = false;
    if (Count > 0) {
        TMemo* Memo = PCIForm->PCIMemo;
        Memo->Lines()->Clear();
        for (std::int32_t Card = 0; Card < Count; ++Card) {
            const std::string Text = OnGetCardString(this, Card);
            if (Text.empty())
                continue;
            Memo->Lines()->Add(Text);
            Found = true;
        }
    }
    if (!Found)
        PCIForm->PCIMemo->SetLines(TStrings{"No Card Found"});
    return Found;
}

std::optional<std::uint32_t> TSetupSupporter::CardBase(std::int32_t CardIndex) const
{
    const std::optional<TInstalledCards>& Cards = FInstalledCards ? FInstalledCards : FCheckCards;
    if (!Cards || CardIndex < 0 || std::size_t(CardIndex) >= Cards->Bases.size())
        return std::nullopt;
    return Cards->Bases[std::size_t(CardIndex)];
}
