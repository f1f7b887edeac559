// The platform's library loader: bare names only, trusted directories first and in the order
// added, the current directory never (whatever LD_LIBRARY_PATH holds), the system's folders as
// its configuration names them, and only a module's own exports.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/Library.h"
#include "platform/system/LibrarySearch.h"
#include "tests/RunProgram.h"
#include "tests/ScratchFolder.h"
#include "tests/driver/FakeDrivers.h"

namespace {

TModuleHandle LoadDriver()
{
    return LoadLibraryA("libMVWDM.so");
}

// Each name leads to a library the loader would open if it followed the path: the complete
// fake by its own path, or the decoy beside or below the current directory.
struct TNameCase {
    const char* Name;
    std::string FileName;
};

TEST(Loader, RefusesEveryNameWithAPath)
{
    TDecoyDirectory Decoy;
    const TNameCase Cases[] = {
        {"absolute path of a library", FullDriverDirectory + "/libMVWDM.so"},
        {"the decoy through the current directory", "./libMVWDM.so"},
        {"the decoy in a subdirectory", "sub/libMVWDM.so"},
        {"a path that climbs back", "sub/../libMVWDM.so"},
        {"an empty name", ""},
    };
    for (const TNameCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(LoadLibraryA(Case.FileName.c_str()), nullptr);
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_FALSE(DecoyLoaded());
}

TEST(Loader, NeverSearchesTheCurrentDirectory)
{
    TDecoyDirectory Decoy;
    EXPECT_EQ(LoadDriver(), nullptr);
    EXPECT_FALSE(DecoyLoaded());
}

// Each of these would name the decoy's directory, or the current one, if it were accepted.
TEST(Loader, RefusesRelativeTrustedDirectories)
{
    TDecoyDirectory Decoy;
    for (const char* Directory : {"", ".", "sub", "./sub", "sub/"}) {
        SCOPED_TRACE(std::string("directory \"") + Directory + "\"");
        TTrustedDirectory Trusted(Directory);
        EXPECT_EQ(Trusted.Cookie(), nullptr);
        EXPECT_EQ(LoadDriver(), nullptr);
    }
    EXPECT_FALSE(DecoyLoaded());
}

TEST(Loader, SearchesTrustedDirectoriesInTheOrderAddedUntilRemoved)
{
    TTrustedDirectory Partial(PartialDriverDirectory);
    TTrustedDirectory Full(FullDriverDirectory);
    ASSERT_NE(Partial.Cookie(), nullptr);
    ASSERT_NE(Full.Cookie(), nullptr);

    TModuleHandle First = LoadDriver();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(GetProcAddress(First, "EmergencyReboot"), nullptr) << "the partial fake comes first";

    EXPECT_TRUE(Partial.Remove());
    TModuleHandle Second = LoadDriver();
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(GetProcAddress(Second, "EmergencyReboot"), nullptr) << "then the complete one";

    EXPECT_TRUE(Full.Remove());
    EXPECT_EQ(LoadDriver(), nullptr);
}

TEST(Loader, RemovesOnlyDirectoriesStillAdded)
{
    TDllDirectoryCookie Cookie = AddDllDirectory(FullDriverDirectory);
    ASSERT_NE(Cookie, nullptr);
    EXPECT_TRUE(RemoveDllDirectory(Cookie));
    EXPECT_FALSE(RemoveDllDirectory(Cookie));
    EXPECT_FALSE(RemoveDllDirectory(nullptr));
}

// The fake calls getenv, so the C library it depends on exports that name; the fake does not.
TEST(Loader, FindsOnlyTheModulesOwnExports)
{
    TTrustedDirectory Full(FullDriverDirectory);
    TModuleHandle Module = LoadDriver();
    ASSERT_NE(Module, nullptr);
    EXPECT_NE(GetProcAddress(Module, "GetNumCards"), nullptr);
    EXPECT_EQ(GetProcAddress(Module, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(Module, "getenv"), nullptr);
    EXPECT_EQ(GetProcAddress(Module, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "getenv"), nullptr) << "a null module is no module at all";
}

// This fake exports GetNumCards as an integer variable: its address is the module's own, yet no
// code to call.
TEST(Loader, TakesOnlyFunctionsForExports)
{
    TTrustedDirectory DataExport(DataExportDriverDirectory);
    TModuleHandle Module = LoadDriver();
    ASSERT_NE(Module, nullptr);
    EXPECT_EQ(GetProcAddress(Module, "GetNumCards"), nullptr);
    EXPECT_NE(GetProcAddress(Module, "QueryCardInfo"), nullptr);
    EXPECT_NE(GetProcAddress(Module, "EmergencyReboot"), nullptr);
}

// Each search list is what LD_LIBRARY_PATH holds when a program starts in the decoy's
// directory. The system's loader, given the bare name, would read every empty or relative entry
// against the current directory and load the decoy (which answers -999); the complete fake
// answers the 2 cards it is told.
struct TSearchListCase {
    const char* Name;
    std::string SearchList;
    const char* Printed;
};

TEST(Loader, NeverReadsASearchListEntryAgainstTheCurrentDirectory)
{
    TFakeCardCount Cards("2");
    TDecoyDirectory Decoy;
    const TSearchListCase Cases[] = {
        {"an empty entry last, as \"export LD_LIBRARY_PATH=/opt/x:$LD_LIBRARY_PATH\" leaves", "/opt/x:", "none\n"},
        {"an empty entry first", ":/opt/x", "none\n"},
        {"an empty entry between two", "/opt/x::/opt/y", "none\n"},
        {"an empty entry after a semicolon", "/opt/x;", "none\n"},
        {"nothing but a separator", ":", "none\n"},
        {"the current directory", ".", "none\n"},
        {"the current directory with a slash", "./", "none\n"},
        {"a relative folder", "sub", "none\n"},
        {"a relative folder that climbs back", "sub/..", "none\n"},
        {"a folder token the loader would expand", "$ORIGIN", "none\n"},
        {"an absolute folder after an empty entry", ":" + FullDriverDirectory, "2\n"},
        {"an absolute folder after the current directory", ".:" + FullDriverDirectory, "2\n"},
        {"an absolute folder after a relative one", "sub;" + FullDriverDirectory, "2\n"},
    };
    for (const TSearchListCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSearchList SearchList(Case.SearchList);
        EXPECT_EQ(RunProgram({LibraryProbe}), Case.Printed);
    }
}

TEST(LibrarySearch, KeepsOnlyTheAbsoluteEntriesOfASearchList)
{
    struct TCase {
        const char* SearchList;
        std::vector<std::string> Folders;
    };
    const TCase Cases[] = {
        {"", {}},
        {"/a", {"/a"}},
        {"/a:/b;/c", {"/a", "/b", "/c"}},
        {"/a:", {"/a"}},
        {"::/a::", {"/a"}},
        {".:lib:./x:/a/../b:$ORIGIN/x", {"/a/../b"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.SearchList);
        EXPECT_EQ(AbsoluteSearchFolders(Case.SearchList), Case.Folders);
    }
}

// A scratch tree standing for a system's root, holding the files a test writes into it.
class TScratchRoot {
public:
    std::string Path() const { return FPath.string(); }
    void Write(const std::string& File, const std::string& Text) const
    {
        std::filesystem::create_directories((FPath / File).parent_path());
        std::ofstream(FPath / File) << Text;
    }

private:
    TScratchFolder FScratch{"library-root", testing::TempDir()};
    std::filesystem::path FPath{FScratch.Path()};
};

TEST(LibrarySearch, SystemFoldersFollowTheLoadersConfigurationAndItsIncludes)
{
    TScratchRoot Root;
    Root.Write("etc/ld.so.conf", "# the system's own folders\n"
                                 "include /etc/ld.so.conf.d/*.conf\n"
                                 "  /opt/first/   # a comment after a folder\n"
                                 "relative/folder\n"
                                 "include\tsecond.conf missing.conf\n"
                                 "/opt/typed=libc6\n"
                                 "\n");
    Root.Write("etc/ld.so.conf.d/b.conf", "/opt/b\n");
    // Includes itself and its neighbours again: each file is still read once.
    Root.Write("etc/ld.so.conf.d/a.conf", "/opt/a\ninclude /etc/ld.so.conf.d/*.conf\n");
    Root.Write("etc/ld.so.conf.d/readme", "/opt/not-a-conf-file\n");
    Root.Write("etc/second.conf", "/opt/second\n");

    const std::string R = Root.Path();
    const std::vector<std::string> Configured = {R + "/opt/a", R + "/opt/b", R + "/opt/first", R + "/opt/second",
                                                 R + "/opt/typed"};
    const std::vector<std::string> Folders = SystemLibraryFolders(R);
    ASSERT_GE(Folders.size(), Configured.size() + 2);
    EXPECT_EQ(std::vector<std::string>(Folders.begin(), Folders.begin() + Configured.size()), Configured);
    const std::vector<std::string> Defaults = {R + "/lib", R + "/usr/lib"};
    EXPECT_EQ(std::vector<std::string>(Folders.end() - 2, Folders.end()), Defaults)
        << "the loader's default folders come last";
    for (const std::string& Folder : Folders)
        EXPECT_EQ(Folder.rfind(R + "/", 0), 0u) << Folder << " lies outside the root";
}

TEST(LibrarySearch, WithoutAConfigurationOnlyTheDefaultFoldersRemain)
{
    TScratchRoot Root;
    const std::vector<std::string> Folders = SystemLibraryFolders(Root.Path());
    ASSERT_GE(Folders.size(), 2u);
    EXPECT_LE(Folders.size(), 4u);
    EXPECT_EQ(Folders.back(), Root.Path() + "/usr/lib");
}

}  // namespace
