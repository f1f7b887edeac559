// SheetCommands.cpp: saving and printing the setup sheet from the File menu.
#include "setupctrls/sheet/SheetCommands.h"

#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Printing.h"
#include "setupctrls/sheet/SheetDrawing.h"
#include "setupctrls/sheet/PlanRecording.h"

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

// A board that was not recorded, or whose plan had something to say, is told once the sheet
// is out; the sheet stays as it was written whatever became of the plan.
void TellRecording(const TPlanChange& Change, const std::string& Caption, const std::string& Done)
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

TSheetCommands::TSheetCommands(TComponent* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet)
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
}

void TSheetCommands::SaveClick(TObject*)
{
    TSetupSheet Sheet = FMakeSheet(this);
    if (Refuse(Sheet, "saved", "Save Setup Sheet"))
        return;
    const TSaveDialogAnswer Answer =
        ExecuteSaveDialog({"Save Setup Sheet", DefaultSheetFileName(Sheet.CardName), SheetFilters});
    if (Answer.FileName.empty())
        return;
    const TPlanRecording Recording(Sheet);
    try {
        WriteSheetFile(WithExtension(Answer), Sheet);
    } catch (const EPageWriteError& Error) {
        Application->MessageBox("The setup sheet was not saved.\n\n" + Error.Message(), "Save Setup Sheet",
                                MB_OK | MB_ICONERROR);
        return;
    }
    TellRecording(Recording.Record(), "Save Setup Sheet", "saved");
}

void TSheetCommands::PrintClick(TObject*)
{
    TSetupSheet Sheet = FMakeSheet(this);
    if (Refuse(Sheet, "printed", "Print Setup Sheet"))
        return;
    const TPlanRecording Recording(Sheet);
    try {
        if (!PrintPage(SheetDocument(Sheet),
                       [&Sheet](TCanvas& Canvas, TPageSize Page) { DrawSetupSheet(Canvas, Page, Sheet); }))
            return;
    } catch (const EPageWriteError& Error) {
        Application->MessageBox("The setup sheet was not printed.\n\n" + Error.Message(), "Print Setup Sheet",
                                MB_OK | MB_ICONERROR);
        return;
    }
    TellRecording(Recording.Record(), "Print Setup Sheet", "printed");
}
