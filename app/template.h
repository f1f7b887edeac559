// template.h: the main window of the KT-VARNE settings program. Its components and their
// stored values come from the embedded layout template.layout; this class adds the handlers
// that keep each settings area's jumpers in step with its ordinary controls.
#pragma once

#include <array>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "app/BoardSettings.h"
#include "app/VarneBoard.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/controls/TwoJumper.h"

class TMainForm : public TForm {
    CLASS_NAME(TMainForm)
public:
    // Builds the window from its stored layout; OnCreate has run when this returns.
    explicit TMainForm(TComponent* AOwner);
    ~TMainForm() override;

    std::vector<TMethodEntry> PublishedMethods() override;
    std::vector<TFieldEntry> PublishedFields() override;

    TBoardImage* BoardImage1{nullptr};
    TBoardHighlight* BaseHighlight{nullptr};
    TBoardHighlight* IRQHighlight{nullptr};
    TBoardHighlight* FilterHighlight{nullptr};
    TBoardHighlight* UpgradeHighlight0{nullptr};
    TBoardHighlight* UpgradeHighlight1{nullptr};
    TRadioPanel* FilterPanel{nullptr};
    TTwoJumper* FJ0{nullptr};
    TTwoJumper* FJ1{nullptr};
    TTwoJumper* FJ2{nullptr};
    TTwoJumper* FJ3{nullptr};
    TTwoJumper* FJ4{nullptr};
    TTwoJumper* FJ5{nullptr};
    TTwoJumper* FJ6{nullptr};
    TTwoJumper* FJ7{nullptr};
    TTwoJumper* FJ8{nullptr};
    TTwoJumper* FJ9{nullptr};
    TTwoJumper* FJ10{nullptr};
    TTwoJumper* FJ11{nullptr};
    TTwoJumper* FJ12{nullptr};
    TTwoJumper* FJ13{nullptr};
    TTwoJumper* FJ14{nullptr};
    TTwoJumper* FJ15{nullptr};
    TLabel* Label6{nullptr};
    TLabel* Label13{nullptr};
    TLabel* Label8{nullptr};
    TLabel* Label9{nullptr};
    TCheckBox* FilterCheck0{nullptr};
    TCheckBox* FilterCheck1{nullptr};
    TCheckBox* FilterCheck2{nullptr};
    TCheckBox* FilterCheck3{nullptr};
    TCheckBox* FilterCheck4{nullptr};
    TCheckBox* FilterCheck5{nullptr};
    TCheckBox* FilterCheck6{nullptr};
    TCheckBox* FilterCheck7{nullptr};
    TCheckBox* FilterCheck8{nullptr};
    TCheckBox* FilterCheck9{nullptr};
    TCheckBox* FilterCheck10{nullptr};
    TCheckBox* FilterCheck11{nullptr};
    TCheckBox* FilterCheck12{nullptr};
    TCheckBox* FilterCheck13{nullptr};
    TCheckBox* FilterCheck14{nullptr};
    TCheckBox* FilterCheck15{nullptr};
    TRadioPanel* BasePanel{nullptr};
    TLabel* Label10{nullptr};
    TEdit* BaseEdit{nullptr};
    TButton* BaseSuggest{nullptr};
    TRadioPanel* IRQPanel{nullptr};
    TLabel* Label36{nullptr};
    TLabel* Label35{nullptr};
    TLabel* Label34{nullptr};
    TLabel* Label33{nullptr};
    TLabel* Label32{nullptr};
    TLabel* Label37{nullptr};
    TLabel* Label5{nullptr};
    TLabel* Label4{nullptr};
    TLabel* Label3{nullptr};
    TLabel* Label2{nullptr};
    TLabel* Label1{nullptr};
    TTwoJumper* IRQ0{nullptr};
    TTwoJumper* IRQ1{nullptr};
    TTwoJumper* IRQ2{nullptr};
    TTwoJumper* IRQ3{nullptr};
    TTwoJumper* IRQ4{nullptr};
    TTwoJumper* IRQ5{nullptr};
    TTwoJumper* IRQ6{nullptr};
    TTwoJumper* IRQ7{nullptr};
    TTwoJumper* IRQ8{nullptr};
    TTwoJumper* IRQ9{nullptr};
    TTwoJumper* IRQ10{nullptr};
    TComboBox* IRQBox{nullptr};
    TButton* IRQSuggest{nullptr};
    TRadioPanel* UpgradePanel{nullptr};
    TLabel* Label7{nullptr};
    TMainMenu* MainMenu1{nullptr};
    TMenuItem* File1{nullptr};
    TMenuItem* Exit2{nullptr};
    TMenuItem* Help1{nullptr};
    TMenuItem* Howtousethisprogram1{nullptr};
    TMenuItem* TechnicalSupport1{nullptr};
    TSetupSupporter* SetSup{nullptr};

