// --test-installed run from a shell against the simulated board, one row per outcome: the board
// there, nothing there, a second board at its address, another board of the stack plan there,
// no driver library, and a driver whose reads never return; and the faults of usage, which stop
// the run before the driver is asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/CommandRun.h"
#include "tests/NamedRows.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The simulated board's own settings are left to each row, and no display is needed.
const std::vector<std::string> Unset = {"DISPLAY",           "WAYLAND_DISPLAY",       "QT_QPA_PLATFORM",
                                        "KTVARNE_SIM_BASE",  "KTVARNE_SIM_IRQ",       "KTVARNE_SIM_INPUTS",
                                        "KTVARNE_SIM_FAULT", "KTVARNE_SIM_CHANGE_MS", "KTVARNE_SIM_INPUTS_FILE"};

constexpr char OtherBoardAt300[] =
    "KT settings stack plan, format 1\n\n[Door board]\nprogram = KT-SOLAN Settings\nports = 300-31F\n"
    "interrupt = 5\nrecorded = 2026-12-18 10:04\n";

struct TInstalledCase : TNamedRow {
    std::vector<std::string> Arguments;
    std::vector<std::string> Simulated;
    int ExitCode;
    // The last line printed, or for a fault of usage what standard error says.
    const char* Told;
    // Run from a folder without the simulated driver beside the program.
    bool WithoutDriver{false};
    bool WithOtherBoard{false};
};

const TInstalledCase InstalledCases[] = {
    {{"board present"}, {"--address", "300"}, {}, 0, "Passed: the board answers at 300 hex."},
    {{"board elsewhere"}, {"--address", "320"}, {"KTVARNE_SIM_BASE=320", "KTVARNE_SIM_INPUTS=A5C3"}, 0,
     "Passed: the board answers at 320 hex."},
    {{"jumpers set otherwise than the board sits"}, {"--address", "300"}, {"KTVARNE_SIM_BASE=320"}, 3,
     "nothing answers at 300 hex: check the address jumpers and that the board is seated"},
    {{"nothing answers"}, {"--address", "300"}, {"KTVARNE_SIM_FAULT=absent"}, 3,
     "nothing answers at 300 hex: check the address jumpers and that the board is seated"},
    {{"another device there"}, {"--address", "300"}, {}, 4,
     "Another device is known at 300 hex, so the test stops before any port is read.", false, true},
    {{"no driver"}, {"--address", "300"}, {}, 5, "(libMVWDM.so), which is not installed on this computer.", true},
    {{"driver call that hangs"}, {"--address", "300"}, {"KTVARNE_SIM_FAULT=hang"}, 6,
     "The driver library has not answered for 3 seconds; the board's ports could not be read."},
    {{"second board"}, {"--address", "300"}, {"KTVARNE_SIM_FAULT=twin"}, 8, "it does not hold still"},
    {{"address missing"}, {}, {}, 2, "--test-installed needs --address"},
    {{"address auto"}, {"--address", "auto"}, {}, 2, "--test-installed needs --address"},
    {{"with a sheet"}, {"--address", "300", "--sheet", "board.pdf"}, {}, 2, "--test-installed writes no sheet"},
    {{"with an interrupt"}, {"--address", "300", "--irq", "5"}, {}, 2, "--irq is used with --sheet only"},
    {{"address the jumpers cannot give"}, {"--address", "302"}, {}, 2, "302 is not a multiple of 4"},
};

class InstalledTestCommandLine : public testing::TestWithParam<TInstalledCase> {
protected:
    // The program, linked where no simulated driver lies beside it: the loader then finds none.
    std::string ProgramWithoutDriver()
    {
        const std::string Copy = Scratch.Path() + "/kt-varne-settings";
        std::error_code Failure;
        fs::create_hard_link(SETTINGS_PROGRAM, Copy, Failure);
        if (Failure)
            fs::copy_file(SETTINGS_PROGRAM, Copy);
        return Copy;
    }

    const TScratchFolder Scratch{"installed-cli"};
};

TEST_P(InstalledTestCommandLine, ExitsWithTheOutcomesCode)
{
    const TInstalledCase& Case = GetParam();
    std::vector<std::string> Arguments = {Case.WithoutDriver ? ProgramWithoutDriver() : SETTINGS_PROGRAM,
                                          "--test-installed"};
    for (const std::string& Argument : Case.Arguments)
        Arguments.push_back(Argument == "board.pdf" ? Scratch.Path() + "/board.pdf" : Argument);
    if (Case.WithOtherBoard) {
        std::ofstream(Scratch.Path() + "/plan") << OtherBoardAt300;
        Arguments.insert(Arguments.end(), {"--stack", Scratch.Path() + "/plan"});
    }
    std::vector<std::string> Set = Case.Simulated;
    // The user's own stack plan has no say in the outcome.
    Set.push_back("XDG_DATA_HOME=" + Scratch.Path() + "/data");

    const TCommandResult Result = RunCommand(Arguments, Unset, Set);
    EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Output << Result.Errors;
    if (Case.ExitCode == 2) {
        EXPECT_EQ(Result.Output, "");
        EXPECT_NE(Result.Errors.find(Case.Told), std::string::npos) << Result.Errors;
    } else {
        EXPECT_EQ(Result.Errors, "");
        ASSERT_FALSE(Result.Output.empty());
        EXPECT_TRUE(Result.Output.starts_with("Resource check of ports ")) << Result.Output;
        const std::size_t LastLine = Result.Output.rfind('\n', Result.Output.size() - 2);
        const std::string Last = Result.Output.substr(LastLine + 1);
        EXPECT_NE(Last.find(Case.Told), std::string::npos) << Result.Output;
    }
    // Nothing but what a person asks for is written: neither a sheet nor the stack plan.
    EXPECT_FALSE(fs::exists(Scratch.Path() + "/board.pdf"));
    EXPECT_FALSE(fs::exists(Scratch.Path() + "/data"));
}

INSTANTIATE_TEST_SUITE_P(Rows, InstalledTestCommandLine, testing::ValuesIn(InstalledCases), RowName);

}  // namespace
