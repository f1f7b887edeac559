// The suggestions: the nearest address or interrupt nothing known uses, searched upwards and
// once more from the bottom, passing over drivers' ranges, devices present, other boards, the
// board's aliases and the places a standard PC keeps for its own devices, and saying so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupctrls/check/ResourceSuggest.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "tests/NamedRows.h"

namespace {

enum TMachine { mLegacy, mModern, mMissing, mStack, mFull };

TResourceFacts Machine(TMachine Which)
{
    const std::string Dir = RESOURCE_FIXTURES;
    TResourceFacts Facts = ReadResourceFacts(Dir + (Which == mLegacy ? "/legacy" : Which == mMissing ? "/none" : "/modern"));
    if (Which == mStack)
        Facts.Boards = {{"card 0 of the maker's driver", 0x300, 0x31F, 10},
                        {"board \"KT-SOLAN 1\" of the stack plan", 0x2A0, 0x2AF, 11}};
    if (Which == mFull)
        Facts.Boards = {{"board \"Wide\" of the stack plan", 0x100, 0x3FF, 10},
                        {"board \"Other\" of the stack plan", 0x400, 0x40F, 11}};
    return Facts;
}

const int BoardInterrupts[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};

// A decode like KT-VARNE's: jumpers on address bits 2 to 9, four ports, ten address bits.
constexpr TAddressDecode Varne{.JumperMask = 0x3FC, .PortCount = 4, .DecodedBits = 10};

struct TSuggestCase : TNamedRow {
    TMachine On;
    bool Interrupt;
    int From;   // the address or interrupt searched from
    int Value;  // the suggestion, or -1 for none
    const char* Short;
    const char* Full;
};

class ResourceSuggestRows : public testing::TestWithParam<TSuggestCase> {};

TEST_P(ResourceSuggestRows, SuggestTheNearestFreeSetting)
{
    const TSuggestCase& Case = GetParam();
    const TResourceFacts Facts = Machine(Case.On);
    const TSuggestion Suggestion = Case.Interrupt ? SuggestInterrupt(Facts, BoardInterrupts, Case.From)
                                                  : SuggestAddress(Facts, Varne, std::uint32_t(Case.From));
    EXPECT_EQ(Suggestion.Value ? int(*Suggestion.Value) : -1, Case.Value);
    EXPECT_EQ(Suggestion.Short, Case.Short);
    EXPECT_EQ(Suggestion.Full, Case.Full);
    if (Suggestion.Value && !Case.Interrupt) {
        EXPECT_FALSE(AddressVerdict(Facts, Varne, *Suggestion.Value).Collides()) << "the verdict agrees";
    }
    if (Suggestion.Value && Case.Interrupt) {
        EXPECT_FALSE(InterruptVerdict(Facts, int(*Suggestion.Value)).Collides()) << "the verdict agrees";
    }
}

const TSuggestCase AddressCases[] = {
    {{"the address itself is free"}, mModern, false, 0x2A0, 0x2A0, "Suggested 2A0: nothing known uses it",
     "Suggested 2A0: nothing known uses 2A0 to 2A3."},
    {{"past a driver's range"}, mLegacy, false, 0x304, 0x320, "Suggested 320: nothing known uses it",
     "Suggested 320: nothing known uses 320 to 323; 304 to 31F was taken by network card (ne)."},
    {{"a typed address rounded up to a multiple of 4"}, mModern, false, 0x2A1, 0x2A4, "Suggested 2A4: nothing known uses it",
     "Suggested 2A4: nothing known uses 2A4 to 2A7."},
    {{"past aliases, run together"}, mModern, false, 0x200, 0x220, "Suggested 220: nothing known uses it",
     "Suggested 220: nothing known uses 220 to 223; 200 to 21F was taken by system board (pnp 00:06) through the "
     "aliases at A00 to A1F."},
    {{"past a board"}, mStack, false, 0x2A0, 0x2B0, "Suggested 2B0: nothing known uses it",
     "Suggested 2B0: nothing known uses 2B0 to 2B3; 2A0 to 2AF was taken by board \"KT-SOLAN 1\" of the stack plan."},
    {{"past a device present without a driver"}, mModern, false, 0x378, 0x380, "Suggested 380: nothing known uses it",
     "Suggested 380: nothing known uses 380 to 383; 378 to 37F was taken by parallel port LPT1 (pnp 00:07)."},
    {{"wraps past the system's own places"}, mMissing, false, 0x3E8, 0x100, "Suggested 100: nothing known uses it",
     "Suggested 100: nothing known uses 100 to 103; 3E8 to 3EF was taken by serial port 3 (COM3) on a standard PC, "
     "3F0 to 3F7 by the floppy disk controller on a standard PC and 3F8 to 3FF by serial port 1 (COM1) on a "
     "standard PC. Nothing from 3E8 to 3FC was free, so the search went on from 100. Checked against the standard "
     "PC table only (this system shows no map of its I/O ports)."},
    {{"a card's usual place is no system's own"}, mMissing, false, 0x220, 0x220, "Suggested 220: nothing known uses it",
     "Suggested 220: nothing known uses 220 to 223. Checked against the standard PC table only (this system shows "
     "no map of its I/O ports)."},
    {{"below the system board's addresses"}, mModern, false, 0x10, 0x100, "Suggested 100: nothing known uses it",
     "Suggested 100: nothing known uses 100 to 103."},
    {{"beyond what the jumpers give"}, mLegacy, false, 0x7FC, 0x100, "Suggested 100: nothing known uses it",
     "Suggested 100: nothing known uses 100 to 103."},
    {{"none free, the first runs named"}, mFull, false, 0x300, -1, "No free address found",
     "No address from 100 to 3FC is free: 300 to 3BF was taken by board \"Wide\" of the stack plan, 3C0 to 3DF by "
     "VGA video adapter (vga+), 3E0 to 3F7 by board \"Wide\" of the stack plan, 3F8 to 3FF by serial port COM1 "
     "(ttyS0) and 1 more."},
};

INSTANTIATE_TEST_SUITE_P(Addresses, ResourceSuggestRows, testing::ValuesIn(AddressCases), RowName);

const TSuggestCase InterruptCases[] = {
    {{"the interrupt itself is free"}, mModern, true, 10, 10, "Suggested IRQ10: nothing known uses it",
     "Suggested interrupt 10: nothing known uses it."},
    {{"past drivers and devices"}, mLegacy, true, 5, 9, "Suggested IRQ9: nothing known uses it",
     "Suggested interrupt 9: nothing known uses it; 5 was taken by network card (ne), 6 by floppy disk controller "
     "(floppy) and 7 by parallel port LPT1 (parport0)."},
    {{"wraps to the lowest"}, mLegacy, true, 12, 9, "Suggested IRQ9: nothing known uses it",
     "Suggested interrupt 9: nothing known uses it; 12 was taken by PS/2 mouse (i8042), 14 by disk "
     "controller (ide0), 15 by disk controller (ide1), 3 by serial port COM2 (ttyS1) and serial port COM4 (ttyS3) "
     "and 4 more."},
    {{"none chosen searches from the lowest"}, mModern, true, 0, 5, "Suggested IRQ5: nothing known uses it",
     "Suggested interrupt 5: nothing known uses it; 3 was taken by serial ports 2 and 4 (COM2, COM4) on a standard PC "
     "and 4 by serial port COM1 (ttyS0)."},
    {{"past boards"}, mStack, true, 10, 5, "Suggested IRQ5: nothing known uses it",
     "Suggested interrupt 5: nothing known uses it; 10 was taken by card 0 of the maker's driver, 11 by board "
     "\"KT-SOLAN 1\" of the stack plan, 12 by PS/2 mouse (i8042), 14 by disk controller (ata_piix) and 3 "
     "more."},
};

INSTANTIATE_TEST_SUITE_P(Interrupts, ResourceSuggestRows, testing::ValuesIn(InterruptCases), RowName);

}  // namespace

TEST(ResourceSuggest, NoInterruptFreeSaysWhatTookEach)
{
    const int Choices[] = {11, 10, 10};
    const TSuggestion Suggestion = SuggestInterrupt(Machine(mFull), Choices, 10);
    EXPECT_FALSE(Suggestion.Value);
    EXPECT_EQ(Suggestion.Short, "No free interrupt found");
    EXPECT_EQ(Suggestion.Full, "No interrupt the board can generate is free: 10 was taken by board \"Wide\" of the "
                               "stack plan and 11 by board \"Other\" of the stack plan.");
}
