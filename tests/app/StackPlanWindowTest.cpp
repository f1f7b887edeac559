// StackPlanWindowTest.cpp: the "Stack Plan" window of the running program: the File menu opens
// it on the plan in use; Remove takes out the chosen board once the technician agrees; Record
// This Board records this board under the label typed, or says why not; a damaged plan is said
// in the window; and the keyboard and a screen reader reach everything in it.
#include <filesystem>
#include <fstream>

#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/sheet/StackPlanForm.h"
#include "tests/DesktopKeys.h"
#include "tests/MenuItems.h"
#include "tests/Mnemonics.h"
#include "tests/NamedRows.h"
#include "tests/ScratchPlan.h"
#include "tests/app/RunningProgram.h"

namespace fs = std::filesystem;

namespace {

const TStackBoard Solan{"KT-SOLAN Settings", "KT-SOLAN 1", 0x300, 0x31F, 0, "2026-12-01 09:30"};
const TStackBoard Varne{"KT-VARNE Settings", "Left relay", 0x2A0, 0x2A3, 7, "2026-12-01 09:45"};

class StackPlanWindowTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        Screen->SetCompositorPlacesWindows(false);
        RunningProgram::TearDown();
    }

    TMenuItem* FileItem(const std::string& Caption) const { return ItemCaptioned(Form->File1, Caption); }

    // Opens the window from the File menu, as a click on its entry does.
    TStackPlanForm* Open()
    {
        TMenuItem* Item = FileItem("Stac&k Plan...");
        EXPECT_NE(Item, nullptr);
        if (Item == nullptr)
            return nullptr;
        Item->Click();
        Driver.Pump();
        for (int Index = 0; Index < Screen->FormCount(); ++Index)
            if (auto* Window = dynamic_cast<TStackPlanForm*>(Screen->Forms(Index)))
                return Window;
        return nullptr;
    }

    std::vector<std::string> PlanLabels() const
    {
        std::vector<std::string> Labels;
        for (const TStackBoard& Board : ReadStackPlan(Plan).Boards)
            Labels.push_back(Board.Label);
        return Labels;
    }

    TScratchPlan Scratch;
    const std::string& Folder{Scratch.Folder};
    const std::string& Plan{Scratch.Plan};
};

}  // namespace

TEST_F(StackPlanWindowTest, TheFileMenuOpensItOnThePlanInUse)
{
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    ASSERT_TRUE(RecordStackBoard(Plan, Varne).Done);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->Visible());
    EXPECT_EQ(Window->Caption(), "Stack Plan");
    EXPECT_EQ(Window->BoardList->Items()->Lines(),
              (std::vector<std::string>{
                  "KT-SOLAN 1: KT-SOLAN Settings, 300-31F hex, no interrupt, recorded 2026-12-01 09:30",
                  "Left relay: KT-VARNE Settings, 2A0-2A3 hex, interrupt 7, recorded 2026-12-01 09:45"}));
    EXPECT_EQ(Window->LabelEdit->Text(), "KT-VARNE 1");
    EXPECT_EQ(Window->PathLabel->Caption(), "The plan is kept in " + Plan);
    EXPECT_EQ(Window->NoteLabel->Caption(), "");
    EXPECT_FALSE(Window->RemoveButton->Enabled()) << "no board chosen yet";
    EXPECT_EQ(Screen->ActiveForm(), Window);
    EXPECT_TRUE(Window->BoardList->Focused());

    // Closed and opened again, it reads the plan afresh: another program may have recorded.
    Driver.ClickControl(Window->CloseButton);
    EXPECT_FALSE(Window->Visible());
    ASSERT_TRUE(RecordStackBoard(Plan, {"KT-VARNE Settings", "Right relay", 0x2C0, 0x2C3, 0, "today"}).Done);
    EXPECT_EQ(Open(), Window) << "built once";
    EXPECT_EQ(Window->BoardList->Items()->Count(), 3);
}

TEST_F(StackPlanWindowTest, AnEmptyPlanSaysHowBoardsGetThere)
{
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->BoardList->Items()->Count(), 0);
    EXPECT_EQ(Window->NoteLabel->Caption(),
              "No board is planned yet. A board is recorded when its setup sheet is saved or printed, or with Record "
              "This Board.");
}

