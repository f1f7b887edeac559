// SheetTest.cpp: the KT-SOLAN setup sheet: the input range in words, the card's address range,
// the last calibration once a run has ended, the record's parts on one page, and the command
// line with its own bad values.
#include <chrono>
#include <filesystem>
#include <regex>

#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/SheetDrawing.h"
#include "tests/CommandRun.h"
#include "tests/NamedRows.h"
#include "tests/PdfReading.h"
#include "tests/PngReading.h"
#include "tests/SheetRecording.h"
#include "tests/solan/SolanProgram.h"

namespace fs = std::filesystem;

class SolanSheetTest : public SolanProgram {};

TEST_F(SolanSheetTest, FileMenuHoldsTheSheetCommandsAboveExit)
{
    std::vector<std::string> Captions;
    for (int Index = 0; Index < Form->File1->Count(); ++Index)
        Captions.push_back(Form->File1->Items(Index)->Caption());
    // The cards entry comes at the first idle moment, at the top.
    EXPECT_EQ(Captions, (std::vector<std::string>{"Save Setup &Sheet...", "&Print Setup Sheet...", "-", "&Exit"}));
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
    char Name[] = "/tmp/solan-sheet-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WriteSheetFile(Folder + "/sheet.pdf", Form->SetupSheet());
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    fs::remove_all(Folder);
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

    char Name[] = "/tmp/solan-sheet-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    fs::remove_all(Folder);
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
// calibration popup; where it cannot be known, the sheet says why. Its resources are judged
// elsewhere, so the area holds no verdict.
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
    EXPECT_TRUE(Card.Verdicts.empty());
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

    char Name[] = "/tmp/solan-sheet-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    WriteSheetFile(Folder + "/sheet.png", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    const TPngFacts Png = ReadPngFacts(Folder + "/sheet.png");
    fs::remove_all(Folder);
    EXPECT_EQ(Pdf.Creator, "KT-SOLAN Settings " PROGRAM_VERSION);
    EXPECT_EQ(Pdf.Title, "KT-SOLAN setup sheet");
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
