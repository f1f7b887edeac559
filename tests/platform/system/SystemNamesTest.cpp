// SystemNamesTest.cpp: the user a record is signed with comes from the account database, whatever
// the environment claims; the computer's name is the kernel's; the documents folder follows the
// desktop's user folders in a scratch home, and is the home itself where none of them exists.
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemNames.h"
#include "tests/EnvironmentVariable.h"
#include "tests/NamedRows.h"

namespace {

// What USER and LOGNAME are made to say; nullptr removes them.
struct TEnvironmentCase {
    const char* Name;
    bool Changed;
    const char* Value;
};

const TEnvironmentCase EnvironmentCases[] = {
    {"as the session set them", false, nullptr},
    {"naming another user", true, "mallory"},
    {"unset", true, nullptr},
    {"empty", true, ""},
};

}  // namespace

TEST(UserName, IsTheAccountsNameWhateverTheEnvironmentSays)
{
    const passwd* Account = getpwuid(getuid());
    ASSERT_NE(Account, nullptr) << "the machine's own account database knows the test's user";
    const std::string Expected = Account->pw_name;
    for (const TEnvironmentCase& Case : EnvironmentCases) {
        SCOPED_TRACE(Case.Name);
        std::optional<TVariable> User, LogName;
        if (Case.Changed) {
            User.emplace("USER", Case.Value);
            LogName.emplace("LOGNAME", Case.Value);
        }
        EXPECT_EQ(UserName(), Expected);
    }
}

TEST(ComputerName, IsTheKernelsHostNameWhateverTheEnvironmentSays)
{
    char Host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(Host, sizeof Host - 1), 0);
    const TVariable HostName("HOSTNAME", "elsewhere");
    EXPECT_EQ(ComputerName(), Host);
    EXPECT_FALSE(ComputerName().empty());
}

namespace {

// A home of its own for one test, with no XDG_CONFIG_HOME: the desktop's user folders are read
// from its .config/user-dirs.dirs.
class DocumentsFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string Template = (std::filesystem::temp_directory_path() / "documents-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Home = Template;
        HomeVariable.emplace("HOME", Home.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(Home); }

    // Writes the user folders' file; each "@" in Text stands for the home folder.
    void WriteUserDirs(std::string Text, const std::string& ConfigHome)
    {
        for (std::size_t At; (At = Text.find('@')) != std::string::npos;)
            Text.replace(At, 1, Home);
        std::filesystem::create_directories(ConfigHome);
        std::ofstream(ConfigHome + "/user-dirs.dirs", std::ios::binary) << Text;
    }
    void MakeFolder(const std::string& Name) { std::filesystem::create_directories(Home + "/" + Name); }

    std::string Home;
    std::optional<TVariable> HomeVariable;
    const TVariable ConfigHome{"XDG_CONFIG_HOME", nullptr};
};

struct TDocumentsCase : TNamedRow {
    // The home's .config/user-dirs.dirs; nullptr: none. "@" stands for the home folder.
    const char* UserDirs;
    // Made under the home.
    std::vector<std::string> Folders;
    // Under the home; empty: the home itself.
    std::string Expected;
};

const TDocumentsCase DocumentsCases[] = {
    {"no user folders, ~/Documents made", nullptr, {"Documents"}, "/Documents"},
    {"no user folders, none made", nullptr, {}, ""},
    {"the desktop's own file",
     "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
     "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n",
     {"Desktop", "Documents", "Papers", "Downloads"},
     "/Papers"},
    {"an absolute path", "XDG_DOCUMENTS_DIR=\"@/Papers\"\n", {"Papers"}, "/Papers"},
    {"a trailing slash", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", {"Papers"}, "/Papers"},
    {"without quotes", "XDG_DOCUMENTS_DIR=$HOME/Papers\n", {"Papers"}, "/Papers"},
    {"Windows line ends", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\r\n", {"Papers"}, "/Papers"},
    {"the last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Old", "Papers"},
     "/Papers"},
    // The folder the desktop names wins over ~/Documents even when it was never made.
    {"a folder never made", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Documents"}, ""},
    // How xdg-user-dirs turns a folder off.
    {"set to the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", {"Documents"}, ""},
    {"other folders only", "XDG_DOWNLOAD_DIR=\"$HOME/Papers\"\n", {"Documents", "Papers"}, "/Documents"},
    {"a name that only begins the same", "XDG_DOCUMENTS_OLD_DIR=\"$HOME/Old\"\n", {"Documents", "Old"}, "/Documents"},
};

class DocumentsFolderCaseTest : public DocumentsFolderTest, public testing::WithParamInterface<TDocumentsCase> {};

}  // namespace

TEST_P(DocumentsFolderCaseTest, FollowsTheDesktopsUserFolders)
{
    const TDocumentsCase& Case = GetParam();
    if (Case.UserDirs != nullptr)
        WriteUserDirs(Case.UserDirs, Home + "/.config");
    for (const std::string& Folder : Case.Folders)
        MakeFolder(Folder);
    EXPECT_EQ(DocumentsFolder(), Home + Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(UserDirs, DocumentsFolderCaseTest, testing::ValuesIn(DocumentsCases), RowName);

TEST_F(DocumentsFolderTest, TheUserFoldersFileIsReadFromTheConfigHome)
{
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", Home + "/settings");
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n", Home + "/.config");
    MakeFolder("Papers");
    MakeFolder("Old");
    const TVariable Config("XDG_CONFIG_HOME", (Home + "/settings").c_str());
    EXPECT_EQ(DocumentsFolder(), Home + "/Papers");
}

// The home as HOME names it, cleaned as the toolkit cleaned it; the root without one.
TEST_F(DocumentsFolderTest, TheHomeIsHomeCleaned)
{
    MakeFolder("Documents");
    const TVariable Unclean("HOME", (Home + "//./sub/../").c_str());
    EXPECT_EQ(DocumentsFolder(), Home + "/Documents");
}

TEST(DocumentsFolder, WithoutAHomeTheRoot)
{
    const TVariable Home("HOME", nullptr);
    const TVariable Config("XDG_CONFIG_HOME", nullptr);
    const std::string Expected = std::filesystem::is_directory("/Documents") ? "//Documents" : "/";
    EXPECT_EQ(DocumentsFolder(), Expected);
}
