// SolanForm.cpp: the main window's construction from its layout, its published tables, and
// its creation handler, which hooks the setup supporter before the message loop starts.
#include "solan/SolanForm.h"

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "setupctrls/SetupControls.h"
#include "setupctrls/sheet/SheetCommands.h"
#include "setupctrls/supporter/KnownBoards.h"
#include "setupctrls/sheet/StackPlanForm.h"

TSolanForm* SolanForm = nullptr;

TSolanForm::TSolanForm(TComponent* AOwner) : TForm(AOwner)
{
    RegisterSetupControls();
    ReadLayoutResource(this, "solan.layout");
    // The stored layout has set up every circle and panel, so the popups can be built ahead of
    // the first hover.
    BoardImage1->SetPreparePopups(true);
    // The sheet and stack plan commands belong to this window, which destroys them with their
    // menu items.
    new TSheetCommands(this, Exit1, TSheetEvent(this, &TSolanForm::MakeSheet));
    new TStackPlanCommand(this, Exit1, TSheetEvent(this, &TSolanForm::MakeSheet));
    // The card's range is checked against the other cards and the stack plan's other boards.
    FResources.SetOtherBoards([this] { return KnownBoards(*SetSup, BoardLabel(SetSup->CardName()), SheetCard()); });
}

TSolanForm::~TSolanForm() = default;

std::vector<TMethodEntry> TSolanForm::PublishedMethods()
{
    return {
        Method("FormCreate", this, &TSolanForm::FormCreate),
        Method("Exit1Click", this, &TSolanForm::Exit1Click),
        Method("Howtousethisprogram1Click", this, &TSolanForm::Howtousethisprogram1Click),
        Method("TechnicalSupport1Click", this, &TSolanForm::TechnicalSupport1Click),
        Method("RangePanelRadioChange", this, &TSolanForm::RangePanelRadioChange),
        Method("RangeBoxChange", this, &TSolanForm::RangeBoxChange),
        Method("CalStartButtonClick", this, &TSolanForm::CalStartButtonClick),
        Method("SetSupBeginCalib", this, &TSolanForm::SetSupBeginCalib),
        Method("SetSupGetCalibString", this, &TSolanForm::SetSupGetCalibString),
        Method("CalPanelPopupClose", this, &TSolanForm::CalPanelPopupClose),
        Method("CalStopButtonClick", this, &TSolanForm::CalStopButtonClick),
        Method("SetSupEndCalib", this, &TSolanForm::SetSupEndCalib),
        Method("SetSupGetCardString", this, &TSolanForm::SetSupGetCardString),
    };
}

std::vector<TFieldEntry> TSolanForm::PublishedFields()
{
    return {
        Field("BoardImage1", BoardImage1),
        Field("RangeHighlight", RangeHighlight),
        Field("OutputsHighlight", OutputsHighlight),
        Field("CalHighlight0", CalHighlight0),
        Field("CalHighlight1", CalHighlight1),
        Field("RangePanel", RangePanel),
        Field("RangeLabel", RangeLabel),
        Field("RangeBox", RangeBox),
        Field("RangeLabel0", RangeLabel0),
        Field("RangeLabel1", RangeLabel1),
        Field("RangeLabel2", RangeLabel2),
        Field("RangeLabel3", RangeLabel3),
        Field("RangeJumper0", RangeJumper0),
        Field("RangeJumper1", RangeJumper1),
        Field("RangeJumper2", RangeJumper2),
        Field("RangeJumper3", RangeJumper3),
        Field("OutputsPanel", OutputsPanel),
        Field("OutputsLabel", OutputsLabel),
        Field("CalPanel", CalPanel),
        Field("CalCardLabel", CalCardLabel),
        Field("CalCardBox", CalCardBox),
        Field("CalResults", CalResults),
        Field("CalStartButton", CalStartButton),
        Field("CalHint", CalHint),
        Field("MainMenu1", MainMenu1),
        Field("File1", File1),
        Field("Exit1", Exit1),
        Field("Help1", Help1),
        Field("Howtousethisprogram1", Howtousethisprogram1),
        Field("TechnicalSupport1", TechnicalSupport1),
        Field("SetSup", SetSup),
    };
}

void TSolanForm::FormCreate(TObject*)
{
    Application->OnIdle = TIdleEvent(SetSup, &TSetupSupporter::AppIdle);
    // The supporter reads the popup's controls through these fields at every pass.
    SetSup->AddCalibSet(CalResults, CalStartButton, CalHint);
    FillResultLines();
    ShowJumperRangeInList();
    NameRangeControls();
    CalCardBox->SetAccessibleName(CalCardLabel->Caption());
}

void TSolanForm::Exit1Click(TObject*)
{
    Close();
}
