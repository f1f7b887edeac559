// SheetCommandLineTest.cpp: the program run from a shell to write a setup sheet: the good runs
// with no display at all, the board they record in the stack plan, --help and --version, and
// every kind of bad value, which must stop the run with a message and exit code 2 before
// anything is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "setupctrls/plan/StackPlan.h"
#include "tests/CommandRun.h"
#include "tests/PdfReading.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Without these the program has no window system to find; the sheet must not need one.
const std::vector<std::string> NoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

std::string Contents(const std::string& File)
{
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

class SheetCommandLine : public testing::Test {
protected:
    // Checked against the kernel files of a fixture machine, or by default against none, the
    // standard table alone, so that a run's exit code never hangs on the computer the tests run
    // on; the user's own plan is the test's.
    TCommandResult Run(std::vector<std::string> Arguments, const std::string& Machine = "")
    {
        Arguments.insert(Arguments.begin(), SETTINGS_PROGRAM);
        return RunCommand(Arguments, NoDisplay, Isolated(Machine));
    }

    std::vector<std::string> Isolated(const std::string& Machine = "") const
    {
        const std::string Root = Machine.empty() ? Folder + "/no-kernel-files" : RESOURCE_FIXTURES "/" + Machine;
        return {"KT_SETTINGS_SYSTEM_ROOT=" + Root, "XDG_DATA_HOME=" + Folder + "/data"};
    }

    const TScratchFolder Scratch{"sheet-cli"};
    const std::string& Folder{Scratch.Path()};
};

}  // namespace

TEST_F(SheetCommandLine, WritesTheSheetWithoutADisplay)
{
    const std::string File = Folder + "/board.pdf";
    const TCommandResult Result = Run({"--sheet", File, "--address", "300", "--irq", "5", "--filters", "0,3,7"});
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_EQ(Result.Errors.find("kt-varne-settings:"), std::string::npos) << Result.Errors;
    const TPdfFacts Pdf = ReadPdf(File);
    EXPECT_EQ(Pdf.Pages, 1);
    for (const char* Phrase :
         {"Base address 300 hex, ports 300 to 303 hex", "Interrupt 5", "Filters on inputs 0, 3 and 7"})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << "missing: " << Phrase << "\nin: " << Pdf.Text;
}

TEST_F(SheetCommandLine, UnsetOptionsKeepTheSettingsTheProgramStartsWith)
{
    const std::string File = Folder + "/board.pdf";
    ASSERT_EQ(Run({"--sheet", File, "--irq", "NONE", "--filters", "none"}).ExitCode, 0);
    const TPdfFacts Pdf = ReadPdf(File);
    for (const char* Phrase : {"Base address 304 hex, ports 304 to 307 hex", "No interrupt", "No filters"})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << "missing: " << Phrase << "\nin: " << Pdf.Text;
}

TEST_F(SheetCommandLine, WritesAPngToo)
{
    const std::string File = Folder + "/board.PNG";
    ASSERT_EQ(Run({"--sheet", File, "--address", "0x3fc"}).ExitCode, 0);
    EXPECT_GT(fs::file_size(File), 1000u);
}

