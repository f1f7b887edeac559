// SheetTest.cpp: the running program's setup sheet: the File menu's commands, the saved PDF read
// back through poppler, the PNG's jumpers against the popups' pixel by pixel, printing, and what
// a failed save leaves behind.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "platform/system/SystemNames.h"
#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/sheet/SheetCommands.h"
#include "setupctrls/sheet/SheetDrawing.h"
#include "tests/DesktopKeys.h"
#include "tests/FillingDisk.h"
#include "tests/MenuItems.h"
#include "tests/PdfReading.h"
#include "tests/PngReading.h"
#include "tests/ScratchFolder.h"
#include "tests/ScratchPlan.h"
#include "tests/SheetStatus.h"
#include "tests/app/RunningProgram.h"

namespace fs = std::filesystem;

class SetupSheetTest : public RunningProgram {
protected:
    TMenuItem* FileItem(const std::string& Caption) const { return ItemCaptioned(Form->File1, Caption); }

    // Saves through the menu, the dialog answered with Name in the test's folder.
    std::string SaveAs(const std::string& Name, int Filter = 0)
    {
        Driver.AnswerSaveDialogsWith({Folder + "/" + Name, Filter});
        FileItem("Save Setup &Sheet...")->Click();
        return Folder + "/" + Name;
    }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> Names;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
        return Names;
    }

    const TScratchFolder Scratch{"sheet-test"};
    const std::string& Folder{Scratch.Path()};
};

TEST_F(SetupSheetTest, FileMenuHoldsTheSheetCommandsAboveExit)
{
    std::vector<std::string> Captions, ShortCuts;
    for (int Index = 0; Index < Form->File1->Count(); ++Index) {
        Captions.push_back(Form->File1->Items(Index)->Caption());
        ShortCuts.push_back(Form->File1->Items(Index)->ShortCut());
    }
    EXPECT_EQ(Captions, (std::vector<std::string>{"Save Setup &Sheet...", "&Print Setup Sheet...", "Stac&k Plan...",
                                                  "-", "&Exit"}));
    EXPECT_EQ(ShortCuts, (std::vector<std::string>{"Ctrl+S", "Ctrl+P", "", "", ""}));
}

TEST_F(SetupSheetTest, ShortCutsOpenTheDialogsFromTheMainWindow)
{
    Driver.PressShortCut(DesktopKey::S, kmControl);
    EXPECT_EQ(Driver.SaveDialogs().size(), 1u);
    Driver.PressShortCut(DesktopKey::P, kmControl);
    EXPECT_EQ(Driver.PrintDialogs().size(), 1u);
}

