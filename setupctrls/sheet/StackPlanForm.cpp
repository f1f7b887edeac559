// StackPlanForm.cpp: the stack plan window's controls, built in code, and its commands.
#include "setupctrls/sheet/StackPlanForm.h"

#include "platform/widgets/Menus.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/supporter/ClearOfCircles.h"

namespace {

// Shows the boards of the stack plan in a list, and removes one or records this computer's current
// board. The plan's file is the source: Refresh reads it again after each attempted change and
// refills both the list and FShown, whose order must stay the same because a row's index is used
// to find its board. This board's entry comes from a sheet made on demand through FMakeSheet. A
// menu command creates the window at its first click and shows the same one afterwards.
constexpr int ClientWidthWanted = 520;
constexpr int Margin = 8;

template <class T>
T* NewChild(TStackPlanForm* Form, const std::string& Name, TRect Bounds)
{
    auto* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Form);
    Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return Control;
}

// With automatic sizing off and wrapping on, a long text wraps inside its given box and does not
// spread over the controls around it.
TLabel* NewText(TStackPlanForm* Form, const std::string& Name, TRect Bounds, const std::string& Text)
{
    auto* Label = NewChild<TLabel>(Form, Name, Bounds);
    Label->SetAutoSize(false);
    Label->SetWordWrap(true);
    Label->SetCaption(Text);
    return Label;
}

// A board as the list shows it, a line a screen reader reads whole.
std::string BoardLine(const TStackBoard& Board)
{
    // An Irq of 0 means that the board uses no interrupt, and is put in words.
    return Board.Label + ": " + Board.Program + ", " + PortRangeText(Board) + ", " +
           (Board.Irq == 0 ? std::string("no interrupt") : "interrupt " + std::to_string(Board.Irq)) + ", recorded " +
           Board.Recorded;
}

const char* const WindowCaption = "Stack Plan";

}  // namespace

TStackPlanForm::TStackPlanForm(TComponent* AOwner, TSheetEvent MakeSheet)
    : TForm(AOwner), FMakeSheet(std::move(MakeSheet))
{
    SetName("StackPlanForm");
    SetCaption(WindowCaption);
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);
    // Inside the main window, opened on purpose: the popups coming and going stay behind it.
    SetKeptInFront(true);
    // The controls lie between Margin and Margin + Inner, here 8 and 512.
    const int Inner = ClientWidthWanted - 2 * Margin;

    NewText(this, "BoardsLabel", Bounds(Margin, Margin, Inner, 16), "Boards planned for this computer's PC/104 stack:");
    BoardList = NewChild<TListBox>(this, "BoardList", Bounds(Margin, 28, Inner, 132));
    BoardList->SetAccessibleName("Boards planned for this computer's stack");
    BoardList->SetTabOrder(0);
    BoardList->OnClick = TNotifyEvent(this, &TStackPlanForm::BoardListClick);
    NoteLabel = NewText(this, "NoteLabel", Bounds(Margin, 166, Inner, 58), "");

    RemoveButton = NewChild<TButton>(this, "RemoveButton", Bounds(Margin, 228, 90, 25));
    RemoveButton->SetCaption("&Remove");
    RemoveButton->SetTabOrder(1);
    RemoveButton->OnClick = TNotifyEvent(this, &TStackPlanForm::RemoveButtonClick);

    NewText(this, "LabelCaption", Bounds(Margin, 272, 128, 16), "Label of this board:");
    LabelEdit = NewChild<TEdit>(this, "LabelEdit", Bounds(140, 268, 234, 21));
    LabelEdit->SetAccessibleName("Label of this board");
    LabelEdit->SetTabOrder(2);
    // The width is worked out from the right margin: 520 - 8 - 382 gives 130, so the button ends
    // at 512, level with the list.
    RecordButton = NewChild<TButton>(this, "RecordButton", Bounds(382, 266, ClientWidthWanted - Margin - 382, 25));
    RecordButton->SetCaption("Record &This Board");
    RecordButton->SetTabOrder(3);
    RecordButton->OnClick = TNotifyEvent(this, &TStackPlanForm::RecordButtonClick);

    PathLabel = NewText(this, "PathLabel", Bounds(Margin, 300, Inner, 30), "");
    CloseButton = NewChild<TButton>(this, "CloseButton", Bounds((ClientWidthWanted - 75) / 2, 336, 75, 25));
    CloseButton->SetCaption(CloseCaption);
    CloseButton->SetCancel(true);
    CloseButton->SetTabOrder(4);
    CloseButton->OnClick = TNotifyEvent(this, &TStackPlanForm::CloseButtonClick);

    SetClientWidth(ClientWidthWanted);
    SetClientHeight(336 + 25 + Margin);
}

// The label is taken from a sheet made at this moment, and the plan is read anew with no row
// chosen, so reopening the window does not show an old state.
void TStackPlanForm::ShowPlan()
{
    LabelEdit->SetText(FMakeSheet(this).PlanEntry.Label);
    Refresh("", "");
    Show();
    PlaceClearOfCircles(this);
    FocusControl(BoardList);
}

