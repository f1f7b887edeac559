// DocumentsFolderTest.cpp: the documents folder the save dialog proposes, now found by the system
// layer without the toolkit, is the one the toolkit's standard paths found, in the ordinary
// cases and the odd ones alike.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemNames.h"
#include "tests/EnvironmentVariable.h"
#include "tests/NamedRows.h"

namespace {

// The toolkit's answer, as the save dialog took it before: its documents location where that
// folder exists, else its home.
std::string ToolkitDocumentsFolder()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFile::encodeName(!Folder.isEmpty() && QDir(Folder).exists() ? Folder : QDir::homePath()).toStdString();
}

struct TAgreementCase : TNamedRow {
    // The user folders' file, in the config home where one is given, else in the scratch's
    // .config; nullptr: none. "@" stands for the scratch folder, which is also the current one.
    const char* UserDirs;
    // Made under the scratch home.
    std::vector<std::string> Folders;
    // HOME, "@" standing for the scratch folder; nullptr: unset.
    const char* Home;
    // XDG_CONFIG_HOME, the same way; nullptr: unset.
    const char* ConfigHome;
};

const TAgreementCase AgreementCases[] = {
    {"no user folders, ~/Documents made", nullptr, {"Documents"}, "@", nullptr},
    {"no user folders, none made", nullptr, {}, "@", nullptr},
    {"the desktop's folder", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Papers"}, "@", nullptr},
    {"a folder never made", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Documents"}, "@", nullptr},
    {"a trailing slash", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", {"Papers"}, "@", nullptr},
    {"set to the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", {"Documents"}, "@", nullptr},
    {"the last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Old", "Papers"},
     "@", nullptr},
    {"an empty value", "XDG_DOCUMENTS_DIR=\n", {"Documents"}, "@", nullptr},
    {"a lone quote", "XDG_DOCUMENTS_DIR=\"\n", {"Documents"}, "@", nullptr},
    {"$HOME running on", "XDG_DOCUMENTS_DIR=\"$HOMEPapers\"\n", {"Documents"}, "@", nullptr},
    {"an absolute path", "XDG_DOCUMENTS_DIR=\"@/Papers\"\n", {"Papers"}, "@", nullptr},
    {"a second _DIR= in the value", "XDG_DOCUMENTS_DIR=\"$HOME/a_DIR=b\"\n", {"Documents", "a_DIR=b\""}, "@", nullptr},
    {"Windows line ends", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\r\n", {"Papers"}, "@", nullptr},
    {"no line end at the end", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", {"Papers"}, "@", nullptr},
    {"a name that only begins the same", "XDG_DOCUMENTS_OLD_DIR=\"$HOME/Old\"\n", {"Documents", "Old"}, "@", nullptr},
    {"spaces around", " XDG_DOCUMENTS_DIR = \"$HOME/Papers\"\n", {"Documents", "Papers"}, "@", nullptr},
    {"an unclean home", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Papers"}, "@//./sub/../", nullptr},
    {"a config home of its own", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Documents", "Papers"}, "@", "@/settings"},
    // Taken from the current folder, which later toolkits no longer do.
    {"a relative config home", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {"Documents", "Papers"}, "@", "settings"},
    {"no home", nullptr, {}, nullptr, nullptr},
    {"an empty home", nullptr, {}, "", nullptr},
};

class DocumentsFolderAgreementTest : public testing::TestWithParam<TAgreementCase> {
protected:
    void SetUp() override
    {
        std::string Template = (std::filesystem::temp_directory_path() / "documents-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Scratch = Template;
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Scratch);
    }
    void TearDown() override
    {
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Scratch);
    }

    std::string InScratch(std::string Text) const
    {
        for (std::size_t At; (At = Text.find('@')) != std::string::npos;)
            Text.replace(At, 1, Scratch);
        return Text;
    }

    std::string Scratch;
    std::filesystem::path Previous;
};

}  // namespace

TEST_P(DocumentsFolderAgreementTest, IsTheToolkitsAnswer)
{
    const TAgreementCase& Case = GetParam();
    for (const std::string& Folder : Case.Folders)
        std::filesystem::create_directories(Scratch + "/" + Folder);
    const std::optional<std::string> Home =
        Case.Home != nullptr ? std::optional(InScratch(Case.Home)) : std::nullopt;
    const std::optional<std::string> ConfigHome =
        Case.ConfigHome != nullptr ? std::optional(InScratch(Case.ConfigHome)) : std::nullopt;
    if (Case.UserDirs != nullptr) {
        const std::string Folder = ConfigHome.value_or(Scratch + "/.config");
        std::filesystem::create_directories(Folder);
        std::ofstream(Folder + "/user-dirs.dirs", std::ios::binary) << InScratch(Case.UserDirs);
    }
    const TVariable HomeVariable("HOME", Home ? Home->c_str() : nullptr);
    const TVariable ConfigVariable("XDG_CONFIG_HOME", ConfigHome ? ConfigHome->c_str() : nullptr);
    EXPECT_EQ(DocumentsFolder(), ToolkitDocumentsFolder());
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentsFolderAgreementTest, testing::ValuesIn(AgreementCases), RowName);