TEST_F(StackPlanWindowTest, RemoveTakesOutTheChosenBoardOnceAgreed)
{
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    ASSERT_TRUE(RecordStackBoard(Plan, Varne).Done);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    Driver.PressKey(DesktopKey::Down);
    EXPECT_EQ(Window->BoardList->ItemIndex(), 0);
    ASSERT_TRUE(Window->RemoveButton->Enabled());

    Driver.AnswerMessageBoxesWith(IDNO);
    Driver.ClickControl(Window->RemoveButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, "Remove the board \"KT-SOLAN 1\" from the stack plan?");
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(PlanLabels(), (std::vector<std::string>{"KT-SOLAN 1", "Left relay"})) << "kept when not agreed";

    Driver.AnswerMessageBoxesWith(IDYES);
    Driver.ClickControl(Window->RemoveButton);
    EXPECT_EQ(PlanLabels(), std::vector<std::string>{"Left relay"});
    EXPECT_EQ(Window->BoardList->Items()->Count(), 1);
    EXPECT_EQ(Window->BoardList->ItemIndex(), -1);
    EXPECT_FALSE(Window->RemoveButton->Enabled());
    Driver.ClearMessageBoxes();
}

TEST_F(StackPlanWindowTest, RecordRecordsThisBoardUnderTheLabelTyped)
{
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    Form->ApplySettings({0x320, 10, std::nullopt});
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    Window->LabelEdit->SetText("  Relays by the door ");
    Driver.ClickControl(Window->RecordButton);
    const TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 2u);
    EXPECT_EQ(Read.Boards[1].Label, "Relays by the door");
    EXPECT_EQ(PortRangeText(Read.Boards[1]), "320-323 hex");
    EXPECT_EQ(Read.Boards[1].Irq, 10);
    EXPECT_EQ(Window->BoardList->ItemIndex(), 1) << "the board recorded is the one chosen";
    EXPECT_EQ(Window->LabelEdit->Text(), "Relays by the door");
    EXPECT_EQ(Form->SetupSheet().PlanEntry.Label, "Relays by the door") << "this session's sheets carry it";

    // Recorded again under the same label, it keeps its place and follows the settings.
    Form->ApplySettings({0x340, std::nullopt, std::nullopt});
    Driver.ClickControl(Window->RecordButton);
    EXPECT_EQ(PlanLabels(), (std::vector<std::string>{"KT-SOLAN 1", "Relays by the door"}));
    EXPECT_EQ(PortRangeText(ReadStackPlan(Plan).Boards[1]), "340-343 hex");
}

namespace {

struct TRefusedLabel : TNamedRow {
    std::string Typed;
    const char* Said;
};

const TRefusedLabel RefusedLabels[] = {
    {"a tab", "KT\tVARNE",
     "This board was not recorded: the label holds a control character (such as a tab or a line break) as character "
     "3."},
    {"10,000 characters", std::string(10000, 'x'),
     "This board was not recorded: the label is 10000 characters long, more than the 60 it may have."},
    {"nothing", "   ", "This board was not recorded: the label is empty."},
    {"a zero-width space between no-break spaces", "\xc2\xa0\xe2\x80\x8b\xc2\xa0",
     "This board was not recorded: the label holds an invisible formatting character (U+200B) as character 1."},
    {"an emoji", "\xf0\x9f\x94\x8c",
     "This board was not recorded: the label holds a character the sheet's fonts cannot draw (U+1F50C) as character "
     "1; Latin, Greek and Cyrillic letters, digits and common punctuation are drawn."},
};

class RefusedLabelTest : public StackPlanWindowTest, public testing::WithParamInterface<TRefusedLabel> {};

}  // namespace

TEST_P(RefusedLabelTest, IsToldAndNeverWritten)
{
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    Window->LabelEdit->SetText(GetParam().Typed);
    Driver.ClickControl(Window->RecordButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, GetParam().Said);
    EXPECT_EQ(Driver.MessageBoxes()[0].Caption, "Stack Plan");
    EXPECT_FALSE(fs::exists(Plan));
    EXPECT_EQ(Form->SetupSheet().PlanEntry.Label, "KT-VARNE 1") << "the sheets keep the label they had";
    Driver.ClearMessageBoxes();
}

INSTANTIATE_TEST_SUITE_P(Labels, RefusedLabelTest, testing::ValuesIn(RefusedLabels), RowName);

TEST_F(StackPlanWindowTest, ADamagedPlanIsSaidInTheWindow)
{
    std::ofstream(Plan) << "KT settings stack plan, format 0\n[KT-SOLAN 1]\ninterrupt = 16\n";
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    const std::string Note = Window->NoteLabel->Caption();
    EXPECT_EQ(Note.rfind("The stack plan " + Plan + " is damaged: line 1: there is no plan of format 0. It is kept as " +
                             Plan + ".damaged-",
                         0),
              0u)
        << Note;
    EXPECT_EQ(Window->BoardList->Items()->Count(), 0);
}

