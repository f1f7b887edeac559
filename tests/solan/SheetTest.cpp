// SheetTest.cpp: the KT-SOLAN setup sheet: the input range in words, the last calibration's
// results once a run has measured, the card's place recorded in the stack plan, and the command
// line with its own bad values.
#include <chrono>
#include <filesystem>

#include "platform/widgets/Menus.h"
#include "setupctrls/StackPlan.h"
#include "setupctrls/StackPlanForm.h"
#include "tests/CommandRun.h"
#include "tests/PdfReading.h"
#include "tests/solan/SolanProgram.h"

namespace fs = std::filesystem;

class SolanSheetTest : public SolanProgram {};

TEST_F(SolanSheetTest, FileMenuHoldsTheSheetCommandsAboveExit)
{
    std::vector<std::string> Captions;
    for (int Index = 0; Index < Form->File1->Count(); ++Index)
        Captions.push_back(Form->File1->Items(Index)->Caption());
    // The cards entry comes at the first idle moment, at the top.
    EXPECT_EQ(Captions, (std::vector<std::string>{"Save Setup &Sheet...", "&Print Setup Sheet...", "Stac&k Plan...",
                                                  "-", "&Exit"}));
}

TEST_F(SolanSheetTest, RangeInWordsAndItsJumpersAsTheOneArea)
{
    Form->ApplySettings({2});
    const TSetupSheet Sheet = Form->SetupSheet();
    ASSERT_EQ(Sheet.Areas.size(), 1u) << "only the range circle is a yellow one";
    EXPECT_EQ(Sheet.Areas[0].Title, "Input Range");
    EXPECT_EQ(Sheet.Areas[0].Panel, Form->RangePanel);
    EXPECT_EQ(Sheet.Areas[0].Values, std::vector<std::string>{"Input range ±5 V on all channels"});
    EXPECT_TRUE(Form->RangeJumper2->Closed());
    EXPECT_TRUE(Sheet.Sections.empty()) << "no calibration has run";
}

// Each jumper's name stands beside it on the sheet as in the popup, however short its label.
TEST_F(SolanSheetTest, BlockCarriesTheNameOfEveryJumper)
{
    Form->ApplySettings({0});
    char Name[] = "/tmp/solan-sheet-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WriteSheetFile(Folder + "/sheet.pdf", Form->SetupSheet());
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    fs::remove_all(Folder);
    for (const char* Label : {"0-10 V", "±5 V", "±10 V"})
        EXPECT_NE(Pdf.Text.find(Label), std::string::npos) << Label << " in " << Pdf.Text;
}

TEST_F(SolanSheetTest, LastCalibrationResultsOnceARunHasMeasured)
{
    StartUp();
    OpenAndPin(Form->CalHighlight0);
    Driver.ClickControl(Form->CalStartButton);
    EXPECT_TRUE(Form->SetupSheet().Sections.empty()) << "started, but nothing measured yet";
    // The first pass asks for the readings; the next shows them once they have come.
    Driver.ElapseTimers();
    EXPECT_TRUE(Form->SetupSheet().Sections.empty()) << "asked, but no reading shown yet";
    ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
    Driver.ElapseTimers();
    Driver.ClickControl(Form->CalStartButton);
    const TSetupSheet Sheet = Form->SetupSheet();
    ASSERT_EQ(Sheet.Sections.size(), 1u);
    EXPECT_EQ(Sheet.Sections[0].Title, "Last calibration");
    ASSERT_EQ(Sheet.Sections[0].Lines.size(), 8u);
    EXPECT_EQ(Sheet.Sections[0].Lines[3].rfind("Channel 3 ", 0), 0u) << Sheet.Sections[0].Lines[3];
    EXPECT_EQ(Sheet.Sections[0].Lines[3].find("not measured"), std::string::npos);

    char Name[] = "/tmp/solan-sheet-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    fs::remove_all(Folder);
    EXPECT_EQ(Pdf.Pages, 1);
    EXPECT_NE(Pdf.Text.find("Last calibration"), std::string::npos) << Pdf.Text;
    EXPECT_NE(Pdf.Text.find(Sheet.Sections[0].Lines[7]), std::string::npos) << Pdf.Text;
}

