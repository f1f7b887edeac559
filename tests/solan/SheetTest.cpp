// SheetTest.cpp: the KT-SOLAN setup sheet: the input range in words, the card's address range,
// the last calibration once a run has ended, the record's parts on one page, the card's place
// recorded in the stack plan, and the command
// line with its own bad values.
#include <chrono>
#include <filesystem>
#include <regex>

#include "platform/system/SystemNames.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/sheet/SheetDrawing.h"
#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/sheet/StackPlanForm.h"
#include "tests/CommandRun.h"
#include "tests/MenuItems.h"
#include "tests/NamedRows.h"
#include "tests/PdfReading.h"
#include "tests/PngReading.h"
#include "tests/ScratchFolder.h"
#include "tests/ScratchPlan.h"
#include "tests/SheetRecording.h"
#include "tests/SheetStatus.h"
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
    ASSERT_EQ(Sheet.Areas.size(), 2u) << "the range circle, the one yellow one, and the card's address";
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
    const TScratchFolder Scratch("solan-sheet");
    const std::string& Folder = Scratch.Path();
    WriteSheetFile(Folder + "/sheet.pdf", Form->SetupSheet());
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    for (const char* Label : {"0-10 V", "±5 V", "±10 V"})
        EXPECT_NE(Pdf.Text.find(Label), std::string::npos) << Label << " in " << Pdf.Text;
}

namespace {

// "yyyy-mm-dd hh:mm", as the sheet writes a time.
bool IsSheetTime(const std::string& Text)
{
    static const std::regex Pattern("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}");
    return std::regex_match(Text, Pattern);
}

}  // namespace

// A run becomes the last calibration when it ends, naming its card, its address range and when it
// ended; a later run that measured nothing leaves that record as it was.
TEST_F(SolanSheetTest, LastCalibrationNamesTheCardAndTheTimeOnceARunHasEnded)
{
    setenv("MVWDM_SIM_CARDS", "2", 1);
    StartUp();
    OpenAndPin(Form->CalHighlight0);
    Driver.ClickControl(Form->CalStartButton);
    EXPECT_TRUE(Form->SetupSheet().Sections.empty()) << "started, but nothing measured yet";
    // The first pass asks for the readings; the next shows them once they have come.
    Driver.ElapseTimers();
    EXPECT_TRUE(Form->SetupSheet().Sections.empty()) << "asked, but no reading shown yet";
    ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
    Driver.ElapseTimers();
    EXPECT_TRUE(Form->SetupSheet().Sections.empty()) << "measured, but the run goes on";
    Driver.ClickControl(Form->CalStartButton);
    const TSetupSheet Sheet = Form->SetupSheet();
    ASSERT_EQ(Sheet.Sections.size(), 1u);
    EXPECT_EQ(Sheet.Sections[0].Title, "Last calibration");
    ASSERT_EQ(Sheet.Sections[0].Lines.size(), 1u + 8u);
    const std::string Opening = "Card 0 at 300 to 31F hex, run ended ";
    const std::string& First = Sheet.Sections[0].Lines[0];
    ASSERT_EQ(First.rfind(Opening, 0), 0u) << First;
    EXPECT_TRUE(IsSheetTime(First.substr(Opening.size()))) << First;
    EXPECT_EQ(Sheet.Sections[0].Lines[4].rfind("Channel 3 ", 0), 0u) << Sheet.Sections[0].Lines[4];
    EXPECT_EQ(Sheet.Sections[0].Lines[4].find("not measured"), std::string::npos);

    const TScratchFolder Scratch("solan-sheet");
    const std::string& Folder = Scratch.Path();
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    EXPECT_EQ(Pdf.Pages, 1);
    for (const std::string& Phrase : {std::string("Last calibration"), First, Sheet.Sections[0].Lines[8]})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << Phrase << " in " << Pdf.Text;

    // Another card, stopped before a reading came: the record stays the measured run's.
    Form->CalCardBox->SetItemIndex(1);
    Driver.ClickControl(Form->CalStartButton);
    Driver.ClickControl(Form->CalStartButton);
    ASSERT_EQ(Form->SetupSheet().Sections.size(), 1u);
    EXPECT_EQ(Form->SetupSheet().Sections[0].Lines, Sheet.Sections[0].Lines);
}