// Chosen is the label of the row to select, and Said the outcome of a change to show in the note.
// Either may be empty.
void TStackPlanForm::Refresh(const std::string& Chosen, const std::string& Said)
{
    const std::string Path = StackPlanPath();
    TStackPlan Plan = ReadStackPlan(Path);
    // Only the boards are moved out of Plan; its Problem is still needed for the note below.
    FShown = std::move(Plan.Boards);
    TStrings Lines;
    int ChosenIndex = -1;
    for (const TStackBoard& Board : FShown) {
        // The count is taken before the line is added, so it is the index this board's row is
        // about to get.
        if (Board.Label == Chosen)
            ChosenIndex = Lines.Count();
        Lines.Add(BoardLine(Board));
    }
    BoardList->SetItems(Lines);
    BoardList->SetItemIndex(ChosenIndex);
    RemoveButton->SetEnabled(ChosenIndex >= 0);

    // The outcome of a change goes before a problem in reading the plan, and the hint for an empty
    // plan appears only when there is neither.
    std::string Note = !Said.empty() ? Said : Plan.Problem;
    if (Note.empty() && FShown.empty())
        Note = "No board is planned yet. A board is recorded when its setup sheet is saved or printed, or with "
               "Record This Board.";
    NoteLabel->SetCaption(Note);
    PathLabel->SetCaption("The plan is kept in " + Path);
}

void TStackPlanForm::Tell(const std::string& Text)
{
    Application->MessageBox(Text, WindowCaption, MB_OK | MB_ICONWARNING);
}

void TStackPlanForm::BoardListClick(TObject*)
{
    RemoveButton->SetEnabled(BoardList->ItemIndex() >= 0);
}

void TStackPlanForm::RemoveButtonClick(TObject*)
{
    const int Index = BoardList->ItemIndex();
    if (Index < 0 || Index >= int(FShown.size()))
        return;
    // A copy, because Refresh replaces FShown and the label is still needed for the message after
    // it.
    const std::string Label = FShown[std::size_t(Index)].Label;
    if (Application->MessageBox("Remove the board \"" + Label + "\" from the stack plan?", WindowCaption,
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The board is removed by its label, not by its row, since the file may have changed after the
    // list was filled.
    const TPlanChange Change = RemoveStackBoard(StackPlanPath(), Label);
    // The list is refreshed even after a failure, so it shows what the file now holds while the
    // message box gives the reason.
    Refresh("", Change.Done ? Change.Said : "");
    if (!Change.Done)
        Tell("The board \"" + Label + "\" was not removed from the stack plan.\n\n" + Change.Said);
}

// The label is checked first, then whether the sheet has an entry to record, then whether another
// board holds the label; leaving at any of these steps changes neither the plan nor the list.
void TStackPlanForm::RecordButtonClick(TObject*)
{
    std::string Label;
    if (const std::string Fault = ReadLabel(LabelEdit->Text(), Label); !Fault.empty()) {
        Tell("This board was not recorded: " + Fault + ".");
        return;
    }
    const TSetupSheet Sheet = FMakeSheet(this);
    if (!Sheet.WhyNoPlanEntry.empty()) {
        Tell("This board was not recorded in the stack plan.\n\n" + Sheet.WhyNoPlanEntry);
        return;
    }
    // The sheet's entry is copied so that the label typed in the window can take the place of its
    // own.
    TStackBoard Entry = Sheet.PlanEntry;
    Entry.Label = Label;
    // Two boards of one kind are ordinary in a stack, so a label another board has is asked
    // about, never taken over in silence.
    bool ReplaceOther = false;
    // Read from the file again instead of using FShown, so the question about a taken label rests
    // on the plan as it is now.
    const TStackPlan Plan = ReadStackPlan(StackPlanPath());
    if (const TStackBoard* Other = OtherBoardUnder(Plan.Boards, Label, Entry.Program)) {
        if (Application->MessageBox(TakenLabelText(*Other) + ".\n\nRecord this board in its place?", WindowCaption,
                                    MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        ReplaceOther = true;
    }
    const TPlanChange Change = RecordThisBoard(Entry, ReplaceOther);
    // The sheets of this session carry the label the board is recorded under.
    if (Change.Done)
        LabelEdit->SetText(Label);
    // Selects the row with this label. After a failure that can be a board already recorded under
    // it.
    Refresh(Label, Change.Done ? Change.Said : "");
    if (!Change.Done)
        Tell("This board was not recorded in the stack plan.\n\n" + Change.Said);
}

void TStackPlanForm::CloseButtonClick(TObject*)
{
    Close();
}

TStackPlanCommand::TStackPlanCommand(TComponent* AOwner, TMenuItem* ExitItem, TSheetEvent MakeSheet)
    : TComponent(AOwner), FMakeSheet(std::move(MakeSheet))
{
    Item = new TMenuItem(this);
    Item->SetCaption("Stac&k Plan...");
    Item->OnClick = TNotifyEvent(this, &TStackPlanCommand::Click);
    TMenuItem* FileMenu = ExitItem->Parent();
    // The item goes above the separator that precedes Exit, if there is one: with Exit at index 3
    // and a separator at 2, it is inserted at 2. Without a separator it goes directly above Exit.
    // The test for At > 0 keeps the look backwards inside the menu.
    int At = ExitItem->MenuIndex();
    if (At > 0 && FileMenu->Items(At - 1)->Caption() == "-")
        --At;
    FileMenu->Insert(At, Item);
}

void TStackPlanCommand::Click(TObject*)
{
    // The window is made once and kept. It gets a copy of FMakeSheet, so the command's own stays
    // usable.
    if (Window == nullptr) {
        Window = new TStackPlanForm(this, FMakeSheet);
        // Beside the program's main window, as the installed-cards window is.
        Window->SetShownBeside(dynamic_cast<TCustomForm*>(Owner()));
    }
    Window->ShowPlan();
}