TEST_F(SheetCommandLine, HelpAndVersionAsDesktopProgramsGiveThem)
{
    const TCommandResult Help = Run({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    for (const char* Option : {"kt-varne-settings", "--sheet <FILE>", "--address <HEX|auto>", "--irq <N|none|auto>",
                               "--filters <LIST>", "--label <TEXT>", "--stack <FILE>", "--version"})
        EXPECT_NE(Help.Output.find(Option), std::string::npos) << Option << " in\n" << Help.Output;
    const TCommandResult Version = Run({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Output, "kt-varne-settings " PROGRAM_VERSION "\n");
}

// A script judges a run by its exit code and by silence on standard error; the run writes the
// sheet and nothing else, not even the toolkit's runtime folder in the temporary folder.
TEST_F(SheetCommandLine, AGoodRunSaysNothingAndWritesOnlyTheSheet)
{
    const std::string Temporary = Folder + "/tmp";
    fs::create_directory(Temporary);
    const std::string File = Folder + "/caf\xe9.pdf";
    std::ofstream(File) << "earlier";
    chmod(File.c_str(), 0444);
    std::vector<std::string> Unset = NoDisplay;
    Unset.push_back("XDG_RUNTIME_DIR");
    const TCommandResult Result =
        RunCommand({SETTINGS_PROGRAM, "--sheet", File, "--address", "300"}, Unset, [&] {
            std::vector<std::string> Set = Isolated();
            Set.push_back("TMPDIR=" + Temporary);
            return Set;
        }());
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(Result.Output, "");
    EXPECT_TRUE(fs::is_empty(Temporary));
    EXPECT_NE(ReadPdf(File).Text.find("Base address 300"), std::string::npos) << "the name kept byte for byte";
    struct stat Info{};
    ASSERT_EQ(stat(File.c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0444u) << "the replaced file keeps its permissions";
}

// A sheet written from a shell records its board as the window's sheet does: into the plan
// --stack names under the label --label gives, else into the user's own as the card's first.
TEST_F(SheetCommandLine, TheSheetsBoardIsRecordedInThePlan)
{
    const std::string Plan = Folder + "/plan", UserData = Folder + "/data";
    const std::vector<std::string> UserDataHome = {"XDG_DATA_HOME=" + UserData};
    TCommandResult Result =
        RunCommand({SETTINGS_PROGRAM, "--stack", Plan, "--label", " Left relay ", "--sheet", Folder + "/left.pdf",
                    "--address", "320", "--irq", "7"},
                   NoDisplay, UserDataHome);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_EQ(Result.Errors, "");
    Result = RunCommand({SETTINGS_PROGRAM, "--sheet", Folder + "/board.pdf", "--stack", Plan}, NoDisplay, UserDataHome);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    const TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), 2u);
    EXPECT_EQ(Read.Boards[0].Label, "Left relay");
    EXPECT_EQ(PortRangeText(Read.Boards[0]), "320-323 hex");
    EXPECT_EQ(Read.Boards[0].Irq, 7);
    EXPECT_EQ(Read.Boards[1].Label, "KT-VARNE 1");
    EXPECT_FALSE(fs::exists(UserData)) << "the user's own plan untouched";

    Result =
        RunCommand({SETTINGS_PROGRAM, "--sheet", Folder + "/board.pdf", "--address", "2A0"}, NoDisplay, UserDataHome);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    const TStackPlan Own = ReadStackPlan(UserData + "/kt-settings/stack-plan");
    ASSERT_EQ(Own.Boards.size(), 1u);
    EXPECT_EQ(PortRangeText(Own.Boards[0]), "2A0-2A3 hex");
}

// Two boards of one kind, one run each: the second gets a label of its own and its sheet marks
// the first's ports; a label another board has stops the run before anything is written, unless
// --replace says this board replaces it.
TEST_F(SheetCommandLine, EachBoardKeepsARecordOfItsOwn)
{
    const std::string Plan = Folder + "/plan";
    for (const char* Sheet : {"first.pdf", "second.pdf"}) {
        const TCommandResult Result =
            Run({"--sheet", Folder + "/" + Sheet, "--address", "300", "--irq", "5", "--stack", Plan});
        // The second board is set where the first one is, which its run tells as collisions.
        EXPECT_EQ(Result.ExitCode, std::string(Sheet) == "first.pdf" ? 0 : 4) << Result.Errors;
    }
    std::vector<std::string> Labels;
    for (const TStackBoard& Board : ReadStackPlan(Plan).Boards)
        Labels.push_back(Board.Label);
    EXPECT_EQ(Labels, (std::vector<std::string>{"KT-VARNE 1", "KT-VARNE 2"}));
    const std::string Second = ReadPdf(Folder + "/second.pdf").Text;
    EXPECT_NE(Second.find("collides with board \"KT-VARNE 1\" of the stack plan"), std::string::npos) << Second;

    const std::string Before = Contents(Plan);
    TCommandResult Result = Run({"--sheet", Folder + "/third.pdf", "--address", "340", "--stack", Plan, "--label",
                                 "KT-VARNE 1"});
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_NE(Result.Errors.find("--label: \"KT-VARNE 1\" is another board's label in the stack plan: KT-VARNE "
                                 "Settings, 300-303 hex, recorded "),
              std::string::npos)
        << Result.Errors;
    EXPECT_NE(Result.Errors.find("; give another label, or --replace to record this board over it"), std::string::npos)
        << Result.Errors;
    EXPECT_FALSE(fs::exists(Folder + "/third.pdf"));
    EXPECT_EQ(Contents(Plan), Before);

    Result = Run({"--sheet", Folder + "/third.pdf", "--address", "340", "--stack", Plan, "--label", "KT-VARNE 1",
                  "--replace"});
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_EQ(PortRangeText(ReadStackPlan(Plan).Boards[0]), "340-343 hex");
}

// The sheet is what the run was for: it stays written, and the run still fails, saying why the
// board is missing from the plan.
TEST_F(SheetCommandLine, ABoardThatCannotBeRecordedFailsTheRunButKeepsTheSheet)
{
    const TCommandResult Result =
        Run({"--sheet", Folder + "/board.pdf", "--stack", Folder + "/no-such-folder/plan", "--label", "Left relay"});
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_EQ(Result.Errors, "The setup sheet is written, but the board is not recorded in the stack plan.\n"
                             "Cannot write " +
                                 Folder + "/no-such-folder/plan.lock: No such file or directory.\n");
    EXPECT_EQ(ReadPdf(Folder + "/board.pdf").Pages, 1);
}

// The list's own item names, and the number a technician types, in any case.
TEST_F(SheetCommandLine, IrqTakesTheListsNamesToo)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"IRQ5", "Interrupt 5"}, {"irq 12", "Interrupt 12"}, {" 15 ", "Interrupt 15"}, {"None", "No interrupt"}};
    for (const auto& [Given, Said] : Cases) {
        SCOPED_TRACE(Given);
        const std::string File = Folder + "/board.pdf";
        ASSERT_EQ(Run({"--sheet", File, "--irq", Given}).ExitCode, 0);
        EXPECT_NE(ReadPdf(File).Text.find(Said), std::string::npos);
        // Each run is a board of its own, which the next would meet in the plan.
        fs::remove_all(Folder + "/data");
    }
}