// The card's address range comes from the driver library's answer for the card chosen in the
// calibration popup; where it cannot be known, the sheet says why. A known range has its
// resource verdict, in which the card never collides with itself.
namespace {

enum TDriverState : std::uint8_t { dsNotAsked, dsCards, dsNoCard, dsNoLibrary };

struct TCardCase : TNamedRow {
    TDriverState State;
    int Chosen;  // -1 keeps the first
    const char* Said;
};

class SolanCardAddressTest : public SolanProgram, public testing::WithParamInterface<TCardCase> {};

}  // namespace

TEST_P(SolanCardAddressTest, TheSheetGivesTheChosenCardsRangeOrWhyItIsNotKnown)
{
    const TCardCase& Case = GetParam();
    setenv("MVWDM_SIM_CARDS", Case.State == dsNoCard ? "0" : "3", 1);
    if (Case.State == dsNoLibrary)
        ForgetSimulatedDriver();
    if (Case.State != dsNotAsked)
        StartUp();
    if (Case.Chosen >= 0)
        Form->CalCardBox->SetItemIndex(Case.Chosen);
    const TSetupSheet Sheet = Form->SetupSheet();
    ASSERT_EQ(Sheet.Areas.size(), 2u);
    const TSheetArea& Card = Sheet.Areas[1];
    EXPECT_EQ(Card.Title, "Card Address");
    EXPECT_EQ(Card.Values, std::vector<std::string>{Case.Said});
    ASSERT_EQ(Card.Verdicts.size(), Case.State == dsCards ? 1u : 0u);
    if (!Card.Verdicts.empty())
        EXPECT_EQ(Card.Verdicts[0].Text.find("of the maker's driver"), std::string::npos)
            << "the simulated cards lie side by side: " << Card.Verdicts[0].Text;
    EXPECT_TRUE(Card.Circles.empty()) << "not an area of the photograph";
    EXPECT_EQ(Card.Panel, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, SolanCardAddressTest,
    testing::Values(
        TCardCase{{"NotAskedYet"}, dsNotAsked, -1,
                  "Not known: the driver library has not said which cards are installed"},
        TCardCase{{"FirstCard"}, dsCards, -1, "Card 0 at 300 to 31F hex"},
        TCardCase{{"ThirdCardChosen"}, dsCards, 2, "Card 2 at 340 to 35F hex"},
        TCardCase{{"NoCard"}, dsNoCard, -1, "Not known: no KT-SOLAN card was found"},
        TCardCase{{"NoLibrary"}, dsNoLibrary, -1, "Not known: the driver library was not found"}),
    RowName);

// The record's own parts as KT-VARNE's sheet has them, the program named as the PDF's creator,
// the PNG at 300 pixels to the inch, and with a calibration's results everything still on one
// page of A4 and of Letter, clear of the lines filled in by hand.
TEST_F(SolanSheetTest, TheRecordsPartsTheCreatorAndOnePageWithACalibration)
{
    StartUp();
    OpenAndPin(Form->CalHighlight0);
    Driver.ClickControl(Form->CalStartButton);
    Driver.ElapseTimers();
    ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
    Driver.ElapseTimers();
    Driver.ClickControl(Form->CalStartButton);
    const TSetupSheet Sheet = Form->SetupSheet();
    ASSERT_EQ(Sheet.Sections.size(), 1u);

    const TScratchFolder Scratch("solan-sheet");
    const std::string& Folder = Scratch.Path();
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    WriteSheetFile(Folder + "/sheet.png", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    const TPngFacts Png = ReadPngFacts(Folder + "/sheet.png");
    EXPECT_EQ(Pdf.Creator, "KT-SOLAN Settings " PROGRAM_VERSION);
    EXPECT_EQ(Pdf.Title, "KT-SOLAN setup sheet: KT-SOLAN 1");
    for (const std::string& Phrase : {"User: " + UserName(), std::string("Installed (closed)"), std::string("Open"),
                                      std::string("Card Address"), std::string("Card 0 at 300 to 31F hex"),
                                      std::string("Serial number"), std::string("Revision"), std::string("Technician"),
                                      std::string("Signature")})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << Phrase << " in " << Pdf.Text;
    EXPECT_NEAR(PerInch(Png.PixelsPerUnitX), 300.0, 0.01);
    EXPECT_EQ(Png.Width, unsigned(ToDevice(LocalePageSize().Width, PngPixelsPerInch / 96.0)));

    for (const TPageSize Page : {TPageSize{794, 1123}, TPageSize{816, 1056}}) {
        SCOPED_TRACE(Page.Height == 1123 ? "A4" : "Letter");
        TBitmap Surface(Page.Width, Page.Height, clWhite);
        TRecordingCanvas Canvas(&Surface);
        DrawSetupSheet(Canvas, Page, Sheet);
        const TWrittenText* Foot = Canvas.Written("Serial number");
        ASSERT_NE(Foot, nullptr);
        const TWrittenText* Last = Canvas.Written(Sheet.Sections[0].Lines.back());
        ASSERT_NE(Last, nullptr) << "the calibration's last line is on the page";
        EXPECT_LE(Last->Box.Bottom, Foot->Box.Top);
        for (const TWrittenText& Text : Canvas.Texts)
            EXPECT_LE(Text.Box.Bottom, Page.Height - 48) << Text.Text;
    }
}

namespace {

class SolanSheetPlanTest : public SolanProgram {
protected:
    void Save()
    {
        Driver.AnswerSaveDialogsWith({Folder + "/sheet.pdf", 0});
        if (TMenuItem* Item = ItemCaptioned(Form->File1, "Save Setup &Sheet..."))
            Item->Click();
    }

    TScratchPlan Scratch;
    const std::string& Folder{Scratch.Folder};
    const std::string& Plan{Scratch.Plan};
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

// The window's foot says where the sheet went and under which label the card was recorded, and
// the print dialog's file is the sheet's own, the label made safe for any disk.
TEST_F(SolanSheetPlanTest, TheStatusLineSaysWhereTheSheetWentAndTheCardsLabel)
{
    StartUp();
    SetBoardLabel("Bench 2: inputs");
    Save();
    TStatusBar* Status = SheetStatusOf(Form);
    ASSERT_NE(Status, nullptr);
    const std::string Recorded = ", and this board recorded in the stack plan as \"Bench 2: inputs\".";
    EXPECT_EQ(Status->Panel(0).Text, "The setup sheet was saved as " + Folder + "/sheet.pdf" + Recorded);
    const std::string Proposed = Driver.SaveDialogs().back().FileName;
    const std::string Prefix = DocumentsFolder() + "/KT-SOLAN-Bench-2-inputs-";
    EXPECT_EQ(Proposed.substr(0, Prefix.size()), Prefix);
    Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"});
    if (TMenuItem* Item = ItemCaptioned(Form->File1, "&Print Setup Sheet..."))
        Item->Click();
    ASSERT_EQ(Driver.PrintDialogs().size(), 1u);
    EXPECT_EQ(Driver.PrintDialogs()[0].FileName, Proposed);
    EXPECT_EQ(Status->Panel(0).Text, "The setup sheet was printed into " + Folder + "/printed.pdf" + Recorded);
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
    EXPECT_EQ(SheetStatusOf(Form)->Panel(0).Text, "The setup sheet was saved as " + Folder +
                                                      "/sheet.pdf, but this board was not recorded in the stack plan.");
}

// The stack plan window records the same entry as a sheet, and without a card says why not.
TEST_F(SolanSheetPlanTest, TheStackPlanWindowRecordsTheCardOrSaysWhyNot)
{
    setenv("MVWDM_SIM_CARDS", "0", 1);
    StartUp();
    if (TMenuItem* Item = ItemCaptioned(Form->File1, "Stac&k Plan..."))
        Item->Click();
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
    const TScratchFolder Scratch("solan-cli");
    const std::string& Folder = Scratch.Path();
    const std::string File = Folder + "/sheet.pdf";
    // Against no kernel files and with a plan of the test's own, so that no run meets another's
    // record or this computer's devices.
    const TCommandResult Result =
        RunCommand({SOLAN_PROGRAM, "--sheet", File, "--range", GetParam().Value}, NoDisplay,
                   {"KT_SETTINGS_SYSTEM_ROOT=" + Folder + "/no-kernel-files", "XDG_DATA_HOME=" + Folder + "/data"});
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

// Run from a shell, the program asks the driver itself, since no window waits: the card's place
// is known and the board recorded like a saved sheet's, into the plan named or the user's own.
TEST(SolanSheetPlan, FromAShellTheBoardIsRecordedAsFromTheWindow)
{
    const TScratchFolder Scratch("solan-cli");
    const std::string& Folder = Scratch.Path();
    TCommandResult Result = RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/asked.pdf", "--stack", Folder + "/plan",
                                        "--label", "Bench B"},
                                       NoDisplay);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_TRUE(fs::exists(Folder + "/asked.pdf"));
    TStackPlan Plan = ReadStackPlan(Folder + "/plan");
    ASSERT_EQ(Plan.Boards.size(), 1u);
    EXPECT_EQ(Plan.Boards[0].Label, "Bench B");
    EXPECT_EQ(Plan.Boards[0].First, 0x300u) << "the simulated driver's first card";
    EXPECT_EQ(Plan.Boards[0].Last, 0x31Fu);

    Result = RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/plain.pdf"}, NoDisplay,
                        {"XDG_DATA_HOME=" + Folder + "/data"});
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Errors, "");
    Plan = ReadStackPlan(Folder + "/data/kt-settings/stack-plan");
    ASSERT_EQ(Plan.Boards.size(), 1u);
    EXPECT_EQ(Plan.Boards[0].Label, "KT-SOLAN 1");
}

// The card's range meeting a board of the plan is a collision a script can tell: the sheet and
// the record are written, the collision said in a line and the run ends with its own code.
TEST(SolanSheetPlan, ACardRangeThatCollidesIsToldWithItsOwnExitCode)
{
    const TScratchFolder Scratch("solan-cli");
    const std::string& Folder = Scratch.Path();
    ASSERT_TRUE(RecordStackBoard(Folder + "/plan", {"KT-VARNE Settings", "Relays", 0x310, 0x313, 0, "2026-12-18 10:04"})
                    .Done);
    const std::vector<std::string> Modern = {"KT_SETTINGS_SYSTEM_ROOT=" + std::string(RESOURCE_FIXTURES) + "/modern"};
    TCommandResult Result =
        RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/sheet.pdf", "--stack", Folder + "/plan"}, NoDisplay, Modern);
    EXPECT_EQ(Result.ExitCode, 4) << Result.Errors;
    EXPECT_EQ(Result.Errors, "Card Address: 300-31F collides with board \"Relays\" of the stack plan (310-313)\n");
    EXPECT_TRUE(fs::exists(Folder + "/sheet.pdf"));
    EXPECT_EQ(ReadStackPlan(Folder + "/plan").Boards.size(), 2u) << "the card recorded all the same";

    Result = RunCommand({SOLAN_PROGRAM, "--sheet", Folder + "/sheet.pdf", "--stack", Folder + "/another-plan"}, NoDisplay,
                        Modern);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_EQ(Result.Errors, "");
}
