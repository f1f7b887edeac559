// Interrupt.cpp: the interrupt area. The eleven jumpers form a radio group kept in step with the
// interrupt list; the popup's status bar gives the verdict on the chosen interrupt.
#include "app/template.h"

#include <cstdlib>

#include "setupctrls/check/ResourceSuggest.h"

// The list is set to "None" at the first entry only: resetting it at every entry would leave a
// closed jumper standing beside "None".
void TMainForm::IRQPanelEnter(TObject*)
{
    const bool FirstEntry = IRQJumpers[0] == nullptr;
    TTwoJumper* const Jumpers[] = {IRQ0, IRQ1, IRQ2, IRQ3, IRQ4, IRQ5, IRQ6, IRQ7, IRQ8, IRQ9, IRQ10};
    for (std::size_t Index = 0; Index < IRQJumpers.size(); ++Index) {
        IRQJumpers[Index] = Jumpers[Index];
        IRQJumpers[Index]->SetTag(std::intptr_t(Index) + 1);
        // A screen reader names the jumper by its list item: "IRQ5" gives "IRQ 5 jumper".
        const std::string& Item = (*IRQBox->Items())[int(Index) + 1];
        IRQJumpers[Index]->SetAccessibleName("IRQ " + Item.substr(3) + " jumper");
    }
    if (FirstEntry)
        IRQBox->SetItemIndex(0);
}

void TMainForm::IRQJumperClick(TObject* Sender)
{
    // A jumper's tag is its item in the list; the jumper taken off leaves none.
    TTwoJumper* Jumper = As<TTwoJumper>(Sender);
    ChooseInterrupt(Jumper->Closed() ? InterruptOfItem(int(Jumper->Tag())) : 0);
}

void TMainForm::IRQBoxChange(TObject*)
{
    for (int Item = 1; Item <= int(IRQJumpers.size()); ++Item)
        if (TTwoJumper* Jumper = IRQJumpers[std::size_t(Item - 1)])
            Jumper->SetClosed(Item == IRQBox->ItemIndex());
    ShowInterruptVerdict();
}

void TMainForm::IRQBoxKeyPress(TObject* Sender, char& Key)
{
    // Enter confirms the text as leaving the list does; the character itself is discarded.
    if (Key == '\r') {
        IRQBoxExit(Sender);
        Key = 0;
    }
}

// Once the user moves on, the list shows the item its text names, typed in any case or as the
// bare number a technician types ("5", "irq 5"), with the jumpers in step as after a choice; a
// text that names no item gives way to the choice confirmed before it, and the status bar says
// why, so the list and the jumpers never disagree and no choice is lost to a slip. While such a
// text is typed the jumpers stand open, as it names none of them.
void TMainForm::IRQBoxExit(TObject*)
{
    const std::string Typed = IRQBox->Text();
    const std::optional<int> Named =
        IRQBox->ItemIndex() >= 0 ? std::optional<int>(ChosenInterrupt()) : InterruptNamed(Typed);
    ChooseInterrupt(Named.value_or(InterruptOfItem(FIrqChoice)));
    if (!Named)
        TellInterruptKept(Typed);
}

void TMainForm::TellInterruptKept(const std::string& Typed)
{
    TStatusBar* Status = PopupStatusOf(IRQPanel);
    if (Status == nullptr)
        return;
    std::string Interrupts;
    for (const int Irq : BoardInterrupts)
        Interrupts += (Interrupts.empty() ? "" : ", ") + std::to_string(Irq);
    const std::string Kept = IRQBox->Text();
    if (Typed.empty()) {
        TResourceStatus::Tell(Status, Kept + " kept: nothing typed", "No interrupt was typed, so " + Kept +
                                                                         " stays chosen.");
        return;
    }
    TResourceStatus::Tell(Status, Kept + " kept: '" + Typed + "' names no interrupt",
                          "'" + Typed + "' names no interrupt the board can generate (" + Interrupts +
                              " or None), so " + Kept + " stays chosen.");
}

// Going to another window leaves the list too, though the popup keeps it as its focused control.
void TMainForm::IRQPanelDeactivate(TObject* Sender)
{
    IRQBoxExit(Sender);
}

void TMainForm::IRQPopupShow(TObject*)
{
    FResources.ReadFacts();
    ShowInterruptVerdict();
}

int TMainForm::ChosenInterrupt() const
{
    return InterruptOfItem(IRQBox->ItemIndex());
}

int TMainForm::InterruptOfItem(int Item) const
{
    // The items read "None", then "IRQ3" to "IRQ15".
    return Item <= 0 ? 0 : std::atoi((*IRQBox->Items())[Item].c_str() + 3);
}

// The list shows the item's own text, also where a typed "irq 5" had already selected it.
void TMainForm::ChooseInterrupt(int Irq)
{
    const int Item = Irq == 0 ? 0 : IRQBox->Items()->IndexOf("IRQ" + std::to_string(Irq));
    if (Item < 0)
        return;
    FIrqChoice = Item;
    IRQBox->SetText((*IRQBox->Items())[Item]);
    // Setting the text from code raises no OnChange, so the jumpers are applied here.
    IRQBoxChange(this);
}

// "None", or a text that selects no item, uses no interrupt and needs no check.
void TMainForm::ShowInterruptVerdict()
{
    TStatusBar* Status = PopupStatusOf(IRQPanel);
    if (Status == nullptr)
        return;
    if (const int Irq = ChosenInterrupt())
        FResources.ShowInterrupt(Status, Irq);
    else
        TResourceStatus::Clear(Status);
}

// The nearest interrupt the jumpers can select, from the one chosen upward, that nothing known
// uses, chosen as a jumper would choose it; the status bar then says what and why.
void TMainForm::IRQSuggestClick(TObject*)
{
    FResources.ReadFacts();
    const TSuggestion Suggestion = SuggestInterrupt(*FResources.Facts(), BoardInterrupts, ChosenInterrupt());
    if (Suggestion.Value)
        ChooseInterrupt(int(*Suggestion.Value));
    if (TStatusBar* Status = PopupStatusOf(IRQPanel))
        TResourceStatus::TellSuggestion(Status, Suggestion);
}