// A plan path that names a folder is refused before anything is made beside it.
TEST_F(SheetCommandLine, AFolderForAPlanLeavesNoLockBesideIt)
{
    fs::create_directory(Folder + "/folder");
    const TCommandResult Result = Run({"--sheet", Folder + "/board.pdf", "--stack", Folder + "/folder"});
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Errors.find("The stack plan " + Folder + "/folder cannot be read: Is a directory."),
              std::string::npos)
        << Result.Errors;
    EXPECT_FALSE(fs::exists(Folder + "/folder.lock"));
    EXPECT_TRUE(fs::is_empty(Folder + "/folder"));
}

// A name that stands for a pipe or a device is refused, never replaced by a file.
TEST_F(SheetCommandLine, OnlyARegularFileIsReplaced)
{
    ASSERT_EQ(mkfifo((Folder + "/pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", Folder + "/board.pdf");
    const TCommandResult Result = Run({"--sheet", Folder + "/board.pdf"});
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Errors.find("which is a pipe; only a regular file is replaced"), std::string::npos)
        << Result.Errors;
    EXPECT_TRUE(fs::is_fifo(Folder + "/pipe"));
}

// Help and version that could not be written are no success.
TEST_F(SheetCommandLine, HelpAndVersionThatCannotBeWrittenFail)
{
    for (const char* Option : {"--help", "--version"}) {
        SCOPED_TRACE(Option);
        const TCommandResult Result =
            RunCommand({"/bin/sh", "-c", std::string(SETTINGS_PROGRAM) + " " + Option + " >/dev/full"}, NoDisplay);
        EXPECT_EQ(Result.ExitCode, 1);
        EXPECT_NE(Result.Errors.find("No space left on device"), std::string::npos) << Result.Errors;
    }
}

struct TBadLine {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Message;
};

void PrintTo(const TBadLine& Line, std::ostream* Out)
{
    *Out << Line.Name;
}

class BadSheetCommandLine : public SheetCommandLine, public testing::WithParamInterface<TBadLine> {};

TEST_P(BadSheetCommandLine, StopsWithExitCodeTwoAndWritesNothing)
{
    std::vector<std::string> Arguments = GetParam().Arguments;
    for (std::string& Argument : Arguments) {
        if (Argument == "OUT")
            Argument = Folder + "/board.pdf";
        if (Argument == "PLAN")
            Argument = Folder + "/plan";
    }
    const TCommandResult Result = Run(Arguments);
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_NE(Result.Errors.find(GetParam().Message), std::string::npos) << Result.Errors;
    EXPECT_NE(Result.Errors.find("kt-varne-settings --help"), std::string::npos) << Result.Errors;
    EXPECT_EQ(Result.Output, "");
    EXPECT_TRUE(fs::is_empty(Folder)) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    EveryBadValue, BadSheetCommandLine,
    testing::Values(
        TBadLine{"AddressBeyond3FC", {"--sheet", "OUT", "--address", "400"}, "400 is beyond 3FC"},
        TBadLine{"AddressFarBeyond", {"--sheet", "OUT", "--address", "FFFFFFFFF"}, "not a hexadecimal address"},
        TBadLine{"AddressNotMultipleOf4", {"--sheet", "OUT", "--address", "302"}, "302 is not a multiple of 4"},
        TBadLine{"AddressNotHex", {"--sheet", "OUT", "--address", "3G0"}, "'3G0' is not a hexadecimal address"},
        TBadLine{"AddressEmpty", {"--sheet", "OUT", "--address", ""}, "'' is not a hexadecimal address"},
        TBadLine{"AddressNegative", {"--sheet", "OUT", "--address", "-4"}, "'-4' is not a hexadecimal address"},
        TBadLine{"AddressOfTheSystemBoard", {"--sheet", "OUT", "--address", "40"},
                 "40 belongs to the system board's own chips; choose an address from 100 to 3FC"},
        TBadLine{"AddressTwice", {"--sheet", "OUT", "--address", "ZZZ", "--address", "300"},
                 "--address is given more than once"},
        TBadLine{"SheetTwice", {"--sheet", "OUT", "--sheet", "OUT"}, "--sheet is given more than once"},
        TBadLine{"IrqNamedButNotOnTheBoard", {"--sheet", "OUT", "--irq", "IRQ8"}, "cannot generate interrupt 'IRQ8'"},
        TBadLine{"IrqNotOnTheBoard", {"--sheet", "OUT", "--irq", "8"}, "cannot generate interrupt '8'"},
        TBadLine{"IrqZero", {"--sheet", "OUT", "--irq", "0"}, "cannot generate interrupt '0'"},
        TBadLine{"IrqBeyond15", {"--sheet", "OUT", "--irq", "16"}, "cannot generate interrupt '16'"},
        TBadLine{"IrqWord", {"--sheet", "OUT", "--irq", "five"}, "cannot generate interrupt 'five'"},
        TBadLine{"FilterBeyond15", {"--sheet", "OUT", "--filters", "3,16"}, "input 16 does not exist"},
        TBadLine{"FilterNotANumber", {"--sheet", "OUT", "--filters", "3,x"}, "'x' is not an input number"},
        TBadLine{"FilterListEmptyItem", {"--sheet", "OUT", "--filters", "3,,4"}, "'' is not an input number"},
        TBadLine{"UnknownOption", {"--sheet", "OUT", "--colour", "red"}, "Unknown option 'colour'"},
        TBadLine{"MissingValue", {"--sheet", "OUT", "--address"}, "Missing value after '--address'"},
        TBadLine{"StrayArgument", {"--sheet", "OUT", "extra"}, "unexpected argument 'extra'"},
        TBadLine{"SheetOfAnotherType", {"--sheet", "OUT.txt"}, "written as a .pdf or .png file"},
        TBadLine{"SettingWithoutSheet", {"--irq", "5"}, "--irq is used with --sheet only"},
        TBadLine{"LabelWithATab", {"--sheet", "OUT", "--stack", "PLAN", "--label", "KT\tVARNE"},
                 "--label: the label holds a control character (such as a tab or a line break) as character 3"},
        TBadLine{"LabelWithALineBreak", {"--sheet", "OUT", "--stack", "PLAN", "--label", "KT-VARNE 1\n[KT-SOLAN 1]"},
                 "--label: the label holds a control character"},
        TBadLine{"LabelOf10000Characters", {"--sheet", "OUT", "--stack", "PLAN", "--label", std::string(10000, 'x')},
                 "--label: the label is 10000 characters long, more than the 60 it may have"},
        TBadLine{"LabelEmpty", {"--sheet", "OUT", "--stack", "PLAN", "--label", " "}, "--label: the label is empty"},
        TBadLine{"LabelWithAnEmoji", {"--sheet", "OUT", "--stack", "PLAN", "--label", "Relay \xf0\x9f\x94\x8c"},
                 "--label: the label holds a character the sheet's fonts cannot draw (U+1F50C) as character 7"},
        TBadLine{"LabelWithARightToLeftOverride", {"--sheet", "OUT", "--stack", "PLAN", "--label", "KT-\xe2\x80\xae" "1"},
                 "--label: the label holds an invisible formatting character (U+202E) as character 4"},
        TBadLine{"StackEmpty", {"--sheet", "OUT", "--stack", ""}, "--stack: give the file of the stack plan"},
        TBadLine{"StackTwice", {"--sheet", "OUT", "--stack", "PLAN", "--stack", "PLAN"},
                 "--stack is given more than once"},
        TBadLine{"BadLabelWithoutSheet", {"--stack", "PLAN", "--label", "a\x7f"},
                 "--label: the label holds a control character"}),
    [](const testing::TestParamInfo<TBadLine>& Info) { return std::string(Info.param.Name); });

// A sheet with a collision on it is still written, and a script can tell: each collision is said
// on standard error in a line, and the run ends with an exit code of its own.
TEST_F(SheetCommandLine, ACollisionIsToldAndEndsWithItsOwnExitCode)
{
    const std::string File = Folder + "/board.pdf";
    TCommandResult Result = Run({"--sheet", File, "--address", "2F8", "--irq", "3"}, "legacy");
    EXPECT_EQ(Result.ExitCode, 4) << Result.Errors;
    EXPECT_EQ(Result.Errors, "Base Address: 2F8-2FB is in use by serial port COM2 (ttyS1) at 2F8-2FF\n"
                             "IRQ Level: Interrupt 3: no driver on this computer uses it now, but a device here "
                             "normally does: serial port COM2 (ttyS1) and serial port COM4 (ttyS3)\n");
    EXPECT_EQ(ReadPdf(File).Pages, 1) << "the sheet is written all the same";

    Result = Run({"--sheet", File, "--address", "340", "--irq", "none"}, "legacy");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    EXPECT_EQ(Result.Errors, "");
}
