// The installation test's presence step over a fake bus, a table of named rows: the board there,
// nothing there, a copy 400 hex above that reads otherwise, a second board at the same address,
// another device the resource check knows, no driver, and a read that never returns. Whatever the
// row, the step reads only the board's four ports and their copy, and nothing once it has to stop.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "app/PresenceStep.h"
#include "tests/NamedRows.h"

namespace {

using namespace std::chrono_literals;

// A bus whose ports read as a row says: each port its list of values in turn, the last one
// kept; a port not listed floats (FF). A hanging bus holds every read until it is let go.
class TFakeBus : public TPortReader {
public:
    TFakeBus(std::map<std::uint32_t, std::vector<std::uint8_t>> Values, bool Hangs)
        : FValues(std::move(Values)), FHangs(Hangs)
    {
    }

    std::uint8_t Read(std::uint32_t Port) override
    {
        std::unique_lock Guard(FLock);
        FRead.push_back(Port);
        FReleased.wait(Guard, [this] { return !FHangs; });
        std::vector<std::uint8_t>& Values = FValues[Port];
        if (Values.empty())
            return 0xFF;
        const std::uint8_t Value = Values.front();
        if (Values.size() > 1)
            Values.erase(Values.begin());
        return Value;
    }

    void LetGo()
    {
        std::lock_guard Guard(FLock);
        FHangs = false;
        FReleased.notify_all();
    }

    std::vector<std::uint32_t> Read() const
    {
        std::lock_guard Guard(FLock);
        return FRead;
    }

private:
    mutable std::mutex FLock;
    std::condition_variable FReleased;
    std::map<std::uint32_t, std::vector<std::uint8_t>> FValues;
    bool FHangs;
    std::vector<std::uint32_t> FRead;
};

using TPortValues = std::map<std::uint32_t, std::vector<std::uint8_t>>;

// A board at 300 whose inputs read 12 and 34 and whose relays are all off, and its copy at 700.
TPortValues BoardAt300(TPortValues Changes = {})
{
    TPortValues Values{{0x300, {0x12}}, {0x301, {0x34}}, {0x302, {0x00}}, {0x303, {0x00}},
                       {0x700, {0x12}}, {0x701, {0x34}}, {0x702, {0x00}}, {0x703, {0x00}}};
    for (auto& [Port, Read] : Changes)
        Values[Port] = Read;
    return Values;
}

struct TPresenceCase : TNamedRow {
    TPortValues Bus;
    TVerdictKind Verdict{vkFree};
    TDriverState Driver{dsBound};
    bool Hangs{false};
    TPresenceOutcome Outcome;
    // Found in the last step's sentence.
    const char* Told;
    // Whether any port is read.
    bool Reads{true};
};

const TPresenceCase PresenceCases[] = {
    {{"board present"}, BoardAt300(), vkFree, dsBound, false, poAnswers, "Passed: the board answers at 300 hex."},
    {{"usually taken is no device"}, BoardAt300(), vkUsuallyTaken, dsBound, false, poAnswers, "Passed"},
    {{"nothing answers"},
     {},
     vkFree,
     dsBound,
     false,
     poNothingAnswers,
     "nothing answers at 300 hex: check the address jumpers and that the board is seated"},
    {{"inputs high and relays on are a board"},
     BoardAt300({{0x300, {0xFF}}, {0x301, {0xFF}}, {0x302, {0xFF}}, {0x303, {0xFE}}, {0x700, {0xFF}},
                 {0x701, {0xFF}}, {0x702, {0xFF}}, {0x703, {0xFE}}}),
     vkFree, dsBound, false, poAnswers, "Passed"},
    {{"aliases differ"},
     BoardAt300({{0x702, {0xFF}}, {0x703, {0xFF}}}),
     vkFree, dsBound, false, poCopyDiffers, "decodes all sixteen address bits may answer at 700 hex"},
    {{"inputs that change are no second board"},
     BoardAt300({{0x300, {0x12, 0x13}}, {0x700, {0x15}}}),
     vkFree, dsBound, false, poAnswers, "Passed"},
    {{"second board"},
     BoardAt300({{0x302, {0x00, 0x24}}}),
     vkFree, dsBound, false, poUnsteady, "read 00 00, then 24 00: it does not hold still"},
    {{"another device known there"}, BoardAt300(), vkInUse, dsBound, false, poAnotherDevice, "before any port is read", false},
    {{"another board of the plan"}, BoardAt300(), vkCollides, dsBound, false, poAnotherDevice, "Another device", false},
    {{"no driver"}, BoardAt300(), vkFree, dsMissing, false, poNoDriver, "(libMVWDM.so), which is not installed", false},
    {{"driver silent before the reads"}, BoardAt300(), vkFree, dsSilent, false, poDriverSilent,
     "The driver library has not answered for 0.05 seconds", false},
    {{"driver call that hangs"}, BoardAt300(), vkFree, dsBound, true, poDriverSilent,
     "The driver library has not answered for 0.05 seconds; the board's ports could not be read."},
};

class PresenceStep : public testing::TestWithParam<TPresenceCase> {};

TEST_P(PresenceStep, TellsWhatTheBusAnswers)
{
    const TPresenceCase& Case = GetParam();
    auto Bus = std::make_shared<TFakeBus>(Case.Bus, Case.Hangs);
    TResourceVerdict Verdict;
    Verdict.Kind = Case.Verdict;
    Verdict.Full = "what the check said.";
    TPresenceReport Report;
    {
        TPresenceStep Step(Bus, 50ms);
        Report = Step.Run(0x300, Verdict, Case.Driver);
    }
    // The step is gone, and so a hanging read is the fake's alone to end.
    Bus->LetGo();

    EXPECT_EQ(Report.Outcome, Case.Outcome);
    ASSERT_FALSE(Report.Steps.empty());
    EXPECT_EQ(Report.Steps.front(), "Resource check of ports 300 to 303 hex: what the check said.");
    EXPECT_NE(Report.Steps.back().find(Case.Told), std::string::npos) << Report.Steps.back();
    const std::vector<std::uint32_t> Read = Bus->Read();
    EXPECT_EQ(!Read.empty(), Case.Reads);
    for (std::uint32_t Port : Read)
        EXPECT_TRUE((Port >= 0x300 && Port <= 0x303) || (Port >= 0x700 && Port <= 0x703)) << std::hex << Port;
    if (Case.Hangs) {
        EXPECT_EQ(Read.size(), 1u) << "no read after the one that did not return";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PresenceStep, testing::ValuesIn(PresenceCases), RowName);

TEST(PresenceStepWithoutReader, IsTheDriverMissing)
{
    TPresenceStep Step(nullptr);
    EXPECT_EQ(Step.Run(0x300, TResourceVerdict{}, dsBound).Outcome, poNoDriver);
}

}  // namespace
