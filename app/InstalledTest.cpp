// InstalledTest.cpp: the command line's installation test: the resource check's verdict with
// the boards the window's check counts too, the driver asked once off this thread, and the
// presence step's sentences.
#include "app/InstalledTest.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "app/VarneBoard.h"
#include "driver/CardQuery.h"
#include "driver/LLMVWDM.h"
#include "setupctrls/check/MakerCards.h"
#include "setupctrls/plan/StackPlan.h"

namespace {

// As the layout names the card, for the board's label in the stack plan.
constexpr char CardName[] = "KT-VARNE";

// The maker's cards are asked no more than the window's check asks.
constexpr std::int32_t MaxCards = 256;

// Reads through the driver library's InPortB, once the binding has answered.
class TDriverPortReader : public TPortReader {
public:
    std::uint8_t Read(std::uint32_t Port) override { return LLMVWDM::InPortB(Port); }
};

const char* const SheetOnly[] = {"irq", "filters"};

}  // namespace

int InstalledTestExitCode(TPresenceOutcome Outcome)
{
    switch (Outcome) {
    case poAnswers: return ExitDone;
    case poNothingAnswers: return ExitNothingAnswers;
    case poAnotherDevice: return ExitAnotherDevice;
    case poNoDriver: return ExitNoDriver;
    case poDriverSilent: return ExitDriverSilent;
    case poCopyDiffers: return ExitCopyDiffers;
    case poUnsteady: return ExitUnsteady;
    }
    return ExitDriverSilent;
}

int RunInstalledTest(const TCommandLine& Line, const TBoardSettings& Settings)
{
    if (!Settings.TestInstalled)
        return -1;
    if (Line.IsSet("sheet"))
        return Line.Fail("--test-installed writes no sheet; give it without --sheet");
    for (const char* Option : SheetOnly)
        if (Line.IsSet(Option))
            return Line.Fail(std::string("--") + Option + " is used with --sheet only");
    if (!Settings.Address || Settings.AddressAuto)
        return Line.Fail("--test-installed needs --address, the address the board's jumpers are set to");

    // The binding and the count of the maker's cards come first, off this thread and under the
    // limit: the check counts those cards, and the reads go through the same binding.
    const TCardQuery Query(MaxCards);
    Query.WaitAnswered(Query.Limit());
    const std::optional<TInstalledCards> Cards = Query.Answer();
    TResourceFacts Facts = ReadResourceFacts();
    if (Cards)
        Facts.Boards = MakerCardBoards(*Cards);
    for (TOtherBoard& Board : OtherBoardsOfPlan(PeekStackPlan(StackPlanPath()), BoardLabel(CardName)))
        Facts.Boards.push_back(std::move(Board));

    const TDriverState Driver = !Cards ? dsSilent : Cards->DriverAvailable ? dsBound : dsMissing;
    std::shared_ptr<TPortReader> Reader;
    if (Driver == dsBound)
        Reader = std::make_shared<TDriverPortReader>();
    TPresenceStep Step(Reader);
    const TPresenceReport Report = Step.Run(*Settings.Address, AddressVerdict(Facts, VarneDecode, *Settings.Address), Driver);
    for (const std::string& Sentence : Report.Steps)
        std::printf("%s\n", Sentence.c_str());
    // A script must not take an answer it never got for the board's.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kt-varne-settings: cannot write the test's result: %s\n",
                     std::system_category().message(errno).c_str());
        return ExitNotWritten;
    }
    return InstalledTestExitCode(Report.Outcome);
}
