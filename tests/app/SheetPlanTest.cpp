// SheetPlanTest.cpp: the stack plan's part in the running program's setup sheet: a sheet saved
// or printed records its board after it is written, a sheet that was not written records
// nothing, a board that could not be recorded is told with the sheet kept, and the sheet shows
// the plan with this board's fresh record in its place.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/widgets/Menus.h"
#include "setupctrls/sheet/PlanRecording.h"
#include "setupctrls/plan/StackPlan.h"
#include "tests/FillingDisk.h"
#include "tests/MenuItems.h"
#include "tests/NamedRows.h"
#include "tests/PdfReading.h"
#include "tests/ScratchPlan.h"
#include "tests/SheetStatus.h"
#include "tests/app/RunningProgram.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& File)
{
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

class SheetPlanTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        Form->ApplySettings({0x300, 5, std::vector<int>{}});
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
    }

    void Choose(const std::string& Caption)
    {
        if (TMenuItem* Item = ItemCaptioned(Form->File1, Caption))
            Item->Click();
        else
            ADD_FAILURE() << "no " << Caption;
    }

    void Save(const std::string& File)
    {
        Driver.AnswerSaveDialogsWith({File, 0});
        Choose("Save Setup &Sheet...");
    }

    void Print(const std::string& File)
    {
        Driver.AnswerPrintDialogsWith({true, File});
        Choose("&Print Setup Sheet...");
    }

    TScratchPlan Scratch;
    const std::string& Folder{Scratch.Folder};
    const std::string& Plan{Scratch.Plan};
};

struct TWayCase : TNamedRow {
    const char* Sheet;
    bool Printed;
};

const TWayCase Ways[] = {
    {"saved as PDF", "sheet.pdf", false},
    {"saved as PNG", "sheet.png", false},
    {"printed into a file", "printed.pdf", true},
};

class SheetPlanWayTest : public SheetPlanTest, public testing::WithParamInterface<TWayCase> {};

}  // namespace

TEST_P(SheetPlanWayTest, TheSheetsBoardIsRecordedOnceTheSheetIsOut)
{
    const std::string Sheet = Folder + "/" + GetParam().Sheet;
    if (GetParam().Printed)
        Print(Sheet);
    else
        Save(Sheet);
    EXPECT_TRUE(fs::exists(Sheet));
    const TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 1u) << Contents(Plan);
    const TStackBoard& Board = Read.Boards[0];
    EXPECT_EQ(Board.Label, "KT-VARNE 1");
    EXPECT_EQ(Board.Program, "KT-VARNE Settings");
    EXPECT_EQ(PortRangeText(Board), "300-303 hex");
    EXPECT_EQ(Board.Irq, 5);
    EXPECT_EQ(Board.Recorded, Form->SetupSheet().DateTime.substr(0, 10) + Board.Recorded.substr(10));
    EXPECT_EQ(Board.Recorded.size(), 16u) << "yyyy-mm-dd hh:mm";

    // Another setting, another sheet: the same board's record follows, still one board.
    Form->ApplySettings({0x2A0, 0, std::nullopt});
    if (GetParam().Printed)
        Print(Sheet);
    else
        Save(Sheet);
    const TStackPlan Again = ReadStackPlan(Plan);
    ASSERT_EQ(Again.Boards.size(), 1u);
    EXPECT_EQ(PortRangeText(Again.Boards[0]), "2A0-2A3 hex");
    EXPECT_EQ(Again.Boards[0].Irq, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SheetPlanWayTest, testing::ValuesIn(Ways), RowName);

// A sheet that never came out records nothing: the plan would otherwise list a board the
// technician has no sheet of.
TEST_F(SheetPlanTest, NoSheetNoRecord)
{
    struct TEnding {
        const char* Name;
        std::function<void()> Do;
        std::size_t Boxes;
    };
    const TEnding Endings[] = {
        {"save cancelled", [this] { Save(""); }, 0},
        {"print cancelled",
         [this] {
             Driver.AnswerPrintDialogsWith({false, Folder + "/printed.pdf"});
             Choose("&Print Setup Sheet...");
         },
         0},
        {"save into no folder", [this] { Save(Folder + "/no-such-folder/sheet.pdf"); }, 1},
        {"save onto a full disk",
         [this] {
             TFillingDisk Disk(1000);
             Save(Folder + "/sheet.pdf");
         },
         1},
    };
    for (const TEnding& Ending : Endings) {
        SCOPED_TRACE(Ending.Name);
        Ending.Do();
        EXPECT_EQ(Driver.MessageBoxes().size(), Ending.Boxes);
        for (const TMessageBoxRequest& Box : Driver.MessageBoxes())
            EXPECT_EQ(Box.Text.find("stack plan"), std::string::npos) << Box.Text;
        EXPECT_FALSE(fs::exists(Plan));
        Driver.ClearMessageBoxes();
    }
}

TEST_F(SheetPlanTest, ABoardNotRecordedIsToldAndTheSheetKept)
{
    SetStackPlanPath(Folder + "/no-such-folder/plan");
    Save(Folder + "/sheet.pdf");
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& Box = Driver.MessageBoxes().front();
    EXPECT_EQ(Box.Caption, "Save Setup Sheet");
    EXPECT_EQ(Box.Text, "The setup sheet was saved, but this board was not recorded in the stack plan.\n\n"
                        "Cannot write " +
                            Folder + "/no-such-folder/plan.lock: No such file or directory.");
    EXPECT_EQ(Box.Flags & MB_ICONWARNING, MB_ICONWARNING);
    EXPECT_EQ(ReadPdf(Folder + "/sheet.pdf").Pages, 1) << "the sheet stays whole";
    EXPECT_EQ(SheetStatusOf(Form)->Panel(0).Text, "The setup sheet was saved as " + Folder +
                                                      "/sheet.pdf, but this board was not recorded in the stack plan.")
        << "the status line says what did happen";
    Driver.ClearMessageBoxes();
}

