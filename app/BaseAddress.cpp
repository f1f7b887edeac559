// BaseAddress.cpp: the base-address area. The eight address jumpers and the hexadecimal edit
// follow each other both ways; the popup's status bar gives the verdict on the address.
#include "app/template.h"

#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/check/ResourceVerdict.h"

namespace {

constexpr int FirstAddressBit = 2;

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
    // Esc passes on to the popup, where it is the Done button.
    const bool Passes =
        Key == '\b' || Key == '\x1b' || (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F');
    if (Key >= 'a' && Key <= 'f')
        Key = char(Key - 'a' + 'A');
    else if (!Passes)
        Key = 0;
}

// The text the edit holds is read as the command line's --address is: the two take the same texts.
std::uint32_t TMainForm::TypedAddress() const
{
    return AddressNamed(BaseEdit->Text()).value_or(JumperAddress());
}

void TMainForm::BaseEditChange(TObject*)
{
    if (const std::optional<std::uint32_t> Typed = AddressNamed(BaseEdit->Text())) {
        const std::uint32_t Value = VarneDecode.JumperAddress(*Typed);
        // The text stays as typed until it is confirmed: masking it at each keystroke would turn
        // "2A8", typed over "304", into "88".
        for (int Bit = 9; Bit >= FirstAddressBit; --Bit)
            if (TTwoJumper* Jumper = BaseJumpers[Bit - FirstAddressBit])
                Jumper->SetClosed(((Value >> Bit) & 1) == 0);
    }
    ShowAddressVerdict();
}

// Once the user moves on, the edit shows the address the jumpers encode in its canonical form;
// a text that is no number gives way to the jumpers' address.
void TMainForm::BaseEditExit(TObject*)
{
    BaseEdit->SetText(AddressText(VarneDecode.JumperAddress(TypedAddress())));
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

// The verdict on what the edit holds, bits the board ignores included; on the jumpers' address
// while the text is no number.
void TMainForm::ShowAddressVerdict()
{
    if (TStatusBar* Status = PopupStatusOf(BasePanel))
        FResources.ShowAddress(Status, TypedAddress());
}

// The nearest address from the one shown upward that nothing known uses, set as if typed and
// confirmed; the status bar then says what was chosen and why, in place of the verdict.
void TMainForm::BaseSuggestClick(TObject*)
{
    // Read afresh: a driver or a board may have come since the popup was shown.
    FResources.ReadFacts();
    const TSuggestion Suggestion =
        SuggestAddress(*FResources.Facts(), VarneDecode, VarneDecode.JumperAddress(TypedAddress()));
    if (Suggestion.Value)
        SetAddress(*Suggestion.Value);
    if (TStatusBar* Status = PopupStatusOf(BasePanel))
        TResourceStatus::TellSuggestion(Status, Suggestion);
}