// However a command's dialog ends (and the box a failure brings), the main window has the
// keyboard again: the next shortcut reaches it, not whatever window the desktop chose.
TEST_F(SetupSheetTest, TheMainWindowHasTheKeyboardBackAfterEachCommand)
{
    struct TEnding {
        const char* Name;
        int Key;
        std::function<void()> Answer;
    };
    const TEnding Endings[] = {
        {"save cancelled", DesktopKey::S, [this] { Driver.AnswerSaveDialogsWith({}); }},
        {"save written", DesktopKey::S, [this] { Driver.AnswerSaveDialogsWith({Folder + "/sheet.pdf", 0}); }},
        {"save replacing that sheet", DesktopKey::S, [] {}},
        {"save failed", DesktopKey::S,
         [this] { Driver.AnswerSaveDialogsWith({Folder + "/no-such-folder/sheet.pdf", 0}); }},
        {"print cancelled", DesktopKey::P, [this] { Driver.AnswerPrintDialogsWith({false, ""}); }},
        {"print into a file", DesktopKey::P, [this] { Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"}); }},
    };
    ASSERT_EQ(Screen->ActiveForm(), Form);
    const TWinControl* const Focused = Form->ActiveControl();
    for (const TEnding& Ending : Endings) {
        SCOPED_TRACE(Ending.Name);
        Ending.Answer();
        Driver.PressShortCut(Ending.Key, kmControl);
        EXPECT_EQ(Screen->ActiveForm(), Form);
        EXPECT_EQ(Form->ActiveControl(), Focused);
    }
    EXPECT_EQ(Driver.SaveDialogs().size(), 4u);
    EXPECT_EQ(Driver.PrintDialogs().size(), 2u);
    EXPECT_EQ(FilesInFolder().size(), 2u) << "the sheet and the printed page";
    EXPECT_EQ(Driver.MessageBoxes().size(), 1u) << "the failed save's box";
    Driver.ClearMessageBoxes();
}

// Both dialogs propose a file of the board's own in the documents folder: the card, the label
// made safe for any disk or share, and the date, so two boards of one day get two files. Print
// to File proposes that file too, never a folder.
TEST_F(SetupSheetTest, SaveAndPrintProposeTheBoardsOwnFileInTheDocumentsFolder)
{
    const TScratchPlan Plan;
    struct TLabelCase {
        const char* Name;
        const char* Label;
        const char* Stem;
    };
    const TLabelCase Labels[] = {
        {"the card's own label", "", "KT-VARNE-1"},
        {"a slash", "Relays/door", "KT-VARNE-Relays-door"},
        {"a colon and blanks", "Bench 2: left", "KT-VARNE-Bench-2-left"},
    };
    const std::regex DatedPdf(R"(-\d{4}-\d{2}-\d{2}\.pdf)");
    for (const TLabelCase& Case : Labels) {
        SCOPED_TRACE(Case.Name);
        SetBoardLabel(Case.Label);
        Driver.AnswerSaveDialogsWith({});
        FileItem("Save Setup &Sheet...")->Click();
        Driver.AnswerPrintDialogsWith({false, ""});
        FileItem("&Print Setup Sheet...")->Click();
        ASSERT_FALSE(Driver.SaveDialogs().empty());
        ASSERT_FALSE(Driver.PrintDialogs().empty());
        const std::string& Proposed = Driver.SaveDialogs().back().FileName;
        const std::string Prefix = DocumentsFolder() + "/" + Case.Stem;
        EXPECT_EQ(Proposed.substr(0, Prefix.size()), Prefix);
        EXPECT_TRUE(std::regex_match(Proposed.substr(std::min(Prefix.size(), Proposed.size())), DatedPdf)) << Proposed;
        EXPECT_EQ(Driver.PrintDialogs().back().FileName, Proposed);
    }
    EXPECT_NE(Driver.SaveDialogs()[1].FileName, Driver.SaveDialogs()[2].FileName);
    const TSaveDialogRequest& Request = Driver.SaveDialogs().front();
    ASSERT_EQ(Request.Filters.size(), 2u);
    EXPECT_EQ(Request.Filters[0].Pattern, "*.pdf");
    EXPECT_EQ(Request.Filters[1].Pattern, "*.png");
    EXPECT_TRUE(FilesInFolder().empty()) << "a cancelled dialog writes nothing";
}

// Each sheet that comes out is said at the foot of the window, where it went and under which
// label the board was recorded, and heard by a screen reader; a sheet that did not come out is
// said in place of the last, and a cancelled dialog leaves what was said.
TEST_F(SetupSheetTest, TheStatusLineSaysWhereEachSheetWentAndUnderWhichLabel)
{
    TStatusBar* Status = SheetStatusOf(Form);
    ASSERT_NE(Status, nullptr);
    EXPECT_FALSE(Status->Visible()) << "nothing to say before a sheet";
    const std::string Recorded = ", and this board recorded in the stack plan as \"KT-VARNE 1\".";
    struct TStep {
        const char* Name;
        std::function<void()> Do;
        std::string Said;
        std::size_t Boxes;
    };
    const TStep Steps[] = {
        {"saved as PDF", [this] { SaveAs("sheet.pdf"); },
         "The setup sheet was saved as " + Folder + "/sheet.pdf" + Recorded, 0},
        {"saved as PNG, named without its type", [this] { SaveAs("sheet", 1); },
         "The setup sheet was saved as " + Folder + "/sheet.png" + Recorded, 0},
        {"printed into a file",
         [this] {
             Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"});
             FileItem("&Print Setup Sheet...")->Click();
         },
         "The setup sheet was printed into " + Folder + "/printed.pdf" + Recorded, 0},
        {"save failed", [this] { SaveAs("no-such-folder/sheet.pdf"); }, "The setup sheet was not saved.", 1},
        {"print cancelled",
         [this] {
             Driver.AnswerPrintDialogsWith({false, ""});
             FileItem("&Print Setup Sheet...")->Click();
         },
         "The setup sheet was not saved.", 0},
    };
    TAccessibleStateLog Log;
    std::vector<std::string> Heard;
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Step.Do();
        EXPECT_EQ(Status->Panel(0).Text, Step.Said);
        EXPECT_EQ(AccessibleView(Status).Name, Step.Said);
        if (Heard.empty() || Heard.back() != Step.Said)
            Heard.push_back(Step.Said);
        EXPECT_EQ(Driver.MessageBoxes().size(), Step.Boxes);
        Driver.ClearMessageBoxes();
    }
    EXPECT_EQ(Log.NameChanges(), Heard) << "each new sentence announced once";
}

// The photograph centres on the whole window, so in a small window it reaches over the foot:
// there the photograph and its circles show over the status line, never under it.
TEST_F(SetupSheetTest, TheStatusLineNeverCoversThePhotographOfASmallWindow)
{
    SaveAs("sheet.pdf");
    TStatusBar* Status = SheetStatusOf(Form);
    ASSERT_NE(Status, nullptr);
    Form->SetWindowState(wsNormal);
    Form->SetBounds(10, 10, 460, 420);
    Driver.Pump();
    TBoardImage* Image = Form->BoardImage1;
    Image->Update();
    ASSERT_GT(Image->Top() + Image->Height(), Status->Top()) << "the photograph reaches over the status line";
    const std::unique_ptr<TBitmap> Said = Driver.Grab(Form);
    Status->Hide();
    Driver.Pump();
    const std::unique_ptr<TBitmap> Bare = Driver.Grab(Form);
    const int MenuBar = Said->Height() - Form->ClientHeight();
    for (int Y = Image->Top(); Y < std::min(Image->Top() + Image->Height(), Form->ClientHeight()); ++Y)
        for (int X = std::max(0, Image->Left()); X < std::min(Image->Left() + Image->Width(), Form->ClientWidth()); ++X)
            ASSERT_EQ(Said->Pixel(X, Y + MenuBar), Bare->Pixel(X, Y + MenuBar)) << "at " << X << ", " << Y;
}

TEST_F(SetupSheetTest, SavedPdfIsOnePageWithTheSettingsInWords)
{
    Form->ApplySettings({0x300, 5, std::vector<int>{0, 3, 7}});
    const TPdfFacts Pdf = ReadPdf(SaveAs("sheet.pdf"));
    EXPECT_EQ(Pdf.Pages, 1);
    const TPageSize Page = LocalePageSize();
    EXPECT_NEAR(Pdf.WidthPoints, Page.Width * 72.0 / 96, 1.0);
    EXPECT_NEAR(Pdf.HeightPoints, Page.Height * 72.0 / 96, 1.0);
    TSetupSheet Sheet = Form->SetupSheet();
    for (const std::string& Phrase :
         {std::string("KT-VARNE setup sheet"), std::string("Base address 300 hex, ports 300 to 303 hex"),
          std::string("Interrupt 5"), std::string("Filters on inputs 0, 3 and 7"), std::string("Upgrade Connector"),
          "Computer: " + ComputerName(), "User: " + UserName(),
          "Program: KT-VARNE Settings " + std::string(PROGRAM_VERSION), "Checked against: " + Sheet.CheckedAgainst,
          std::string("Every address on this sheet is hexadecimal."),
          Sheet.AreaOf(Form->BasePanel)->Verdicts.at(0).Text, Sheet.AreaOf(Form->IRQPanel)->Verdicts.at(0).Text})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << "missing: " << Phrase << "\nin: " << Pdf.Text;
}

// A reader of an old record asks what made it: the program and its version, not the page's
// title again.
TEST_F(SetupSheetTest, SavedAndPrintedPdfsNameTheProgramAsTheirCreator)
{
    const TPdfFacts Saved = ReadPdf(SaveAs("sheet.pdf"));
    Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"});
    FileItem("&Print Setup Sheet...")->Click();
    const TPdfFacts Printed = ReadPdf(Folder + "/printed.pdf");
    for (const TPdfFacts* Pdf : {&Saved, &Printed}) {
        SCOPED_TRACE(Pdf == &Saved ? "saved" : "printed into a file");
        EXPECT_EQ(Pdf->Creator, "KT-VARNE Settings " PROGRAM_VERSION);
        EXPECT_EQ(Pdf->Title, "KT-VARNE setup sheet: KT-VARNE 1");
    }
}

// The sheet says what its verdicts could see: the machine's own maps, or only the standard table.
TEST_F(SetupSheetTest, TheSheetSaysWhatTheVerdictsWereCheckedAgainst)
{
    struct TMapsCase {
        const char* Name;
        TMapState State;
        const char* Said;
    };
    const TMapsCase Cases[] = {
        {"maps read", msRead, "the kernel's maps of this computer"},
        {"maps hidden", msHidden, "the standard PC table only (the kernel shows its map of I/O ports only to root)"},
    };
    for (const TMapsCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetResourceFactsReader([&Case] {
            TResourceFacts Facts;
            Facts.Maps.Ports.State = Case.State;
            Facts.Maps.Interrupts.State = Case.State;
            return Facts;
        });
        Form->ApplySettings({0x300, 5, std::nullopt});
        // The maker's cards, where this machine has a driver for them, may follow.
        EXPECT_EQ(Form->SetupSheet().CheckedAgainst.rfind(Case.Said, 0), 0u);
    }
    SetResourceFactsReader({});
}

TEST_F(SetupSheetTest, AreasNeverOpenedShowTheSettingsTheyStartWith)
{
    const TSetupSheet Sheet = Form->SetupSheet();
    std::vector<std::string> Titles;
    for (const TSheetArea& Area : Sheet.Areas)
        Titles.push_back(Area.Title);
    EXPECT_EQ(Titles,
              (std::vector<std::string>{"Base Address", "IRQ Level", "Manual Filter Selection", "Upgrade Connector"}));
    EXPECT_EQ(Sheet.Areas[0].Values, std::vector<std::string>{"Base address 304 hex, ports 304 to 307 hex"});
    EXPECT_EQ(Sheet.Areas[1].Values, std::vector<std::string>{"No interrupt"});
    EXPECT_TRUE(Sheet.Areas[1].Verdicts.empty()) << "no interrupt needs no check";
    EXPECT_EQ(Sheet.Areas[2].Values, std::vector<std::string>{"No filters"});
    // The linked circles of the connector are one area.
    EXPECT_EQ(Sheet.Areas[3].Circles.size(), 2u);
}

TEST_F(SetupSheetTest, AreaNumbersKeepTheLayoutsOrderWhateverWasOpened)
{
    for (TBoardHighlight* Circle : {Form->UpgradeHighlight1, Form->FilterHighlight, Form->BaseHighlight}) {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
    }
    std::vector<std::string> Titles;
    for (const TSheetArea& Area : Form->SetupSheet().Areas)
        Titles.push_back(Area.Title);
    EXPECT_EQ(Titles,
              (std::vector<std::string>{"Base Address", "IRQ Level", "Manual Filter Selection", "Upgrade Connector"}));
}

TEST_F(SetupSheetTest, OneFilterReadsInTheSingular)
{
    Form->ApplySettings({std::nullopt, std::nullopt, std::vector<int>{12}});
    EXPECT_EQ(Form->SetupSheet().AreaOf(Form->FilterPanel)->Values, std::vector<std::string>{"Filter on input 12"});
}

// The PNG sheet is at 300 pixels to the inch and says so; every jumper on it shows the very pixels
// of the same jumper in its pinned popup as a screen of that density would show them.
TEST_F(SetupSheetTest, PngJumpersMatchThePopupsPixelForPixelAtThePrintingDensity)
{
    Form->ApplySettings({0x2A8, 7, std::vector<int>{1, 14}});
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight}) {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        ASSERT_NE(PopupOf(Circle), nullptr);
    }
    const std::string File = SaveAs("sheet.png", 1);
    constexpr double Ratio = PngPixelsPerInch / 96.0;
    const TPageSize Page = LocalePageSize();
    const TPngFacts Facts = ReadPngFacts(File);
    EXPECT_EQ(Facts.Width, unsigned(ToDevice(Page.Width, Ratio)));
    EXPECT_EQ(Facts.Height, unsigned(ToDevice(Page.Height, Ratio)));
    EXPECT_EQ(Facts.Unit, 1);
    EXPECT_NEAR(PerInch(Facts.PixelsPerUnitX), 300.0, 0.01);
    EXPECT_NEAR(PerInch(Facts.PixelsPerUnitY), 300.0, 0.01);
    const std::unique_ptr<TBitmap> Png = LoadPngFile(File);
    ASSERT_NE(Png, nullptr);

    TBitmap Scratch(Page.Width, Page.Height);
    const std::vector<TSheetJumperPlace> Places = DrawSetupSheet(*Scratch.Canvas(), Page, Form->SetupSheet());
    ASSERT_EQ(Places.size(), 8u + 11u + 16u);
    std::map<TWinControl*, std::unique_ptr<TBitmap>> Panels;
    for (const TSheetJumperPlace& Place : Places) {
        SCOPED_TRACE(Place.Jumper->AccessibleName());
        ASSERT_TRUE(GetParentForm(Place.Jumper)->Visible()) << "its popup is pinned";
        std::unique_ptr<TBitmap>& Panel = Panels[Place.Jumper->Parent()];
        if (!Panel)
            Panel = Driver.Render(Place.Jumper->Parent(), Ratio);
        const TRect InPanel = ToDevice(Place.Jumper->BoundsRect(), Ratio);
        const TRect OnPage = ToDevice(Place.Bounds, Ratio);
        // Each side's edges are scaled apart, so either may hold one column or row more.
        const int Width = std::min(InPanel.Width(), OnPage.Width());
        const int Height = std::min(InPanel.Height(), OnPage.Height());
        ASSERT_GE(Width, ToDevice(Place.Jumper->Width(), Ratio) - 1);
        int Different = 0;
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Different +=
                    Png->Pixel(OnPage.Left + X, OnPage.Top + Y) != Panel->Pixel(InPanel.Left + X, InPanel.Top + Y);
        EXPECT_EQ(Different, 0);
    }
}

