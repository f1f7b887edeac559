// template.cpp: the main window's construction from its layout, its published tables and the
// tables of its settings areas. Each area's handlers, which keep its drawn jumpers and its
// ordinary controls in step both ways, are in a file of their own.
#include "app/template.h"

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "setupctrls/supporter/KnownBoards.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/SetupControls.h"
#include "setupctrls/sheet/SheetCommands.h"
#include "setupctrls/sheet/StackPlanForm.h"

TMainForm* MainForm = nullptr;
std::array<TTwoJumper*, 8> BaseJumpers{};
std::array<TLabel*, 8> BaseLabels{};
std::array<TTwoJumper*, 11> IRQJumpers{};
std::array<TTwoJumper*, 16> FilterJumpers{};
std::array<TCheckBox*, 16> FilterChecks{};

namespace {

template <class Table>
void Clear(Table& Entries)
{
    Entries.fill(nullptr);
}

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner)
{
    RegisterSetupControls();
    ReadLayoutResource(this, "template.layout");
    // The stored layout has set up every circle and panel, so the popups can be built ahead of
    // the first hover.
    BoardImage1->SetPreparePopups(true);
    BasePanel->OnPopupShow = TNotifyEvent(this, &TMainForm::BasePopupShow);
    IRQPanel->OnPopupShow = TNotifyEvent(this, &TMainForm::IRQPopupShow);
    BaseEdit->OnPaste = TPasteEvent(this, &TMainForm::BaseEditPaste);
    // The maker's cards and the stack plan's other boards count as users; the driver library is
    // asked at the first check, and an answer that comes after a verdict was shown gives it again.
    FResources.SetOtherBoards([this] { return KnownBoards(*SetSup, BoardLabel(SetSup->CardName())); });
    SetSup->OnCardsArrived = TNotifyEvent(this, &TMainForm::SetSupCardsArrived);
    // So does a board recorded or removed, here or by another program while this one waited.
    FResources.SetOnPlanChanged([this] { CheckAgain(); });
    Application->OnActivate = TNotifyEvent(this, &TMainForm::AppActivate);
    // The sheet and stack plan commands belong to this window, which destroys them with their
    // menu items.
    new TSheetCommands(this, Exit2, TSheetEvent(this, &TMainForm::MakeSheet));
    new TStackPlanCommand(this, Exit2, TSheetEvent(this, &TMainForm::MakeSheet));
}

TMainForm::~TMainForm()
{
    Application->OnActivate = TNotifyEvent();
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
        Method("BaseSuggestClick", this, &TMainForm::BaseSuggestClick),
        Method("IRQPanelEnter", this, &TMainForm::IRQPanelEnter),
        Method("IRQJumperClick", this, &TMainForm::IRQJumperClick),
        Method("IRQBoxChange", this, &TMainForm::IRQBoxChange),
        Method("IRQBoxKeyPress", this, &TMainForm::IRQBoxKeyPress),
        Method("IRQBoxExit", this, &TMainForm::IRQBoxExit),
        Method("IRQPanelDeactivate", this, &TMainForm::IRQPanelDeactivate),
        Method("IRQSuggestClick", this, &TMainForm::IRQSuggestClick),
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
        Field("BaseSuggest", BaseSuggest),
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
        Field("IRQSuggest", IRQSuggest),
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

void TMainForm::SetSupCardsArrived(TObject*)
{
    CheckAgain();
}

void TMainForm::AppActivate(TObject*)
{
    FResources.LookAtPlanAgain();
}

void TMainForm::CheckAgain()
{
    FResources.ReadFacts();
    ShowAddressVerdict();
    ShowInterruptVerdict();
}

void TMainForm::Exit2Click(TObject*)
{
    Close();
}

// The status bar of the popup that shows a panel, once a popup has adopted it.
TStatusBar* TMainForm::PopupStatusOf(const TRadioPanel* Panel)
{
    auto* Popup = dynamic_cast<TPopupForm*>(Panel->Parent());
    return Popup != nullptr ? Popup->PopupStatus : nullptr;
}
