// UserNameTest.cpp: the user a record is signed with comes from the account database, whatever
// the environment claims.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/widgets/FileDialogs.h"
#include "tests/EnvironmentVariable.h"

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
