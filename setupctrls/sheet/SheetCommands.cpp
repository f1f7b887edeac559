// SheetCommands.cpp: saving and printing the setup sheet from the File menu.
#include "setupctrls/sheet/SheetCommands.h"

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Printing.h"
#include "setupctrls/sheet/PlanRecording.h"
#include "setupctrls/sheet/SheetDrawing.h"
#include "setupctrls/sheet/SheetFileName.h"

namespace {

const std::vector<TFileFilter> SheetFilters = {{"PDF document", "*.pdf"}, {"PNG picture", "*.png"}};

TMenuItem* NewItem(TComponent* Owner, const std::string& Caption, const std::string& ShortCut)
{
    auto* Item = new TMenuItem(Owner);
    Item->SetCaption(Caption);
    Item->SetShortCut(ShortCut);
    return Item;
}

// A name typed without an extension gets the one of the file type chosen in the dialog.
std::string WithExtension(const TSaveDialogAnswer& Answer)
{
    TPageFileFormat Format = pfPdf;
    if (PageFileFormat(Answer.FileName, Format))
        return Answer.FileName;
    return Answer.FileName + (Answer.Filter == 1 ? ".png" : ".pdf");
}

// A board that was not recorded, or whose plan had something to say, is told in a box once the
// sheet is out; the sheet stays as it was written whatever became of the plan.
void TellRecordingInBox(const TPlanChange& Change, const std::string& Caption, const std::string& Done)
{
    if (Change.Done && Change.Said.empty())
        return;
    const std::string Text = Change.Done ? "The setup sheet was " + Done + " and this board recorded in the stack plan."
                                         : "The setup sheet was " + Done + ", but this board was not recorded in the "
                                                                           "stack plan.";
    Application->MessageBox(Text + "\n\n" + Change.Said, Caption, MB_OK | MB_ICONWARNING);
}

// A sheet of a setting the board cannot take would record it as made: it is refused with the
// reason, before any dialog.
bool Refuse(const TSetupSheet& Sheet, const std::string& Done, const std::string& Caption)
{
    if (Sheet.Refused.empty())
        return false;
    Application->MessageBox("The setup sheet was not " + Done + ".\n\n" + Sheet.Refused, Caption, MB_OK | MB_ICONERROR);
    return true;
}

}  // namespace

TSheetCommands::TSheetCommands(TCustomForm* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet)
    : TComponent(AOwner), FMakeSheet(std::move(MakeSheet))
{
    SaveItem = NewItem(this, "Save Setup &Sheet...", "Ctrl+S");
    SaveItem->OnClick = TNotifyEvent(this, &TSheetCommands::SaveClick);
    PrintItem = NewItem(this, "&Print Setup Sheet...", "Ctrl+P");
    PrintItem->OnClick = TNotifyEvent(this, &TSheetCommands::PrintClick);
    TMenuItem* FileMenu = ExitItem->Parent();
    const int At = ExitItem->MenuIndex();
    FileMenu->Insert(At, SaveItem);
    FileMenu->Insert(At + 1, PrintItem);
    FileMenu->Insert(At + 2, NewItem(this, "-", ""));
    // The window's own component, named as the stored layout's are, in the window's colour below
    // a thin line, and shown once it has something to say: the window opens as its layout has
    // it. The photograph centres on the whole window and may reach over its foot.
    StatusLine = new TStatusBar(AOwner);
    StatusLine->SetName("SheetStatus");
    StatusLine->SetVisible(false);
    StatusLine->SetParentColor(true);
    StatusLine->AddPanel().Bevel = pbNone;
    StatusLine->SetParentShowHint(false);
    StatusLine->SetShowHint(true);
    StatusLine->SetParent(AOwner);
    AOwner->SetChildOrder(StatusLine, 0);
}

void TSheetCommands::SaveClick(TObject*)
{
    TSetupSheet Sheet = FMakeSheet(this);
    if (Refuse(Sheet, "saved", "Save Setup Sheet")) {
        Tell("The setup sheet was not saved.");
        return;
    }
    const TSaveDialogAnswer Answer = ExecuteSaveDialog({"Save Setup Sheet", SheetFileName(Sheet), SheetFilters});
    if (Answer.FileName.empty())
        return;
    const TPlanRecording Recording(Sheet);
    const std::string FileName = WithExtension(Answer);
    try {
        WriteSheetFile(FileName, Sheet);
    } catch (const EPageWriteError& Error) {
        const std::string NotSaved = "The setup sheet was not saved.";
        Tell(NotSaved);
        Application->MessageBox(NotSaved + "\n\n" + Error.Message(), "Save Setup Sheet", MB_OK | MB_ICONERROR);
        return;
    }
    TellSheetOut(Sheet, "saved", " as " + FileName, "Save Setup Sheet", Recording.Record());
}

void TSheetCommands::PrintClick(TObject*)
{
    TSetupSheet Sheet = FMakeSheet(this);
    if (Refuse(Sheet, "printed", "Print Setup Sheet")) {
        Tell("The setup sheet was not printed.");
        return;
    }
    const TPlanRecording Recording(Sheet);
    TPrintedPage Printed;
    try {
        Printed = PrintPage(SheetDocument(Sheet), SheetFileName(Sheet),
                            [&Sheet](TCanvas& Canvas, TPageSize Page) { DrawSetupSheet(Canvas, Page, Sheet); });
    } catch (const EPageWriteError& Error) {
        const std::string NotPrinted = "The setup sheet was not printed.";
        Tell(NotPrinted);
        Application->MessageBox(NotPrinted + "\n\n" + Error.Message(), "Print Setup Sheet", MB_OK | MB_ICONERROR);
        return;
    }
    if (!Printed.Printed)
        return;
    const std::string Where = !Printed.FileName.empty()      ? " into " + Printed.FileName
                              : !Printed.PrinterName.empty() ? " on " + Printed.PrinterName
                                                             : "";
    TellSheetOut(Sheet, "printed", Where, "Print Setup Sheet", Recording.Record());
}

void TSheetCommands::Tell(const std::string& Text)
{
    StatusLine->Show();
    StatusLine->SetPanelText(0, Text);
    StatusLine->SetHint(Text);
    StatusLine->SetAccessibleName(Text);
}

// The status line says what did happen, also when a box says what went wrong with the plan.
void TSheetCommands::TellSheetOut(const TSetupSheet& Sheet, const std::string& Done, const std::string& Where,
                                  const std::string& Caption, const TPlanChange& Change)
{
    const std::string Out = "The setup sheet was " + Done + Where;
    Tell(Change.Done ? Out + ", and this board recorded in the stack plan as \"" + Sheet.PlanEntry.Label + "\"."
                     : Out + ", but this board was not recorded in the stack plan.");
    TellRecordingInBox(Change, Caption, Done);
}