// A block the program cannot read is told, and the plan's other boards are listed as ever.
TEST_F(StackPlanWindowTest, ABlockThatCouldNotBeReadIsSaidAndTheOthersListed)
{
    std::ofstream(Plan) << "KT settings stack plan, format 1\n[KT-SOLAN 1]\ninterrupt = 16\n\n[KT-VARNE 2]\n"
                           "program = KT-VARNE Settings\nports = 300-303\ninterrupt = 5\nrecorded = 2026-12-18 10:04\n";
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->NoteLabel->Caption(),
              "One block of the stack plan " + Plan +
                  " could not be read, and what it takes is unknown: the block \"KT-SOLAN 1\", line 3: \"16\" is not "
                  "an interrupt from 1 to 15, nor none.");
    ASSERT_EQ(Window->BoardList->Items()->Count(), 1);
    EXPECT_EQ((*Window->BoardList->Items())[0].rfind("KT-VARNE 2: ", 0), 0u);
    EXPECT_EQ(PlanLabels(), std::vector<std::string>{"KT-VARNE 2"}) << "not moved aside";
}

TEST_F(StackPlanWindowTest, ARecordThatFailedIsToldAndThePlanKept)
{
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    SetStackPlanPath(Folder + "/gone/plan");
    Driver.ClickControl(Window->RecordButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text,
              "This board was not recorded in the stack plan.\n\nCannot write " + Folder +
                  "/gone/plan.lock: No such file or directory.");
    Driver.ClearMessageBoxes();
    EXPECT_EQ(PlanLabels(), std::vector<std::string>{"KT-SOLAN 1"});
}

// Tab walks the list, the buttons and the edit in the order they stand; the underlined letters
// press their buttons; Esc closes; a screen reader hears every control by its name.
TEST_F(StackPlanWindowTest, TheKeyboardAndAScreenReaderReachEverything)
{
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(mnemonics::Clashes(Window), std::vector<std::string>{});
    EXPECT_EQ(mnemonics::Clashes(Form), std::vector<std::string>{});

    Driver.PressKey(DesktopKey::Down);
    std::vector<const TWinControl*> Visited;
    for (int Step = 0; Step < 5; ++Step) {
        Visited.push_back(Window->ActiveControl());
        Driver.PressKey(DesktopKey::Tab);
    }
    EXPECT_EQ(Visited, (std::vector<const TWinControl*>{Window->BoardList, Window->RemoveButton, Window->LabelEdit,
                                                        Window->RecordButton, Window->CloseButton}));

    Driver.PressShortCut(DesktopKey::T, kmAlt);
    EXPECT_EQ(PlanLabels(), (std::vector<std::string>{"KT-SOLAN 1", "KT-VARNE 1"})) << "Alt+T records";

    std::vector<std::pair<std::string, std::string>> Heard;
    for (const TAccessibleView& View : AccessibleChildren(Window))
        if (!View.Name.empty())
            Heard.emplace_back(View.Role, View.Name);
    for (const std::pair<std::string, std::string>& Wanted :
         std::vector<std::pair<std::string, std::string>>{{"list", "Boards planned for this computer's stack"},
                                                          {"button", "Remove"},
                                                          {"editable text", "Label of this board"},
                                                          {"button", "Record This Board"},
                                                          {"button", "Close"},
                                                          {"static text", "Label of this board:"}})
        EXPECT_NE(std::find(Heard.begin(), Heard.end(), Wanted), Heard.end()) << Wanted.first << " " << Wanted.second;

    Driver.PressKey(DesktopKey::Escape);
    EXPECT_FALSE(Window->Visible());
}

// Where the window system places windows itself, the window stands inside the main window, as
// the installed-cards window does.
TEST_F(StackPlanWindowTest, InsideTheMainWindowWhereTheCompositorPlacesWindows)
{
    Screen->SetCompositorPlacesWindows(true);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->HostForm(), Form);
    EXPECT_TRUE(Window->Visible());
    Driver.ClickControl(Window->RecordButton);
    EXPECT_EQ(PlanLabels(), std::vector<std::string>{"KT-VARNE 1"});
}