    void Exit2Click(TObject* Sender);

    // The supporter's deferred start, and the Help commands that show its windows again.
    void FormCreate(TObject* Sender);
    void Howtousethisprogram1Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);

    // Base-address panel.
    void BasePanelEnter(TObject* Sender);
    void BaseEditKeyPress(TObject* Sender, char& Key);
    void BaseEditPaste(TObject* Sender, std::string& Text);
    void BaseEditChange(TObject* Sender);
    void BaseEditExit(TObject* Sender);
    void BasePanelDeactivate(TObject* Sender);
    void BaseJumperClick(TObject* Sender);
    void BaseSuggestClick(TObject* Sender);

    // Interrupt panel.
    void IRQPanelEnter(TObject* Sender);
    void IRQJumperClick(TObject* Sender);
    void IRQBoxChange(TObject* Sender);
    void IRQBoxKeyPress(TObject* Sender, char& Key);
    void IRQBoxExit(TObject* Sender);
    void IRQPanelDeactivate(TObject* Sender);
    void IRQSuggestClick(TObject* Sender);

    // Filter panel.
    void FilterPanelEnter(TObject* Sender);
    void FilterCheckClick(TObject* Sender);
    void TwoJumperClick(TObject* Sender);

    // The resource check in the base-address and interrupt popups' status bars: the maps are
    // read when such a popup is shown, and the verdict follows every change.
    void BasePopupShow(TObject* Sender);
    void IRQPopupShow(TObject* Sender);
    // The maker's cards have come from the driver library after a verdict was shown.
    void SetSupCardsArrived(TObject* Sender);
    // The program has the keyboard again: another program may have changed the stack plan.
    void AppActivate(TObject* Sender);

    // The setup sheet of the settings as they stand, every area included, opened or not; and
    // the settings a command line gives, set as a person would set them.
    TSetupSheet SetupSheet();
    TSetupSheet MakeSheet(TObject* Sender);
    void ApplySettings(const TBoardSettings& Settings);

private:
    static TStatusBar* PopupStatusOf(const TRadioPanel* Panel);
    // The interrupt list's status bar says that a typed text named no interrupt and which
    // choice was kept.
    void TellInterruptKept(const std::string& Typed);
    // Builds every area's controls as its first opening does.
    void OpenAllAreas();
    void ShowAddressVerdict();
    // Reads the facts again and gives the verdicts anew, where a popup shows them.
    void CheckAgain();
    // The address the edit's text names, bits the jumpers do not set included; the jumpers'
    // address while the text names none.
    std::uint32_t TypedAddress() const;
    // Why the board cannot take what the edit holds, in the command line's words; empty when it can.
    std::string BaseEditRefusal() const;
    // Sets an address the board takes as if typed and confirmed: the edit shows it in its
    // canonical form, and the jumpers follow.
    void SetAddress(std::uint32_t Address);
    void ShowInterruptVerdict();
    // The interrupt the list has chosen; 0 for none or a text that names no item.
    int ChosenInterrupt() const;
    // The interrupt of the list's item Item; 0 for "None" or no item.
    int InterruptOfItem(int Item) const;
    // Chooses interrupt Irq (0 for none) as a jumper would: the list shows its item, the jumpers
    // follow, and a typed text that names no interrupt later gives way to it.
    void ChooseInterrupt(int Irq);
    // Sets the address, the interrupt or both to what the Suggest commands would choose; throws
    // EPageWriteError with the reason when nothing is free.
    void ChooseFreeSettings(bool Address, bool Irq);

    TResourceStatus FResources{VarneDecode};
    // The interrupt list's item last chosen by a jumper or confirmed in the list, which a typed
    // text that names no item gives way to.
    int FIrqChoice{0};
};

extern TMainForm* MainForm;

// The tables the panels' entry handlers fill; the click handlers find a control by its Tag.
// Empty until the panel is first entered, and emptied again when the window goes.
extern std::array<TTwoJumper*, 8> BaseJumpers;    // entry i: the jumper of address bit i + 2
extern std::array<TLabel*, 8> BaseLabels;         // the numbers beside them
extern std::array<TTwoJumper*, 11> IRQJumpers;    // entry k: IRQk, tag k + 1
extern std::array<TTwoJumper*, 16> FilterJumpers;  // entry k: FJk
extern std::array<TCheckBox*, 16> FilterChecks;    // entry k: FilterCheckk
