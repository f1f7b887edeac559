// The platform's library loader: bare names only, trusted directories first and in the order
// added, the current directory never, and only a module's own exports.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Library.h"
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

}  // namespace