namespace {

class SolanSheetPlanTest : public SolanProgram {
protected:
    void SetUp() override
    {
        SolanProgram::SetUp();
        char Name[] = "/tmp/solan-plan-XXXXXX";
        Folder = mkdtemp(Name);
        Plan = Folder + "/plan";
        SetStackPlanPath(Plan);
    }
    void TearDown() override
    {
        SetStackPlanPath("");
        fs::remove_all(Folder);
        SolanProgram::TearDown();
    }

    void Save()
    {
        Driver.AnswerSaveDialogsWith({Folder + "/sheet.pdf", 0});
        for (int Index = 0; Index < Form->File1->Count(); ++Index)
            if (Form->File1->Items(Index)->Caption() == "Save Setup &Sheet...")
                Form->File1->Items(Index)->Click();
    }

    std::string Folder;
    std::string Plan;
};

}  // namespace

// The card's place is the driver's to tell: the first card's, or the calibrated card's once a
// run has measured it; 32 ports and no interrupt.
TEST_F(SolanSheetPlanTest, TheCardsAddressesAreRecorded)
{
    StartUp();
    Save();
    TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 1u);
    EXPECT_EQ(Read.Boards[0].Label, "KT-SOLAN 1");
    EXPECT_EQ(Read.Boards[0].Program, "KT-SOLAN Settings");
    EXPECT_EQ(PortRangeText(Read.Boards[0]), "300-31F hex");
    EXPECT_EQ(Read.Boards[0].Irq, 0);

    OpenAndPin(Form->CalHighlight0);
    Form->CalCardBox->SetItemIndex(1);
    Driver.ClickControl(Form->CalStartButton);
    Driver.ElapseTimers();
    ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
    Driver.ElapseTimers();
    Driver.ClickControl(Form->CalStartButton);
    Save();
    Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 1u);
    EXPECT_EQ(PortRangeText(Read.Boards[0]), "320-33F hex") << "the calibrated card's";
}

TEST_F(SolanSheetPlanTest, WithoutACardNothingIsRecordedAndTheWindowSaysWhy)
{
    setenv("MVWDM_SIM_CARDS", "0", 1);
    StartUp();
    Save();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text,
              "The setup sheet was saved, but this board was not recorded in the stack plan.\n\nThe driver library has "
              "reported no KT-SOLAN card's base address, so where this board sits is not known.");
    Driver.ClearMessageBoxes();
    EXPECT_TRUE(fs::exists(Folder + "/sheet.pdf"));
    EXPECT_FALSE(fs::exists(Plan));
}

// The stack plan window records the same entry as a sheet, and without a card says why not.
TEST_F(SolanSheetPlanTest, TheStackPlanWindowRecordsTheCardOrSaysWhyNot)
{
    setenv("MVWDM_SIM_CARDS", "0", 1);
    StartUp();
    for (int Index = 0; Index < Form->File1->Count(); ++Index)
        if (Form->File1->Items(Index)->Caption() == "Stac&k Plan...")
            Form->File1->Items(Index)->Click();
    TStackPlanForm* Window = nullptr;
    for (int Index = 0; Index < Screen->FormCount(); ++Index)
        if (auto* Found = dynamic_cast<TStackPlanForm*>(Screen->Forms(Index)))
            Window = Found;
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->LabelEdit->Text(), "KT-SOLAN 1");
    Driver.ClickControl(Window->RecordButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text,
              "This board was not recorded in the stack plan.\n\nThe driver library has reported no KT-SOLAN card's "
              "base address, so where this board sits is not known.");
    Driver.ClearMessageBoxes();
    EXPECT_FALSE(fs::exists(Plan));
}

