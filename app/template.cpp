// template.cpp: the main window's handlers. Each settings area keeps its drawn jumpers and its
// ordinary controls in step, both ways; the tables beside the class map tags to controls.
#include "app/template.h"

#include <cstdlib>

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/ResourceVerdict.h"
#include "setupctrls/SheetCommands.h"

TMainForm* MainForm = nullptr;
std::array<TTwoJumper*, 8> BaseJumpers{};
std::array<TLabel*, 8> BaseLabels{};
std::array<TTwoJumper*, 11> IRQJumpers{};
std::array<TTwoJumper*, 16> FilterJumpers{};
std::array<TCheckBox*, 16> FilterChecks{};

namespace {

constexpr int FirstAddressBit = 2;

// The platform's integer conversion of "$" + Text: one or more hexadecimal digits of either
// case and nothing else, with a value of at most 32 bits.
bool ParseHex(const std::string& Text, std::uint32_t& Value)
{
    if (Text.empty())
        return false;
    std::uint64_t Result = 0;
    for (char C : Text) {
        int Digit = C >= '0' && C <= '9' ? C - '0' : C >= 'A' && C <= 'F' ? C - 'A' + 10 : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
        if (Digit < 0)
            return false;
        Result = Result * 16 + std::uint64_t(Digit);
        if (Result > 0xFFFFFFFFu)
            return false;
    }
    Value = std::uint32_t(Result);
    return true;
}

// The address the jumpers show: the bits of the open ones.
std::uint32_t JumperAddress()
{
    std::uint32_t Value = 0;
    for (TTwoJumper* Jumper : BaseJumpers)
        if (Jumper != nullptr && !Jumper->Closed())
            Value += 1u << Jumper->Tag();
    return Value;
}

template <class Table>
void Clear(Table& Entries)
{
    Entries.fill(nullptr);
}

// The status bar of the popup that shows a panel, once a popup has adopted it.
TStatusBar* PopupStatusOf(const TRadioPanel* Panel)
{
    auto* Popup = dynamic_cast<TPopupForm*>(Panel->Parent());
    return Popup != nullptr ? Popup->PopupStatus : nullptr;
}

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner)
{
    RegisterSetupControls();
    ReadLayoutResource(this, "template.layout");
    BasePanel->OnPopupShow = TNotifyEvent(this, &TMainForm::BasePopupShow);
    IRQPanel->OnPopupShow = TNotifyEvent(this, &TMainForm::IRQPopupShow);
    // The sheet commands belong to this window, which destroys them with their menu items.
    new TSheetCommands(this, Exit2, TSheetEvent(this, &TMainForm::MakeSheet));
}

TMainForm::~TMainForm()
{
    // The jumpers and labels in the tables belong to this window and go with it.
    Clear(BaseJumpers);
    Clear(BaseLabels);
    Clear(IRQJumpers);
    Clear(FilterJumpers);
    Clear(FilterChecks);
}

std::vector<TMethodEntry> TMainForm::PublishedMethods()
{
    return {
        Method("Exit2Click", this, &TMainForm::Exit2Click),
        Method("FormCreate", this, &TMainForm::FormCreate),
        Method("Howtousethisprogram1Click", this, &TMainForm::Howtousethisprogram1Click),
        Method("TechnicalSupport1Click", this, &TMainForm::TechnicalSupport1Click),
        Method("BasePanelEnter", this, &TMainForm::BasePanelEnter),
        Method("BaseEditKeyPress", this, &TMainForm::BaseEditKeyPress),
        Method("BaseEditChange", this, &TMainForm::BaseEditChange),
        Method("BaseEditExit", this, &TMainForm::BaseEditExit),
        Method("BasePanelDeactivate", this, &TMainForm::BasePanelDeactivate),
        Method("IRQPanelEnter", this, &TMainForm::IRQPanelEnter),
        Method("IRQJumperClick", this, &TMainForm::IRQJumperClick),
        Method("IRQBoxChange", this, &TMainForm::IRQBoxChange),
        Method("FilterPanelEnter", this, &TMainForm::FilterPanelEnter),
        Method("FilterCheckClick", this, &TMainForm::FilterCheckClick),
        Method("TwoJumperClick", this, &TMainForm::TwoJumperClick),
    };
}

