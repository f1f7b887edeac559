// The driver binding: its table of 33 exports, and binding with no library, a complete one, one
// that lacks an export, one with a variable in place of a function, and a decoy in the current
// directory that must never be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "driver/LLMVWDM.h"
#include "driver/LLMVWDMTesting.h"
#include "tests/driver/FakeDrivers.h"

using namespace LLMVWDM;

namespace {

// A slot read through the variable that bears the export's name.
template <auto& Slot>
TProcAddress Read()
{
    return reinterpret_cast<TProcAddress>(Slot);
}

struct TExpectedExport {
    const char* Name;
    TProcAddress (*Slot)();
};

const TExpectedExport ExpectedExports[] = {
    {"GetNumCards", Read<GetNumCards>},
    {"QueryCardInfo", Read<QueryCardInfo>},
    {"QueryBARBase", Read<QueryBARBase>},
    {"WaitForIRQ", Read<WaitForIRQ>},
    {"COSWaitForIRQ", Read<COSWaitForIRQ>},
    {"WDGHandleIRQ", Read<WDGHandleIRQ>},
    {"AbortRequest", Read<AbortRequest>},
    {"CloseCard", Read<CloseCard>},
    {"WDGInit", Read<WDGInit>},
    {"WDGSetTimeout", Read<WDGSetTimeout>},
    {"WDGSetResetDuration", Read<WDGSetResetDuration>},
    {"WDGPet", Read<WDGPet>},
    {"WDGReadTemp", Read<WDGReadTemp>},
    {"WDGReadStatus", Read<WDGReadStatus>},
    {"WDGStart", Read<WDGStart>},
    {"WDGStop", Read<WDGStop>},
    {"EmergencyReboot", Read<EmergencyReboot>},
    {"InPortB", Read<InPortB>},
    {"OutPortB", Read<OutPortB>},
    {"InPort", Read<InPort>},
    {"OutPort", Read<OutPort>},
    {"InPortL", Read<InPortL>},
    {"OutPortL", Read<OutPortL>},
    {"InPortDWord", Read<InPortDWord>},
    {"OutPortDWord", Read<OutPortDWord>},
    {"RelInPortB", Read<RelInPortB>},
    {"RelOutPortB", Read<RelOutPortB>},
    {"RelInPort", Read<RelInPort>},
    {"RelOutPort", Read<RelOutPort>},
    {"RelInPortL", Read<RelInPortL>},
    {"RelOutPortL", Read<RelOutPortL>},
    {"RelInPortDWord", Read<RelInPortDWord>},
    {"RelOutPortDWord", Read<RelOutPortDWord>},
};

// Distinct made-up addresses no library hands out; they are compared, never called.
TProcAddress Sentinel(std::size_t Index)
{
    return reinterpret_cast<TProcAddress>(std::uintptr_t{0x1000} + 16 * Index);
}

void FillWithSentinels()
{
    for (std::size_t Index = 0; Index < DriverExports.size(); ++Index)
        DriverExports[Index].SetSlot(Sentinel(Index));
}

std::vector<TProcAddress> Slots()
{
    std::vector<TProcAddress> Values;
    for (const TDriverExport& Entry : DriverExports)
        Values.push_back(Entry.Slot());
    return Values;
}

std::ptrdiff_t AssignedSlots()
{
    std::vector<TProcAddress> Values = Slots();
    return std::count_if(Values.begin(), Values.end(), [](TProcAddress Value) { return Value != nullptr; });
}

// Each row names its export in resolution order and writes the variable of that name, no other.
TEST(DriverExports, NameEverySlotInResolutionOrder)
{
    ResetDriverBinding();
    ASSERT_EQ(std::size(ExpectedExports), DriverExports.size());
    FillWithSentinels();
    for (std::size_t Index = 0; Index < DriverExports.size(); ++Index) {
        const TExpectedExport& Expected = ExpectedExports[Index];
        SCOPED_TRACE(Expected.Name);
        EXPECT_STREQ(DriverExports[Index].Name, Expected.Name);
        EXPECT_EQ(Expected.Slot(), Sentinel(Index));
        EXPECT_EQ(DriverExports[Index].Slot(), Sentinel(Index));
    }
    ResetDriverBinding();
}

class DriverBinding : public testing::Test {
protected:
    void SetUp() override { ResetDriverBinding(); }
    void TearDown() override { ResetDriverBinding(); }
};

TEST_F(DriverBinding, WithoutTheLibraryLeavesEverySlotNullAndTriesAgainNextTime)
{
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_EQ(AssignedSlots(), 0);

    // The library turns up: the next call looks for it again.
    TTrustedDirectory Full(FullDriverDirectory);
    BindDriverLibrary();
    EXPECT_TRUE(DriverAvailable);
    EXPECT_EQ(AssignedSlots(), 33);
}

TEST_F(DriverBinding, CompleteLibraryIsBoundOnce)
{
    TFakeCardCount Cards("3");
    TTrustedDirectory Full(FullDriverDirectory);
    BindDriverLibrary();
    ASSERT_TRUE(DriverAvailable);
    TModuleHandle Library = LoadLibraryA(DriverLibraryName);
    for (const TDriverExport& Entry : DriverExports) {
        SCOPED_TRACE(Entry.Name);
        EXPECT_NE(Entry.Slot(), nullptr);
        EXPECT_EQ(Entry.Slot(), GetProcAddress(Library, Entry.Name));
    }
    EXPECT_EQ(GetNumCards(), 3);

    // Were the library loaded again, the partial one would be found now and bound instead.
    std::vector<TProcAddress> Bound = Slots();
    Full.Remove();
    TTrustedDirectory Partial(PartialDriverDirectory);
    BindDriverLibrary();
    EXPECT_TRUE(DriverAvailable);
    EXPECT_EQ(Slots(), Bound);
}

TEST_F(DriverBinding, LibraryLackingAnExportIsLoadedAndResolvedAgainOnEveryCall)
{
    TTrustedDirectory Partial(PartialDriverDirectory);
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_NE(GetNumCards, nullptr);
    EXPECT_EQ(EmergencyReboot, nullptr);
    EXPECT_EQ(AssignedSlots(), 32);

    // Made-up values in every slot show the next call resolving each name anew, the missing
    // one included.
    std::vector<TProcAddress> Bound = Slots();
    FillWithSentinels();
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_EQ(Slots(), Bound);

    // And it loads again: a complete library found now is bound.
    Partial.Remove();
    TTrustedDirectory Full(FullDriverDirectory);
    BindDriverLibrary();
    EXPECT_TRUE(DriverAvailable);
    EXPECT_EQ(AssignedSlots(), 33);
}

TEST_F(DriverBinding, AVariableInPlaceOfAFunctionIsAMissingExport)
{
    TTrustedDirectory DataExport(DataExportDriverDirectory);
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_EQ(GetNumCards, nullptr);
    EXPECT_EQ(AssignedSlots(), 32);
}

TEST_F(DriverBinding, FailedLoadKeepsWhatTheSlotsHeld)
{
    {
        TTrustedDirectory Partial(PartialDriverDirectory);
        BindDriverLibrary();
    }
    std::vector<TProcAddress> Bound = Slots();
    ASSERT_EQ(AssignedSlots(), 32);
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_EQ(Slots(), Bound);
}

TEST_F(DriverBinding, NeverLoadsTheDecoyInTheCurrentDirectory)
{
    TFakeCardCount Cards("2");
    TDecoyDirectory Decoy;
    BindDriverLibrary();
    EXPECT_FALSE(DriverAvailable);
    EXPECT_EQ(AssignedSlots(), 0);

    TTrustedDirectory Full(FullDriverDirectory);
    BindDriverLibrary();
    ASSERT_TRUE(DriverAvailable);
    EXPECT_EQ(GetNumCards(), 2) << "the decoy would answer -999";
    EXPECT_FALSE(DecoyLoaded());
}

// Other tests choose the count of cards through the complete fake's environment variable.
struct TCountCase {
    const char* Name;
    const char* Text;
    std::int32_t Count;
};

const TCountCase CountCases[] = {
    {"unset", nullptr, 0},
    {"a count", "3", 3},
    {"none", "0", 0},
    {"negative", "-1", -1},
    {"not a number", "three", 0},
    {"trailing text", "3 cards", 0},
    {"beyond 32 bits", "4294967299", 0},
};

TEST_F(DriverBinding, CompleteFakeCountsTheCardsItIsGiven)
{
    TTrustedDirectory Full(FullDriverDirectory);
    BindDriverLibrary();
    ASSERT_TRUE(DriverAvailable);
    for (const TCountCase& Case : CountCases) {
        SCOPED_TRACE(Case.Name);
        TFakeCardCount Cards(Case.Text);
        EXPECT_EQ(GetNumCards(), Case.Count);
    }
}

}  // namespace