namespace {

const std::vector<std::string> NoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

struct TRangeLine {
    const char* Name;
    const char* Value;
    int ExitCode;
    const char* Expected;  // in the sheet's text, or on standard error
};

void PrintTo(const TRangeLine& Line, std::ostream* Out)
{
    *Out << Line.Name;
}

class SolanSheetCommandLine : public testing::TestWithParam<TRangeLine> {};

}  // namespace

TEST_P(SolanSheetCommandLine, WritesTheRangeOrStopsWithoutWriting)
{
    char Name[] = "/tmp/solan-cli-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    const std::string File = Folder + "/sheet.pdf";
    const TCommandResult Result = RunCommand({SOLAN_PROGRAM, "--sheet", File, "--range", GetParam().Value}, NoDisplay);
    EXPECT_EQ(Result.ExitCode, GetParam().ExitCode) << Result.Errors;
    if (GetParam().ExitCode == 0) {
        const TPdfFacts Pdf = ReadPdf(File);
        EXPECT_EQ(Pdf.Pages, 1);
        EXPECT_NE(Pdf.Text.find(GetParam().Expected), std::string::npos) << Pdf.Text;
        EXPECT_EQ(Pdf.Text.find("Last calibration"), std::string::npos) << "no run in this session";
    } else {
        EXPECT_NE(Result.Errors.find(GetParam().Expected), std::string::npos) << Result.Errors;
        EXPECT_TRUE(fs::is_empty(Folder)) << "nothing written";
    }
    fs::remove_all(Folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRange, SolanSheetCommandLine,
    testing::Values(TRangeLine{"ZeroToFive", "0-5", 0, "Input range 0-5 V on all channels"},
                    TRangeLine{"ZeroToTenWithUnit", "0-10V", 0, "Input range 0-10 V on all channels"},
                    TRangeLine{"PlusMinusFive", "+-5", 0, "Input range ±5 V on all channels"},
                    TRangeLine{"PlusMinusTenSign", "±10", 0, "Input range ±10 V on all channels"},
                    TRangeLine{"NoSuchRange", "0-20", 2, "no input range '0-20'"},
                    TRangeLine{"Empty", "", 2, "no input range ''"}),
    [](const testing::TestParamInfo<TRangeLine>& Info) { return std::string(Info.param.Name); });

TEST(SolanSheetVersion, VersionAndAnUnknownOption)
{
    EXPECT_EQ(RunCommand({SOLAN_PROGRAM, "--version"}, NoDisplay).Output, "kt-solan-settings " PROGRAM_VERSION "\n");
    const TCommandResult Unknown = RunCommand({SOLAN_PROGRAM, "--address", "300"}, NoDisplay);
    EXPECT_EQ(Unknown.ExitCode, 2);
    EXPECT_NE(Unknown.Errors.find("Unknown option 'address'"), std::string::npos) << Unknown.Errors;
}

// Run from a shell, the program never asks the driver, so it knows no card's place: a sheet
// that asked for the plan fails, saying why, with the sheet written; one that did not stays
// silent as before.
TEST(SolanSheetPlan, FromAShellTheBoardIsRecordedNowhere)
{
    char Name[] = "/tmp/solan-cli-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    TCommandResult Result = RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/asked.pdf", "--stack", Folder + "/plan"},
                                       NoDisplay);
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_EQ(Result.Errors, "The setup sheet is written, but the board is not recorded in the stack plan.\nThe "
                             "driver library has reported no KT-SOLAN card's base address, so where this board sits "
                             "is not known.\n");
    EXPECT_TRUE(fs::exists(Folder + "/asked.pdf"));
    EXPECT_FALSE(fs::exists(Folder + "/plan"));

    Result = RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/plain.pdf"}, NoDisplay,
                        {"XDG_DATA_HOME=" + Folder + "/data"});
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_FALSE(fs::exists(Folder + "/data"));
    fs::remove_all(Folder);
}