std::vector<TFieldEntry> TMainForm::PublishedFields()
{
    return {
        Field("BoardImage1", BoardImage1),
        Field("BaseHighlight", BaseHighlight),
        Field("IRQHighlight", IRQHighlight),
        Field("FilterHighlight", FilterHighlight),
        Field("UpgradeHighlight0", UpgradeHighlight0),
        Field("UpgradeHighlight1", UpgradeHighlight1),
        Field("FilterPanel", FilterPanel),
        Field("FJ0", FJ0),
        Field("FJ1", FJ1),
        Field("FJ2", FJ2),
        Field("FJ3", FJ3),
        Field("FJ4", FJ4),
        Field("FJ5", FJ5),
        Field("FJ6", FJ6),
        Field("FJ7", FJ7),
        Field("FJ8", FJ8),
        Field("FJ9", FJ9),
        Field("FJ10", FJ10),
        Field("FJ11", FJ11),
        Field("FJ12", FJ12),
        Field("FJ13", FJ13),
        Field("FJ14", FJ14),
        Field("FJ15", FJ15),
        Field("Label6", Label6),
        Field("Label13", Label13),
        Field("Label8", Label8),
        Field("Label9", Label9),
        Field("FilterCheck0", FilterCheck0),
        Field("FilterCheck1", FilterCheck1),
        Field("FilterCheck2", FilterCheck2),
        Field("FilterCheck3", FilterCheck3),
        Field("FilterCheck4", FilterCheck4),
        Field("FilterCheck5", FilterCheck5),
        Field("FilterCheck6", FilterCheck6),
        Field("FilterCheck7", FilterCheck7),
        Field("FilterCheck8", FilterCheck8),
        Field("FilterCheck9", FilterCheck9),
        Field("FilterCheck10", FilterCheck10),
        Field("FilterCheck11", FilterCheck11),
        Field("FilterCheck12", FilterCheck12),
        Field("FilterCheck13", FilterCheck13),
        Field("FilterCheck14", FilterCheck14),
        Field("FilterCheck15", FilterCheck15),
        Field("BasePanel", BasePanel),
        Field("Label10", Label10),
        Field("BaseEdit", BaseEdit),
        Field("IRQPanel", IRQPanel),
        Field("Label36", Label36),
        Field("Label35", Label35),
        Field("Label34", Label34),
        Field("Label33", Label33),
        Field("Label32", Label32),
        Field("Label37", Label37),
        Field("Label5", Label5),
        Field("Label4", Label4),
        Field("Label3", Label3),
        Field("Label2", Label2),
        Field("Label1", Label1),
        Field("IRQ0", IRQ0),
        Field("IRQ1", IRQ1),
        Field("IRQ2", IRQ2),
        Field("IRQ3", IRQ3),
        Field("IRQ4", IRQ4),
        Field("IRQ5", IRQ5),
        Field("IRQ6", IRQ6),
        Field("IRQ7", IRQ7),
        Field("IRQ8", IRQ8),
        Field("IRQ9", IRQ9),
        Field("IRQ10", IRQ10),
        Field("IRQBox", IRQBox),
        Field("UpgradePanel", UpgradePanel),
        Field("Label7", Label7),
        Field("MainMenu1", MainMenu1),
        Field("File1", File1),
        Field("Exit2", Exit2),
        Field("Help1", Help1),
        Field("Howtousethisprogram1", Howtousethisprogram1),
        Field("TechnicalSupport1", TechnicalSupport1),
        Field("SetSup", SetSup),
    };
}

void TMainForm::Exit2Click(TObject*)
{
    Close();
}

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
    const bool Passes = Key == '\b' || (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F');
    if (Key >= 'a' && Key <= 'f')
        Key = char(Key - 'a' + 'A');
    else if (!Passes)
        Key = 0;
}

void TMainForm::BaseEditChange(TObject*)
{
    std::uint32_t Value = 0;
    if (ParseHex(BaseEdit->Text(), Value)) {
        Value &= BoardAddressMask;
        // The text stays as typed until it is confirmed: masking it at each keystroke made "2A8" over "304" read "88".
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
    std::uint32_t Value = 0;
    BaseEdit->SetText(AddressText(ParseHex(BaseEdit->Text(), Value) ? Value & BoardAddressMask : JumperAddress()));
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
    TTwoJumper* Jumper = As<TTwoJumper>(Sender);
    IRQBox->SetItemIndex(int(Jumper->Tag()) * (Jumper->Closed() ? 1 : 0));
    // Setting the index from code raises no OnChange, so the jumpers are applied here.
    IRQBoxChange(this);
}

void TMainForm::IRQBoxChange(TObject*)
{
    for (int Item = 1; Item <= int(IRQJumpers.size()); ++Item)
        if (TTwoJumper* Jumper = IRQJumpers[std::size_t(Item - 1)])
            Jumper->SetClosed(Item == IRQBox->ItemIndex());
    ShowInterruptVerdict();
}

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
}

void TMainForm::BasePopupShow(TObject*)
{
    FResources.ReadMaps();
    ShowAddressVerdict();
}

void TMainForm::IRQPopupShow(TObject*)
{
    FResources.ReadMaps();
    ShowInterruptVerdict();
}

// The verdict on what the edit holds, bits the board ignores included; on the jumpers' address
// while the text is no number.
void TMainForm::ShowAddressVerdict()
{
    TStatusBar* Status = PopupStatusOf(BasePanel);
    if (Status == nullptr)
        return;
    std::uint32_t Typed = 0;
    if (!ParseHex(BaseEdit->Text(), Typed))
        Typed = JumperAddress();
    FResources.ShowAddress(Status, Typed);
}

// "None", or a text that selects no item, uses no interrupt and needs no check.
void TMainForm::ShowInterruptVerdict()
{
    TStatusBar* Status = PopupStatusOf(IRQPanel);
    if (Status == nullptr)
        return;
    const int Item = IRQBox->ItemIndex();
    if (Item <= 0) {
        TResourceStatus::Clear(Status);
        return;
    }
    // The items read "IRQ3" to "IRQ15".
    FResources.ShowInterrupt(Status, std::atoi((*IRQBox->Items())[Item].c_str() + 3));
}
