// The card query: what it gathers from no library, a complete one, one that lacks an export and
// one whose count is a variable; a count far beyond the limit; and a count that does not return,
// which holds up neither the query's owner nor its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "driver/CardQuery.h"
#include "driver/LLMVWDM.h"
#include "driver/LLMVWDMTesting.h"
#include "tests/NamedRows.h"
#include "tests/driver/FakeDrivers.h"

namespace {

using namespace std::chrono_literals;
using TBases = std::vector<std::optional<std::uint32_t>>;

// Far longer than any answer takes, far shorter than the held fake's minute.
constexpr auto Patience = 10s;

class CardQueryTest : public testing::Test {
protected:
    void SetUp() override { LLMVWDM::ResetDriverBinding(); }
    void TearDown() override { LLMVWDM::ResetDriverBinding(); }
};

struct TAnswerCase : TNamedRow {
    const std::string* Directory;  // nullptr: no library at all
    const char* Count;
    std::int32_t MaxCards;
    bool DriverAvailable;
    TBases Bases;
};

// The fakes place card n at 300 hex + n * 20 hex.
const TAnswerCase AnswerCases[] = {
    {"no library", nullptr, "3", 256, false, {}},
    {"complete, three cards", &FullDriverDirectory, "3", 256, true, {0x300, 0x320, 0x340}},
    {"complete, none", &FullDriverDirectory, "0", 256, true, {}},
    {"complete, a negative count", &FullDriverDirectory, "-2147483648", 256, true, {}},
    {"complete, a count beyond the limit", &FullDriverDirectory, "2147483647", 2, true, {0x300, 0x320}},
    {"lacking an export, still counted", &PartialDriverDirectory, "1", 256, false, {0x300}},
    {"a variable for the count", &DataExportDriverDirectory, "3", 256, false, {}},
};

class CardQueryAnswerTest : public CardQueryTest, public testing::WithParamInterface<TAnswerCase> {};

TEST_P(CardQueryAnswerTest, GathersTheCountAndEachCardsBase)
{
    const TAnswerCase& Case = GetParam();
    TFakeCardCount Count(Case.Count);
    TTrustedDirectory Library(Case.Directory != nullptr ? *Case.Directory : std::string());
    TCardQuery Query(Case.MaxCards);
    ASSERT_TRUE(Query.WaitAnswered(Patience));
    const std::optional<TInstalledCards> Answer = Query.Answer();
    ASSERT_TRUE(Answer.has_value());
    EXPECT_EQ(Answer->DriverAvailable, Case.DriverAvailable);
    EXPECT_EQ(Answer->Bases, Case.Bases);
    // The answer tells the binding has ended: its state may be read here now.
    EXPECT_EQ(LLMVWDM::DriverAvailable, Case.DriverAvailable);
}

INSTANTIATE_TEST_SUITE_P(Libraries, CardQueryAnswerTest, testing::ValuesIn(AnswerCases), RowName);

TEST_F(CardQueryTest, AHeldCountLeavesTheQueryUnansweredUntilItReturns)
{
    THeldDriver Held;
    TCardQuery Query(256);
    EXPECT_FALSE(Query.WaitAnswered(20ms));
    EXPECT_FALSE(Query.Answer().has_value());
    EXPECT_GE(Query.Waited(), 20ms) << "the wait goes on counting";

    Held.LetGo();
    ASSERT_TRUE(Query.WaitAnswered(Patience));
    ASSERT_TRUE(Query.Answer().has_value());
    EXPECT_EQ(Query.Answer()->Bases, (TBases{0x300, 0x320}));
    const auto Waited = Query.Waited();
    EXPECT_EQ(Query.Waited(), Waited) << "the wait stops counting at the answer";
}

// The program's end destroys the query: a call that does not return must not hold it up.
TEST_F(CardQueryTest, EndsAtOnceWhileTheCountHangs)
{
    THeldDriver Held;
    auto Query = std::make_unique<TCardQuery>(256);
    EXPECT_FALSE(Query->WaitAnswered(20ms));
    const auto Before = std::chrono::steady_clock::now();
    Query.reset();
    // The held count returns only after a minute unless let go, and it is let go only below.
    EXPECT_LT(std::chrono::steady_clock::now() - Before, 30s);
    EXPECT_TRUE(TDriverCalls::CallsLeftBehind()) << "the program's end must not wait for the loader";

    // The call left behind returns by itself, and counts itself out.
    Held.LetGo();
    const auto GiveUp = std::chrono::steady_clock::now() + Patience;
    while (TDriverCalls::CallsLeftBehind() && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(TDriverCalls::CallsLeftBehind());
}

}  // namespace