TEST_F(SetupSheetTest, NameWithoutExtensionTakesTheChosenType)
{
    SaveAs("sheet", 1);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"sheet.png"});
}

TEST_F(SetupSheetTest, FailedSaveTellsWhyAndLeavesNothing)
{
    SaveAs("no-such-folder/sheet.pdf");
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& Box = Driver.MessageBoxes().front();
    EXPECT_EQ(Box.Caption, "Save Setup Sheet");
    EXPECT_EQ(Box.Text.rfind("The setup sheet was not saved.", 0), 0u) << Box.Text;
    EXPECT_NE(Box.Text.find(Folder + "/no-such-folder/sheet.pdf"), std::string::npos) << Box.Text;
    EXPECT_EQ(Box.Flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_TRUE(FilesInFolder().empty());
    Driver.ClearMessageBoxes();
}

TEST_F(SetupSheetTest, PrintDrawsThePageOnTheChosenPrinter)
{
    Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"});
    FileItem("&Print Setup Sheet...")->Click();
    EXPECT_EQ(Driver.PrintDialogs().size(), 1u);
    const TPdfFacts Pdf = ReadPdf(Folder + "/printed.pdf");
    EXPECT_EQ(Pdf.Pages, 1);
    EXPECT_NE(Pdf.Text.find("Base address 304 hex, ports 304 to 307 hex"), std::string::npos) << Pdf.Text;
}

// The print dialog and the printer come with a module loaded at the first print; where it is
// missing, printing says so instead of failing silently.
TEST_F(SetupSheetTest, PrintWithoutItsModuleTellsWhy)
{
    Driver.AnswerPrintDialogsWith({true, Folder + "/printed.pdf"});
    SetPrintModuleFolder(Folder);
    FileItem("&Print Setup Sheet...")->Click();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& Box = Driver.MessageBoxes().front();
    EXPECT_EQ(Box.Caption, "Print Setup Sheet");
    EXPECT_EQ(Box.Text.rfind("The setup sheet was not printed.", 0), 0u) << Box.Text;
    EXPECT_NE(Box.Text.find("printing module"), std::string::npos) << Box.Text;
    EXPECT_EQ(SheetStatusOf(Form)->Panel(0).Text, "The setup sheet was not printed.");
    EXPECT_TRUE(FilesInFolder().empty());
    Driver.ClearMessageBoxes();
}

TEST_F(SetupSheetTest, CancelledPrintPrintsNothing)
{
    Driver.AnswerPrintDialogsWith({false, Folder + "/printed.pdf"});
    FileItem("&Print Setup Sheet...")->Click();
    EXPECT_EQ(Driver.PrintDialogs().size(), 1u);
    EXPECT_TRUE(FilesInFolder().empty());
}

namespace {

std::string Contents(const std::string& File)
{
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace

// Saved through the dialog or printed into a file through the print dialog, a sheet that meets
// a full disk is told in a box with the system's reason, and the earlier sheet stays as it was.
TEST_F(SetupSheetTest, AFullDiskIsToldAndTheEarlierSheetKept)
{
    struct TWay {
        const char* Name;
        const char* Item;
        const char* File;
        const char* Caption;
        const char* Said;
    };
    const TWay Ways[] = {
        {"save PDF", "Save Setup &Sheet...", "sheet.pdf", "Save Setup Sheet", "The setup sheet was not saved."},
        {"save PNG", "Save Setup &Sheet...", "sheet.png", "Save Setup Sheet", "The setup sheet was not saved."},
        {"print to a file", "&Print Setup Sheet...", "sheet.pdf", "Print Setup Sheet",
         "The setup sheet was not printed."},
    };
    for (const TWay& Way : Ways)
        for (const std::size_t Free : {std::size_t(0), std::size_t(1), std::size_t(5000), std::size_t(60000)}) {
            SCOPED_TRACE(std::string(Way.Name) + ", room for " + std::to_string(Free));
            const std::string File = Folder + "/" + Way.File;
            std::ofstream(File) << "the technician's earlier sheet";
            Driver.AnswerSaveDialogsWith({File, 0});
            Driver.AnswerPrintDialogsWith({true, File});
            {
                TFillingDisk Disk(Free);
                FileItem(Way.Item)->Click();
            }
            ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
            const TMessageBoxRequest& Box = Driver.MessageBoxes().front();
            EXPECT_EQ(Box.Caption, Way.Caption);
            EXPECT_EQ(Box.Text, std::string(Way.Said) + "\n\nCannot write " + File + ": No space left on device");
            EXPECT_EQ(Contents(File), "the technician's earlier sheet");
            EXPECT_EQ(FilesInFolder(), std::vector<std::string>{Way.File});
            Driver.ClearMessageBoxes();
            fs::remove(File);
        }
}

TEST_F(SetupSheetTest, OnlyARegularFileIsReplaced)
{
    const std::string Pipe = Folder + "/pipe";
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe", Folder + "/sheet.pdf");
    SaveAs("sheet.pdf");
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes().front().Text,
              "The setup sheet was not saved.\n\nCannot write " + Folder + "/sheet.pdf: it leads to " + Pipe +
                  ", which is a pipe; only a regular file is replaced");
    EXPECT_TRUE(fs::is_fifo(Pipe));
    EXPECT_TRUE(fs::is_symlink(Folder + "/sheet.pdf"));
    Driver.ClearMessageBoxes();
}

// An address typed and not confirmed, which the jumpers cannot give, was masked to another when
// the sheet was made ("300F" saved as C-F): now the sheet is refused with the command line's
// words, before any dialog, and nothing is written or recorded.
TEST_F(SetupSheetTest, AnAddressTheBoardCannotTakeIsRefusedWithTheReason)
{
    struct TRefusedCase {
        const char* Typed;
        const char* Reason;
    };
    const TRefusedCase Cases[] = {
        {"400", "Base address 400 is beyond 3FC, the highest address the jumpers can give."},
        {"3FF", "Base address 3FF is beyond 3FC, the highest address the jumpers can give."},
        {"301", "Base address 301 is not a multiple of 4; the board takes four ports from its base."},
        {"C", "Base address C belongs to the system board's own chips; choose an address from 100 to 3FC."},
    };
    Application->SetMainForm(Form);
    for (const TRefusedCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        Driver.PointAtCentre(Form->BaseHighlight);
        Driver.ClickControl(Form->BaseHighlight);
        Driver.ClickControl(Form->BaseEdit);
        Driver.PressKey(DesktopKey::Home, "", kmNone);
        Driver.PressKey(DesktopKey::End, "", kmShift);
        Driver.Type(Case.Typed);
        ASSERT_EQ(Form->BaseEdit->Text(), Case.Typed);
        for (const auto& [Key, Caption] : {std::pair{DesktopKey::S, "Save Setup Sheet"}, std::pair{DesktopKey::P, "Print Setup Sheet"}}) {
            Driver.PressShortCut(Key, "", kmControl);
            ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(Driver.MessageBoxes()[0].Caption, Caption);
            EXPECT_NE(Driver.MessageBoxes()[0].Text.find(Case.Reason), std::string::npos) << Driver.MessageBoxes()[0].Text;
            Driver.ClearMessageBoxes();
        }
        Form->BaseEdit->SetText("300");
    }
    Application->SetMainForm(nullptr);
    EXPECT_TRUE(Driver.SaveDialogs().empty());
    EXPECT_TRUE(Driver.PrintDialogs().empty());
    EXPECT_TRUE(FilesInFolder().empty());
}
