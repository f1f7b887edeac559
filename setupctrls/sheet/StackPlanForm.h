// StackPlanForm.h: the "Stack Plan" window, opened from the File menu: the boards planned for
// this computer's stack, one to remove, and this board to record under a label of the
// technician's. Built in code at its first opening, then hidden and shown.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/sheet/SheetCommands.h"

class TMenuItem;

// Shows the plan in use each time it is shown: a line for each board (label, program,
// addresses, interrupt, when recorded), and in words what is wrong with a damaged or unreadable
// plan. Remove takes the chosen board out after asking; Record This Board records this board,
// as its sheet describes it, under the label in the edit, which its sheets then carry: a new
// label renames its record, and a label another board has is taken only after asking. A label
// that cannot name a board, and a change that failed, are told in a message box.
class TStackPlanForm : public TForm {
    CLASS_NAME(TStackPlanForm)
public:
    TStackPlanForm(TComponent* AOwner, TSheetEvent MakeSheet);

    TListBox* BoardList{nullptr};
    TLabel* NoteLabel{nullptr};
    TButton* RemoveButton{nullptr};
    TEdit* LabelEdit{nullptr};
    TButton* RecordButton{nullptr};
    TLabel* PathLabel{nullptr};
    TButton* CloseButton{nullptr};

    // Reads the plan again and shows it, this board's label in the edit, then the window.
    void ShowPlan();

    void BoardListClick(TObject* Sender);
    void RemoveButtonClick(TObject* Sender);
    void RecordButtonClick(TObject* Sender);
    void CloseButtonClick(TObject* Sender);

private:
    // Reads the plan into the list, choosing the board of Chosen if it is there; Said, when
    // not empty, is shown instead of what the reading found.
    void Refresh(const std::string& Chosen, const std::string& Said);
    void Tell(const std::string& Text);

    TSheetEvent FMakeSheet;
    // The boards as the list shows them, line for line.
    std::vector<TStackBoard> FShown;
};

// Puts "Stac&k Plan..." into the File menu, among the commands above the separator that sets
// the given Exit item apart, and opens the window at its click. Its owner, a program's main
// window, destroys it, the item and the window.
class TStackPlanCommand : public TComponent {
    CLASS_NAME(TStackPlanCommand)
public:
    TStackPlanCommand(TComponent* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet);

    void Click(TObject* Sender);

    TMenuItem* Item{nullptr};
    // Null until the first click.
    TStackPlanForm* Window{nullptr};

private:
    TSheetEvent FMakeSheet;
};
