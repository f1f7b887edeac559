// SoakCycle.cpp: the user's actions of one soak cycle, fed through the test driver as a
// desktop delivers them, and the checks after it.
#include "soak/SoakCycle.h"

#include <cstdint>

#include "platform/widgets/StdCtrls.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// Hex digits, the characters the filter refuses, and keys that edit.
const std::string TypedAlphabet = "0123456789abcdefABCDEF$ xz-+.\t";

constexpr int KeyReturn = 0x01000004;
constexpr int KeyHome = 0x01000010;
constexpr int KeyEnd = 0x01000011;
constexpr int KeyDelete = 0x01000007;

TPopupForm* PopupOf(TBoardHighlight* Circle)
{
    for (TBoardHighlight* Linked : Circle->LinkedCircles())
        if (Linked->Popup() != nullptr)
            return Linked->Popup();
    return nullptr;
}

bool Showing(TBoardHighlight* Circle)
{
    TPopupForm* Popup = PopupOf(Circle);
    return Popup != nullptr && Popup->Visible();
}

// The address a text names, as the jumpers show it, or -1 when the text is no address.
long AddressOf(const std::string& Text)
{
    if (Text.empty() || Text.size() > 8 || Text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return -1;
    return long(std::stoul(Text, nullptr, 16) & 0x3FC);
}

}  // namespace

TSoakCycle::TSoakCycle(TMainForm* Form, TTestDriver& Driver, unsigned Seed)
    : FForm(Form), FDriver(Driver), FRandom(Seed)
{
}

void TSoakCycle::Run()
{
    FDriver.MovePointer({0, 0});
    for (TBoardHighlight* Circle : {FForm->BaseHighlight, FForm->IRQHighlight, FForm->FilterHighlight,
                                    FForm->UpgradeHighlight0, FForm->UpgradeHighlight1})
        FDriver.PointAtCentre(Circle);
    TypeAddress();
    ChooseInterrupt();
    ToggleFilters();
    WalkAndClose();
}

void TSoakCycle::Pin(TBoardHighlight* Circle)
{
    if (Showing(Circle) && Circle->Pinned())
        return;
    FDriver.PointAtCentre(Circle);
    FDriver.ClickControl(Circle);
}

void TSoakCycle::PressPopupButton(TBoardHighlight* Circle, const char* Name)
{
    if (!Showing(Circle))
        return;
    if (auto* Button = dynamic_cast<TControl*>(PopupOf(Circle)->FindComponent(Name)))
        FDriver.ClickControl(Button);
}

void TSoakCycle::TypeAddress()
{
    Pin(FForm->BaseHighlight);
    FDriver.ClickControl(FForm->BaseEdit);
    FDriver.PressKey(KeyHome, "", kmNone);
    FDriver.PressKey(KeyEnd, "", kmShift);
    std::string Typed;
    for (int Length = Pick(12); Length > 0; --Length)
        Typed += TypedAlphabet[std::size_t(Pick(int(TypedAlphabet.size())))];
    FDriver.Type(Typed);
    if (Pick(3) == 0)
        FDriver.PressKey(KeyDelete, "\x7f", kmNone);
    if (Pick(2) == 0)
        FDriver.PressKey(KeyReturn, "\r", kmNone);
    if (Pick(2) == 0 && BaseJumpers[0] != nullptr)
        FDriver.ClickControl(BaseJumpers[std::size_t(Pick(8))]);
}

void TSoakCycle::ChooseInterrupt()
{
    Pin(FForm->IRQHighlight);
    if (Pick(2) == 0 && IRQJumpers[0] != nullptr) {
        FDriver.ClickControl(IRQJumpers[std::size_t(Pick(11))]);
        return;
    }
    FDriver.ClickControl(FForm->IRQBox);
    FForm->IRQBox->SetText("");
    FDriver.Type(Pick(4) == 0 ? "irq" + std::string(1, TypedAlphabet[std::size_t(Pick(20))])
                              : "IRQ" + std::to_string(2 + Pick(14)));
}

void TSoakCycle::ToggleFilters()
{
    Pin(FForm->FilterHighlight);
    if (FilterChecks[0] == nullptr)
        return;
    FDriver.ClickControl(FilterChecks[std::size_t(Pick(16))]);
    FDriver.ClickControl(FilterJumpers[std::size_t(Pick(16))]);
}

void TSoakCycle::WalkAndClose()
{
    TBoardHighlight* const Order[] = {FForm->BaseHighlight, FForm->IRQHighlight, FForm->FilterHighlight,
                                      FForm->UpgradeHighlight0};
    TBoardHighlight* Circle = Order[Pick(4)];
    Pin(Circle);
    PressPopupButton(Circle, Pick(2) == 0 ? "NextButton" : "PreviousButton");
    for (TBoardHighlight* Each : Order)
        PressPopupButton(Each, "DoneButton");
}

std::string TSoakCycle::BrokenInvariant() const
{
    if (!FDriver.MessageBoxes().empty())
        return "an error box: " + FDriver.MessageBoxes().front().Text;
    if (BaseJumpers[0] == nullptr || IRQJumpers[0] == nullptr || FilterJumpers[0] == nullptr)
        return "a panel was never built";
    const long Address = AddressOf(FForm->BaseEdit->Text());
    if (Address >= 0)
        for (int Bit = 2; Bit <= 9; ++Bit)
            if (BaseJumpers[std::size_t(Bit - 2)]->Closed() != (((Address >> Bit) & 1) == 0))
                return "address jumper " + std::to_string(Bit) + " disagrees with '" + FForm->BaseEdit->Text() + "'";
    for (int Item = 1; Item <= 11; ++Item)
        if (IRQJumpers[std::size_t(Item - 1)]->Closed() != (Item == FForm->IRQBox->ItemIndex()))
            return "interrupt jumper " + std::to_string(Item) + " disagrees with the list";
    for (std::size_t Channel = 0; Channel < 16; ++Channel)
        if (FilterJumpers[Channel]->Closed() != FilterChecks[Channel]->Checked())
            return "filter jumper " + std::to_string(Channel) + " disagrees with its box";
    for (TBoardHighlight* Circle : {FForm->BaseHighlight, FForm->IRQHighlight, FForm->FilterHighlight,
                                    FForm->UpgradeHighlight0})
        if (Showing(Circle))
            return "a popup stayed open after Done";
    return {};
}
