// The check answers for the board it is given: a board of another decode than KT-VARNE's, whose
// jumpers go up to 3E0 in steps of 20 and which takes 32 ports from its base, gets its own
// verdicts, suggestions and sentences about its jumpers' reach; and the board's aliases follow
// the address bits it decodes.
#include <gtest/gtest.h>

#include <string>

#include "setupctrls/check/AddressDecode.h"
#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/check/ResourceVerdict.h"

namespace {

// Jumpers on address bits 5 to 9, 32 ports from the base, ten address bits decoded.
constexpr TAddressDecode Wide{.JumperMask = 0x3E0, .PortCount = 0x20, .DecodedBits = 10};

TResourceFacts Modern()
{
    return ReadResourceFacts(std::string(RESOURCE_FIXTURES) + "/modern");
}

}  // namespace

TEST(AddressDecode, GivesTheHighestAddressTheStepAndTheAliasStep)
{
    EXPECT_EQ(Wide.Highest(), 0x3E0u);
    EXPECT_EQ(Wide.Step(), 0x20u);
    EXPECT_EQ(Wide.LastPort(0x300), 0x31Fu);
    EXPECT_EQ(Wide.AliasStep(), 0x400u);
    EXPECT_EQ(Wide.JumperAddress(0x7FC), 0x3E0u);
    EXPECT_EQ(LowestAddress(Wide), 0x100u);
    constexpr TAddressDecode Coarse{.JumperMask = 0x300, .PortCount = 0x100};
    EXPECT_EQ(LowestAddress(Coarse), 0x100u);
    EXPECT_EQ(Coarse.Step(), 0x100u);
}

TEST(AddressDecode, TheCheckAnswersForABoardOfAnotherDecode)
{
    const TResourceFacts Facts = Modern();

    const TResourceVerdict Between = AddressVerdict(Facts, Wide, 0x2A8);
    EXPECT_EQ(Between.Kind, vkFree);
    EXPECT_EQ(Between.Short, "2A0: No driver or device uses it");
    EXPECT_EQ(Between.Full, "The board's jumpers go in steps of 20, so 2A8 sets them to 2A0. No driver on this "
                            "computer uses 2A0 to 2BF, and no device here normally does.");
    EXPECT_EQ(Between.Record, "2A8 sets the jumpers to 2A0; 2A0-2BF: no driver on this computer uses these ports, and "
                              "no device here normally does");

    const TResourceVerdict Beyond = AddressVerdict(Facts, Wide, 0x7FC);
    EXPECT_EQ(Beyond.Kind, vkInUse);
    EXPECT_EQ(Beyond.Full, "The board's jumpers go up to 3E0 in steps of 20, so 7FC sets them to 3E0. 3E0 to 3FF is "
                           "in use on this computer by serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address.");
    const std::string UpTo = "The board's jumpers go up to 3E0, so 7E0 sets them to 3E0. ";
    EXPECT_EQ(AddressVerdict(Facts, Wide, 0x7E0).Full.substr(0, UpTo.size()), UpTo);

    EXPECT_EQ(AddressVerdict(Facts, Wide, 0xE0).Full,
              "Addresses below 100 are reserved for the system board (the numeric coprocessor on a standard PC). "
              "Choose an address from 100 to 3E0.");

    const TSuggestion Suggestion = SuggestAddress(Facts, Wide, 0x381);
    ASSERT_TRUE(Suggestion.Value);
    EXPECT_EQ(*Suggestion.Value, 0x100u);
    EXPECT_EQ(Suggestion.Full,
              "Suggested 100: nothing known uses 100 to 11F; 3A0 to 3BF belongs to a monochrome video adapter on a "
              "standard PC, 3C0 to 3DF is taken by VGA video adapter (vga+) and 3E0 to 3FF by serial port COM1 (ttyS0). "
              "Nothing from 3A0 to 3E0 was free, so the search went on from 100.");
    EXPECT_FALSE(AddressVerdict(Facts, Wide, *Suggestion.Value).Collides()) << "the verdict agrees";
}

// The system board's ports at A00 meet a ten-bit board at 200 through its copy there; a board
// that decodes twelve bits has its copies every 1000 hex and never answers at A00.
TEST(AddressDecode, TheBoardsAliasesFollowTheBitsItDecodes)
{
    const TResourceFacts Facts = Modern();
    EXPECT_EQ(AddressVerdict(Facts, Wide, 0x200).Full,
              "200 to 21F collides with system board (pnp 00:06) at A00 to A1F: the board also answers at A00 to A1F, "
              "as it repeats its ports every 400 hex up to FFFF. Choose another address.");
    constexpr TAddressDecode TwelveBits{.JumperMask = 0x3E0, .PortCount = 0x20, .DecodedBits = 12};
    const TResourceVerdict Verdict = AddressVerdict(Facts, TwelveBits, 0x200);
    EXPECT_FALSE(Verdict.Collides()) << Verdict.Full;
    EXPECT_EQ(Verdict.Kind, vkUsuallyTaken);
}
