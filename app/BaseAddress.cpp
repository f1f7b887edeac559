// BaseAddress.cpp: the base-address area. The eight address jumpers and the hexadecimal edit
// follow each other both ways, but for an address the board cannot take, which the edit refuses;
// the popup's status bar gives the verdict on the address or the refusal.
#include "app/template.h"

#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/check/ResourceVerdict.h"

namespace {

constexpr int FirstAddressBit = 2;
// The highest address the jumpers give, 3FC, has three digits, and the edit takes no more.
constexpr std::size_t MostDigits = 3;

// The address the jumpers show: the bits of the open ones.
std::uint32_t JumperAddress()
{
    std::uint32_t Value = 0;
    for (TTwoJumper* Jumper : BaseJumpers)
        if (Jumper != nullptr && !Jumper->Closed())
            Value += 1u << Jumper->Tag();
    return Value;
}

}  // namespace

// The address jumpers are built at the first entry only and kept afterwards: building a fresh
// set at every entry would stack hidden copies in the panel and show 304 whatever the edit holds.
void TMainForm::BasePanelEnter(TObject*)
{
    if (BaseJumpers[0] != nullptr)
        return;
    for (int Bit = FirstAddressBit; Bit <= 9; ++Bit) {
        auto* Jumper = new TTwoJumper(this);
        Jumper->SetOrientation(otDown);
        Jumper->SetTag(Bit);
        Jumper->SetLeft(96);
        Jumper->SetTop(16 * Bit - 16);
        Jumper->SetParent(BasePanel);
        // The pattern of the stored address 304: bits 2, 8 and 9 set, so those jumpers open.
        Jumper->SetClosed(Bit >= 3 && Bit <= 7);
        Jumper->OnClick = TNotifyEvent(this, &TMainForm::BaseJumperClick);
        Jumper->SetAccessibleName("Address bit " + std::to_string(Bit) + " jumper");
        BaseJumpers[Bit - FirstAddressBit] = Jumper;

        auto* Number = new TLabel(this);
        Number->SetAutoSize(false);
        Number->SetLayout(tlCenter);
        Number->SetLeft(132);
        Number->SetTop(16 * Bit - 16);
        Number->SetCaption(std::to_string(Bit));
        Number->SetParent(BasePanel);
        BaseLabels[Bit - FirstAddressBit] = Number;
    }
}

