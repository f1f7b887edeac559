// SheetCommands.h: the File menu's commands that save and print the setup sheet, added to a
// program's menu from code so that its stored layout stays as it is, and the status line in which
// the window says what became of each sheet.
#pragma once

#include "platform/core/Classes.h"
#include "setupctrls/sheet/SetupSheet.h"

class TCustomForm;
class TMenuItem;
class TStatusBar;

// Makes the sheet of the program's settings as they stand.
using TSheetEvent = TEvent<TSetupSheet(TObject* Sender)>;

// Puts "Save Setup &Sheet..." (Ctrl+S), "&Print Setup Sheet..." (Ctrl+P) and a separator above
// the given Exit item. Save asks for a PDF or PNG file with the standard save dialog, and Print
// asks with the standard print dialog; both propose the sheet's own file name (SheetFileName). A
// failure is told in a message box and leaves no partial file. A sheet saved or printed records
// its board in the stack plan; a board that could not be recorded is told in a message box, the
// sheet kept. The window's status line then says where the sheet went and under which label the
// board was recorded, or that it was not, or that the sheet was not written. Its owner, the
// window, holds that status line and destroys it, these commands and the items they made.
class TSheetCommands : public TComponent {
    CLASS_NAME(TSheetCommands)
public:
    TSheetCommands(TCustomForm* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet);

    void SaveClick(TObject* Sender);
    void PrintClick(TObject* Sender);

    TMenuItem* SaveItem{nullptr};
    TMenuItem* PrintItem{nullptr};
    // "SheetStatus", along the window's lower edge, beneath every other control: a small window
    // shows its photograph and circles over it, never under it. Hidden until a sheet is made.
    TStatusBar* StatusLine{nullptr};

private:
    // Says Text in the status line, in full for a screen reader and for the pointer resting on it.
    void Tell(const std::string& Text);
    // Done ("saved", "printed") and Where (" as FILE", " on PRINTER") say what became of the sheet.
    void TellSheetOut(const TSetupSheet& Sheet, const std::string& Done, const std::string& Where,
                      const std::string& Caption, const TPlanChange& Change);

    TSheetEvent FMakeSheet;
};