namespace {

// The program as it runs where the compositor places windows: each circle's popup, built as the
// program starts, lives inside the main window, and so does the Stack Plan window.
class HostedStackPlanTest : public StackPlanWindowTest {
protected:
    void SetUp() override
    {
        Screen->SetCompositorPlacesWindows(true);
        StackPlanWindowTest::SetUp();
    }
    // Where a control stands in the main window's client area.
    TRect InForm(const TControl* Control) const
    {
        const TPoint Corner = OriginInForm(Control);
        return Bounds(Corner.X, Corner.Y, Control->Width(), Control->Height());
    }
};

bool Overlaps(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

// Inside the main window, the window shows its Close button whole, covers no circle, and stays
// in front of a popup pinned after it opened, whose circle a click still reaches.
TEST_F(HostedStackPlanTest, ShowsItsCloseCoversNoCircleAndStaysInFrontOfThePopups)
{
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->HostForm(), Form);
    EXPECT_LE(Window->CloseButton->Top() + Window->CloseButton->Height(), Window->ClientHeight())
        << "the Close button shows below the title strip";
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                    Form->UpgradeHighlight0, Form->UpgradeHighlight1})
        EXPECT_FALSE(Overlaps(Window->BoundsRect(), InForm(Circle))) << Circle->Name();

    Driver.PointAtCentre(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    ASSERT_EQ(State(Form->BaseHighlight), "Pinned");
    for (const TWinControl* Control : std::initializer_list<const TWinControl*>{Window->CloseButton, Window->LabelEdit}) {
        Driver.PointAtCentre(Control);
        EXPECT_EQ(Screen->PointerPlace().Form, Window) << Control->Name() << " is in sight";
    }
}

// Opened from the File menu while a pinned popup has the keys, the window takes them; Esc
// closes it and gives them back to the popup's edit; a press on its title strip brings them
// back to its own control, where the keys typed then land.
TEST_F(HostedStackPlanTest, TakesTheKeysAndEscGivesThemBack)
{
    Driver.PointAtCentre(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    auto* BaseEdit = dynamic_cast<TWinControl*>(Form->FindComponent("BaseEdit"));
    ASSERT_NE(BaseEdit, nullptr);
    ASSERT_TRUE(BaseEdit->Focused());

    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->BoardList->Focused());
    EXPECT_TRUE(Window->Active());
    Driver.PressKey(DesktopKey::Escape, "\x1b", kmNone);
    EXPECT_FALSE(Window->Visible());
    EXPECT_TRUE(BaseEdit->Focused()) << "the keys are back where they came from";

    Open();
    Driver.ClickControl(Window->LabelEdit);
    Driver.ClickControl(BaseEdit);
    ASSERT_TRUE(BaseEdit->Focused());
    const int Strip = Window->ClientOrigin().Y / 2;
    Driver.Click(Form->ClientToScreen({Window->Left() + 60, Window->Top() + Strip}));
    EXPECT_TRUE(Window->LabelEdit->Focused());
    Window->LabelEdit->SetText("");
    Driver.Type("Door");
    EXPECT_EQ(TTestDriver::ShownText(Window->LabelEdit), "Door");
}

// A second board of one kind is offered a label of its own; a label another board has is taken
// only when the technician says so; a new label renames this board's record.
TEST_F(StackPlanWindowTest, EachBoardKeepsOneRecordOfItsOwn)
{
    const TStackBoard FirstVarne{"KT-VARNE Settings", "KT-VARNE 1", 0x300, 0x303, 5, "2026-12-01 09:40"};
    ASSERT_TRUE(RecordStackBoard(Plan, FirstVarne).Done);
    ASSERT_TRUE(RecordStackBoard(Plan, Solan).Done);
    TStackPlanForm* Window = Open();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->LabelEdit->Text(), "KT-VARNE 2");

    Window->LabelEdit->SetText("KT-SOLAN 1");
    Driver.AnswerMessageBoxesWith(IDNO);
    Driver.ClickControl(Window->RecordButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text,
              "\"KT-SOLAN 1\" is another board's label in the stack plan: KT-SOLAN Settings, 300-31F hex, recorded "
              "2026-12-01 09:30.\n\nRecord this board in its place?");
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadStackPlan(Plan).Boards[1].Program, "KT-SOLAN Settings") << "No leaves it as it was";
    Driver.ClearMessageBoxes();

    Window->LabelEdit->SetText("KT-VARNE 2");
    Driver.ClickControl(Window->RecordButton);
    EXPECT_TRUE(Driver.MessageBoxes().empty());
    Window->LabelEdit->SetText("Right relay");
    Driver.ClickControl(Window->RecordButton);
    EXPECT_EQ(PlanLabels(), (std::vector<std::string>{"KT-VARNE 1", "KT-SOLAN 1", "Right relay"}))
        << "renamed, not added";

    Window->LabelEdit->SetText("KT-SOLAN 1");
    Driver.AnswerMessageBoxesWith(IDYES);
    Driver.ClickControl(Window->RecordButton);
    EXPECT_EQ(Driver.MessageBoxes().size(), 1u);
    Driver.ClearMessageBoxes();
    EXPECT_EQ(PlanLabels(), (std::vector<std::string>{"KT-VARNE 1", "KT-SOLAN 1"})) << "Yes replaces that board";
    EXPECT_EQ(ReadStackPlan(Plan).Boards[1].Program, "KT-VARNE Settings");
}