// A damaged plan stays where it is while no sheet comes out; the sheet that does come out tells
// of it, keeps it aside and begins a new plan.
TEST_F(SheetPlanTest, ADamagedPlanIsKeptAsideAndToldAndTheBoardBeginsANewOne)
{
    const std::string Damaged = "KT settings stack plan, format 0\n[KT-SOLAN 1]\nports = 300\n";
    std::ofstream(Plan) << Damaged;
    Save(Folder + "/no-such-folder/sheet.pdf");
    Driver.ClearMessageBoxes();
    EXPECT_EQ(Contents(Plan), Damaged) << "no sheet, nothing moved";

    Save(Folder + "/sheet.pdf");
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const std::string& Text = Driver.MessageBoxes().front().Text;
    EXPECT_EQ(Text.rfind("The setup sheet was saved and this board recorded in the stack plan.\n\nThe stack plan " +
                             Plan + " is damaged: line 1: there is no plan of format 0.",
                         0),
              0u)
        << Text;
    EXPECT_NE(Text.find("It is kept as " + Plan + ".damaged-"), std::string::npos) << Text;
    EXPECT_EQ(ReadStackPlan(Plan).Boards.size(), 1u);
    EXPECT_EQ(SheetStatusOf(Form)->Panel(0).Text,
              "The setup sheet was saved as " + Folder +
                  "/sheet.pdf, and this board recorded in the stack plan as \"KT-VARNE 1\".")
        << "the status line says what did happen";
    Driver.ClearMessageBoxes();
}

// A block of the plan that could not be read stays in the plan as it was, and both the sheet and
// the message say so; the plan's other boards are on the sheet as ever.
TEST_F(SheetPlanTest, ABlockThatCouldNotBeReadIsToldOnTheSheetAndKept)
{
    const std::string Unread = "[KT-SOLAN 1]\nports = 300\n";
    std::ofstream(Plan) << "KT settings stack plan, format 1\n" + Unread;
    Save(Folder + "/sheet.pdf");
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes().front().Text,
              "The setup sheet was saved and this board recorded in the stack plan.\n\nOne block of the stack plan " +
                  Plan + " could not be read, and what it takes is unknown: the block \"KT-SOLAN 1\", line 3: \"300\" "
                         "is not a range of ports such as 300-31F (hexadecimal).");
    Driver.ClearMessageBoxes();
    EXPECT_NE(ReadPdf(Folder + "/sheet.pdf").Text.find("One block of the stack plan could not be read, and what it "
                                                       "takes is unknown: the block \"KT-SOLAN 1\", line 3"),
              std::string::npos)
        << ReadPdf(Folder + "/sheet.pdf").Text;
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(Read.Boards.size(), 1u);
    ASSERT_EQ(Read.Unread.size(), 1u);
    EXPECT_EQ(Read.Unread[0].Text, Unread);
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        EXPECT_EQ(Entry.path().filename().string().find(".damaged-"), std::string::npos) << "nothing kept aside";
}

// The sheet lists the plan as recording this board will leave it: its earlier record replaced
// where it stood, the other boards as they are; the plan itself changes only once the sheet is
// out.
TEST_F(SheetPlanTest, TheSheetShowsThePlanWithThisBoardsFreshRecord)
{
    const TStackBoard Earlier{"KT-VARNE Settings", "KT-VARNE 1", 0x200, 0x203, 7, "2026-12-01 09:00"};
    const TStackBoard Other{"KT-SOLAN Settings", "KT-SOLAN 1", 0x300, 0x31F, 0, "2026-12-01 09:30"};
    ASSERT_TRUE(RecordThisBoard(Earlier).Done);
    ASSERT_TRUE(RecordStackBoard(Plan, Other).Done);
    const std::string Before = Contents(Plan);

    TSetupSheet Sheet = Form->SetupSheet();
    const TPlanRecording Recording(Sheet);
    ASSERT_EQ(Sheet.StackBoards.size(), 2u);
    EXPECT_EQ(Sheet.StackBoards[0].Label, "KT-VARNE 1");
    EXPECT_EQ(PortRangeText(Sheet.StackBoards[0]), "300-303 hex");
    EXPECT_EQ(Sheet.StackBoards[0].Irq, 5);
    EXPECT_EQ(Sheet.StackBoards[1].Label, "KT-SOLAN 1");
    EXPECT_EQ(Contents(Plan), Before);

    EXPECT_TRUE(Recording.Record().Done);
    EXPECT_EQ(ReadStackPlan(Plan).Boards[0].Irq, 5);
}

TEST_F(SheetPlanTest, AGivenLabelNamesTheBoardOnTheSheetAndInThePlan)
{
    SetBoardLabel("Left relay board");
    EXPECT_EQ(Form->SetupSheet().PlanEntry.Label, "Left relay board");
    Save(Folder + "/sheet.pdf");
    const TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 1u);
    EXPECT_EQ(Read.Boards[0].Label, "Left relay board");
    EXPECT_EQ(SheetStatusOf(Form)->Panel(0).Text,
              "The setup sheet was saved as " + Folder +
                  "/sheet.pdf, and this board recorded in the stack plan as \"Left relay board\".");
}
