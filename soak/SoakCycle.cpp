// SoakCycle.cpp: the user's actions of one soak cycle, fed through the test driver as a
// desktop delivers them, and the checks after it.
#include "soak/SoakCycle.h"

#include <cstdint>
#include <optional>

#include "platform/widgets/StdCtrls.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/controls/PopupForm.h"
#include "tests/app/TakenAddress.h"

namespace {

// Hex digits, the characters the filter refuses, and keys that edit.
const std::string TypedAlphabet = "0123456789abcdefABCDEF$ xz-+.\t";

constexpr int KeyReturn = 0x01000004;
constexpr int KeyHome = 0x01000010;
constexpr int KeyEnd = 0x01000011;
constexpr int KeyDelete = 0x01000007;

// Takes the first popup found among the circles linked to this one, so circles that share a popup
// give the same answer. Null while none of them has one.
TPopupForm* PopupOf(TBoardHighlight* Circle)
{
    for (TBoardHighlight* Linked : Circle->LinkedCircles())
        if (Linked->Popup() != nullptr)
            return Linked->Popup();
    return nullptr;
}

// True only when PopupOf finds a popup, which is why PressPopupButton may use its result unchecked
// after asking here.
bool Showing(TBoardHighlight* Circle)
{
    TPopupForm* Popup = PopupOf(Circle);
    return Popup != nullptr && Popup->Visible();
}

// The address the address jumpers show.
std::uint32_t JumperAddress()
{
    std::uint32_t Address = 0;
    // An open jumper counts as a 1 bit, and bit 2 sits at index 0. With only the jumpers at
    // indexes 6 and 7 open, bits 8 and 9 are set and the address is 300 hex.
    for (int Bit = 2; Bit <= 9; ++Bit)
        if (!BaseJumpers[std::size_t(Bit - 2)]->Closed())
            Address |= 1u << Bit;
    return Address;
}

}  // namespace

// The same seed gives the same picks, so a failing cycle can be repeated. Adding, removing or
// reordering a Pick changes every action after it.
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
    // Both tests count: a circle marked pinned whose popup is hidden is still clicked.
    if (Showing(Circle) && Circle->Pinned())
        return;
    FDriver.PointAtCentre(Circle);
    FDriver.ClickControl(Circle);
}

void TSoakCycle::PressPopupButton(TBoardHighlight* Circle, const char* Name)
{
    if (!Showing(Circle))
        return;
    // A name the popup lacks, or one that is no control, is passed over silently. A missing
    // DoneButton would still come to light, as a popup left open in BrokenInvariant.
    if (auto* Button = dynamic_cast<TControl*>(PopupOf(Circle)->FindComponent(Name)))
        FDriver.ClickControl(Button);
}

void TSoakCycle::TypeAddress()
{
    Pin(FForm->BaseHighlight);
    FDriver.ClickControl(FForm->BaseEdit);
    // Home, then Shift+End, selects the old text, so the first typed character replaces it.
    FDriver.PressKey(KeyHome, "", kmNone);
    FDriver.PressKey(KeyEnd, "", kmShift);
    // The jumpers follow each text on the way that names an address the board takes.
    FJumpersShow = JumperAddress();
    // Text that names no acceptable address leaves FJumpersShow alone, since the jumpers are
    // expected to stay at the last one taken.
    auto Follow = [this] {
        if (const std::optional<std::uint32_t> Taken = TakenAddress(FForm->BaseEdit->Text()))
            FJumpersShow = *Taken;
    };
    // Draws 0 to 11 characters; with 0 the old text is still selected when Delete may follow.
    for (int Length = Pick(12); Length > 0; --Length) {
        FDriver.Type(std::string(1, TypedAlphabet[std::size_t(Pick(int(TypedAlphabet.size())))]));
        Follow();
    }
    if (Pick(3) == 0) {
        FDriver.PressKey(KeyDelete, "\x7f", kmNone);
        Follow();
    }
    if (Pick(2) == 0) {
        FDriver.PressKey(KeyReturn, "\r", kmNone);
        Follow();
    }
    if (Pick(2) == 0) {
        const int Bit = 2 + Pick(8);
        FDriver.ClickControl(BaseJumpers[std::size_t(Bit - 2)]);
        // One click flips one jumper, so 300 hex with bit 5 clicked becomes 320 hex. Follow is not
        // used, because the edit is not what decides here.
        FJumpersShow ^= 1u << Bit;
    }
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
    // The first 20 characters of the alphabet are all hex digits, so this types text such as
    // "irq7" or "irqb"; otherwise it is IRQ2 to IRQ15.
    FDriver.Type(Pick(4) == 0 ? "irq" + std::string(1, TypedAlphabet[std::size_t(Pick(20))])
                              : "IRQ" + std::to_string(2 + Pick(14)));
}

void TSoakCycle::ToggleFilters()
{
    Pin(FForm->FilterHighlight);
    if (FilterChecks[0] == nullptr)
        return;
    FDriver.ClickControl(FilterChecks[std::size_t(Pick(16))]);
    // Drawn separately from the box above, so both clicks may land on one channel. Either way each
    // box and its jumper must agree afterwards.
    FDriver.ClickControl(FilterJumpers[std::size_t(Pick(16))]);
}

void TSoakCycle::WalkAndClose()
{
    TBoardHighlight* const Order[] = {FForm->BaseHighlight, FForm->IRQHighlight, FForm->FilterHighlight,
                                      FForm->UpgradeHighlight0};
    TBoardHighlight* Circle = Order[Pick(4)];
    Pin(Circle);
    PressPopupButton(Circle, Pick(2) == 0 ? "NextButton" : "PreviousButton");
    // Next or Previous may have brought up another circle's popup, so Done is offered to each;
    // those not showing are skipped.
    for (TBoardHighlight* Each : Order)
        PressPopupButton(Each, "DoneButton");
}

// Reports only the first breach found. It expects to run straight after Run, whose last step
// closes the popups.
std::string TSoakCycle::BrokenInvariant() const
{
    if (!FDriver.MessageBoxes().empty())
        return "an error box: " + FDriver.MessageBoxes().front().Text;
    // Must come before the checks below, which use the jumpers without testing for null.
    if (BaseJumpers[0] == nullptr || IRQJumpers[0] == nullptr || FilterJumpers[0] == nullptr)
        return "a panel was never built";
    // The jumpers show the last address the board took, or the one set on them; the edit is
    // marked refused exactly when its text names no address the board takes.
    const std::string& Text = FForm->BaseEdit->Text();
    if (JumperAddress() != FJumpersShow)
        return "the address jumpers moved away from " + AddressText(FJumpersShow) + " with '" + Text + "'";
    if (FForm->BaseEdit->AccessibleDescription().empty() != TakenAddress(Text).has_value())
        return "the address edit is marked wrongly for '" + Text + "'";
    // Jumper 0 belongs to list item 1. With item 3 chosen only the jumper at index 2 may be
    // closed; with item 0 or none chosen, all must be open.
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
