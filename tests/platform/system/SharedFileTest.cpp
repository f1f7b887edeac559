// SharedFileTest.cpp: the files programs share: the user's data folder by the desktop's rules,
// a lock that a second holder waits for and gives up on with the reason, and a move aside that
// never replaces what stands at its new name.
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/system/SharedFile.h"
#include "tests/EnvironmentVariable.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Gives a test an empty place for its lock files and plans, and a way to read back what a move
// left there. Folder is bound to Scratch.Path(), so Scratch must stay declared above it: members
// are initialised in the order they are declared.
class SharedFile : public testing::Test {
protected:
    // Reads in binary, byte for byte. A file that cannot be opened gives an empty string, so
    // comparing with a non-empty text also fails when the file is missing.
    static std::string Contents(const std::string& File)
    {
        std::ifstream In(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    const TScratchFolder Scratch{"shared-file"};
    const std::string& Folder{Scratch.Path()};
};

// A null DataHome stands for a variable that is not set at all, as against the empty string, which
// is set but counts the same.
struct TDataFolderCase {
    const char* Name;
    const char* DataHome;
    const char* Home;
    const char* Expected;
};

// The desktop's rules: an absolute XDG_DATA_HOME, else ~/.local/share; a relative one would
// name a different folder from every working directory, and counts as unset.
const TDataFolderCase DataFolderCases[] = {
    {"absolute data home", "/srv/data", "/home/tech", "/srv/data"},
    {"unset data home", nullptr, "/home/tech", "/home/tech/.local/share"},
    {"empty data home", "", "/home/tech", "/home/tech/.local/share"},
    {"relative data home", "data", "/home/tech", "/home/tech/.local/share"},
    {"dot-relative data home", "./data", "/home/tech", "/home/tech/.local/share"},
};

}  // namespace

TEST(UserDataFolder, FollowsTheDesktopsRules)
{
    for (const TDataFolderCase& Case : DataFolderCases) {
        SCOPED_TRACE(Case.Name);
        const TVariable DataHome("XDG_DATA_HOME", Case.DataHome);
        const TVariable Home("HOME", Case.Home);
        // The cases run in one process and expect different folders, so a result remembered from
        // the first call would fail here.
        EXPECT_EQ(UserDataFolder(), Case.Expected);
    }
}

TEST(UserDataFolder, WithoutHomeTheAccountsHome)
{
    const TVariable DataHome("XDG_DATA_HOME", nullptr);
    const TVariable Home("HOME", nullptr);
    const passwd* Account = getpwuid(getuid());
    ASSERT_NE(Account, nullptr);
    // Copied at once, because getpwuid returns storage that a later call may overwrite.
    const std::string AccountHome = Account->pw_dir;
    // A home of "/" is dropped to avoid a doubled slash: "/" gives "/.local/share", while
    // "/home/tech" gives "/home/tech/.local/share".
    EXPECT_EQ(UserDataFolder(), (AccountHome == "/" ? "" : AccountHome) + "/.local/share");
}

// Both holders live in one process, so the lock must hold between two TFileLock objects and not
// just between two programs.
TEST_F(SharedFile, ASecondHolderGivesUpAfterItsPatienceWithTheReason)
{
    const std::string LockFile = Folder + "/plan.lock";
    // Optional, so that the first lock can be let go in the middle of the test.
    std::optional<TFileLock> First;
    First.emplace(LockFile, 0ms);
    try {
        const TFileLock Second(LockFile, 50ms);
        ADD_FAILURE() << "two holders at once";
    } catch (const EFileWriteError& Error) {
        EXPECT_EQ(std::string(Error.what()),
                  "Cannot write " + LockFile + ": another program has held it for 50 milliseconds");
    }
    First.reset();
    EXPECT_NO_THROW(TFileLock(LockFile, 0ms)) << "free once the first let go";
    EXPECT_TRUE(fs::exists(LockFile)) << "the lock file stays, so that no holder is left with a lock on a lost name";
}

TEST_F(SharedFile, ASecondHolderWaitsForTheFirstToLetGo)
{
    const std::string LockFile = Folder + "/plan.lock";
    auto First = std::make_unique<TFileLock>(LockFile, 0ms);
    std::thread Releaser([&First] {
        std::this_thread::sleep_for(30ms);
        First.reset();
    });
    // The ten seconds are a ceiling, not the expected wait: the lock comes free after about 30
    // milliseconds.
    EXPECT_NO_THROW(TFileLock(LockFile, 10s));
    // The thread uses First by reference and must end before First leaves scope; destroying a
    // thread not yet joined would end the program.
    Releaser.join();
}

TEST_F(SharedFile, ALockThatCannotBeMadeNamesItsFileAndTheReason)
{
    const std::string LockFile = Folder + "/missing/plan.lock";
    try {
        const TFileLock Lock(LockFile, 0ms);
        ADD_FAILURE() << "locked in a folder that is not there";
    } catch (const EFileWriteError& Error) {
        EXPECT_EQ(std::string(Error.what()), "Cannot write " + LockFile + ": No such file or directory");
    }
}

TEST_F(SharedFile, RenameNeverReplacesWhatStandsThere)
{
    std::ofstream(Folder + "/plan") << "damaged";
    std::ofstream(Folder + "/kept") << "kept earlier";
    EXPECT_FALSE(RenameUnlessTaken(Folder + "/plan", Folder + "/kept"));
    EXPECT_EQ(Contents(Folder + "/plan"), "damaged");
    EXPECT_EQ(Contents(Folder + "/kept"), "kept earlier");

    EXPECT_TRUE(RenameUnlessTaken(Folder + "/plan", Folder + "/kept-2"));
    EXPECT_FALSE(fs::exists(Folder + "/plan"));
    EXPECT_EQ(Contents(Folder + "/kept-2"), "damaged");

    // Relies on the move above having taken "plan" away: a missing source throws, whereas a taken
    // target returns false.
    EXPECT_THROW(RenameUnlessTaken(Folder + "/plan", Folder + "/kept-3"), EFileWriteError) << "nothing to move";
}