void TMainForm::BaseEditKeyPress(TObject* Sender, char& Key)
{
    // Enter confirms the address as leaving the edit does; the character itself is discarded.
    if (Key == '\r')
        BaseEditExit(Sender);
    if (Key >= 'a' && Key <= 'f')
        Key = char(Key - 'a' + 'A');
    const bool Digit = (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F');
    const bool Room = BaseEdit->Text().size() - std::size_t(BaseEdit->SelLength()) < MostDigits;
    // Esc passes on to the popup, where it is the Done button.
    if (!(Key == '\b' || Key == '\x1b' || (Digit && Room)))
        Key = 0;
}

// Pasted text is read whole, as the command line reads its --address: "0x2a8" goes in as 2A8.
// What would leave the edit holding no address, or more digits than the highest address has,
// goes in not at all, and the status bar says why; the key filter would otherwise drop the "x"
// and the digits beyond the third one by one and leave another address standing.
void TMainForm::BaseEditPaste(TObject*, std::string& Text)
{
    if (Text.empty())
        return;
    const std::optional<std::uint32_t> Named = AddressNamed(Text);
    const std::string& Shown = BaseEdit->Text();
    const std::size_t Start = std::size_t(BaseEdit->SelStart());
    const std::string Kept = Named ? AddressText(*Named) : "";
    const std::string Whole = Shown.substr(0, Start) + Kept + Shown.substr(Start + std::size_t(BaseEdit->SelLength()));
    if (Named && Whole.size() <= MostDigits) {
        Text = Kept;
        return;
    }
    const std::string Refusal = !Named                     ? NoAddressRefusal(Text)
                                : Kept.size() > MostDigits ? AddressRefusal(*Named)
                                                           : AddressRefusal(*AddressNamed(Whole));
    Text.clear();
    if (TStatusBar* Status = PopupStatusOf(BasePanel))
        TResourceStatus::Tell(Status, Refusal, "Nothing was pasted: " + Refusal + ".");
}

// The text the edit holds is read as the command line's --address is: the two take the same texts.
std::uint32_t TMainForm::TypedAddress() const
{
    return AddressNamed(BaseEdit->Text()).value_or(JumperAddress());
}

std::string TMainForm::BaseEditRefusal() const
{
    const std::string& Text = BaseEdit->Text();
    const std::optional<std::uint32_t> Named = AddressNamed(Text);
    return Named ? AddressRefusal(*Named) : NoAddressRefusal(Text);
}

// The jumpers follow only an address the board can take: one it cannot take is refused, and the
// jumpers keep the last one it could, so that no pattern is shown for an address never asked for.
void TMainForm::BaseEditChange(TObject*)
{
    if (BaseEditRefusal().empty()) {
        const std::uint32_t Value = TypedAddress();
        // The text stays as typed until it is confirmed: "0304" becomes "304" once left.
        for (int Bit = 9; Bit >= FirstAddressBit; --Bit)
            if (TTwoJumper* Jumper = BaseJumpers[Bit - FirstAddressBit])
                Jumper->SetClosed(((Value >> Bit) & 1) == 0);
    }
    ShowAddressVerdict();
}

// Once the user moves on, the edit shows an address the board takes in its canonical form, and a
// text that is no number gives way to the jumpers' address; a refused address stays as typed,
// marked, for the user to mend.
void TMainForm::BaseEditExit(TObject*)
{
    if (!AddressNamed(BaseEdit->Text()))
        BaseEdit->SetText(AddressText(JumperAddress()));
    else if (BaseEditRefusal().empty())
        BaseEdit->SetText(AddressText(TypedAddress()));
}

void TMainForm::SetAddress(std::uint32_t Address)
{
    BaseEdit->SetText(AddressText(Address));
    BaseEditExit(this);
}

// Going to another window leaves the edit too, though the popup keeps it as its focused control.
void TMainForm::BasePanelDeactivate(TObject* Sender)
{
    BaseEditExit(Sender);
}

void TMainForm::BaseJumperClick(TObject*)
{
    BaseEdit->SetText(AddressText(JumperAddress()));
    BaseEdit->SetSelStart(0);
    BaseEdit->SetSelLength(3);
}

void TMainForm::BasePopupShow(TObject*)
{
    FResources.ReadFacts();
    ShowAddressVerdict();
}

// The verdict on the address the edit holds; for one the board cannot take, the refusal in the
// command line's words, in the status bar and on the edit itself, which shows it in red and
// tells a screen reader why.
void TMainForm::ShowAddressVerdict()
{
    const std::string Refusal = BaseEditRefusal();
    BaseEdit->Font()->SetColor(Refusal.empty() ? clWindowText : clRed);
    BaseEdit->SetAccessibleDescription(Refusal.empty() ? "" : "Refused: " + Refusal);
    TStatusBar* Status = PopupStatusOf(BasePanel);
    if (Status == nullptr)
        return;
    if (Refusal.empty())
        FResources.ShowAddress(Status, TypedAddress());
    else
        TResourceStatus::Tell(Status, Refusal,
                              Refusal + "; the jumpers stay set for " + AddressText(JumperAddress()) + ".");
}

// The nearest address from the one shown upward that nothing known uses, set as if typed and
// confirmed; the status bar then says what was chosen and why, in place of the verdict.
void TMainForm::BaseSuggestClick(TObject*)
{
    // Read afresh: a driver or a board may have come since the popup was shown.
    FResources.ReadFacts();
    const TSuggestion Suggestion =
        SuggestAddress(*FResources.Facts(), VarneDecode, JumperAddress());
    if (Suggestion.Value)
        SetAddress(*Suggestion.Value);
    if (TStatusBar* Status = PopupStatusOf(BasePanel))
        TResourceStatus::TellSuggestion(Status, Suggestion);
}
