// SheetCommands.h: the File menu's commands that save and print the setup sheet, added to a
// program's menu from code so that its stored layout stays as it is.
#pragma once

#include "platform/core/Classes.h"
#include "setupctrls/sheet/SetupSheet.h"

class TMenuItem;

// Makes the sheet of the program's settings as they stand.
using TSheetEvent = TEvent<TSetupSheet(TObject* Sender)>;

// Puts "Save Setup &Sheet..." (Ctrl+S), "&Print Setup Sheet..." (Ctrl+P) and a separator above
// the given Exit item. Save asks for a PDF or PNG file with the standard save dialog, and Print
// asks with the standard print dialog; both propose the sheet's own file name (SheetFileName). A
// failure is told in a message box and leaves no partial file. A sheet saved or printed records
// its board in the stack plan; a board that could not be recorded is told in a message box, the
// sheet kept. Its owner destroys it and the items it made.
class TSheetCommands : public TComponent {
    CLASS_NAME(TSheetCommands)
public:
    TSheetCommands(TComponent* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet);

    void SaveClick(TObject* Sender);
    void PrintClick(TObject* Sender);

    TMenuItem* SaveItem{nullptr};
    TMenuItem* PrintItem{nullptr};

private:
    TSheetEvent FMakeSheet;
};
