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

// Checks what SuggestAddress and SuggestInterrupt answer on a set of machines, down to the
// wording. A row names a machine, FixtureOf turns it into a folder, and Machine reads that folder
// into TResourceFacts and adds boards for some of them. The parameterized test passes these facts
// to one of the two functions, then puts the value that comes back to AddressVerdict or
// InterruptVerdict over the same facts, so that suggestion and verdict have to agree. Rows share
// nothing, as Machine builds its facts anew on each call. A plain test at the end covers a short,
// unordered choice of interrupts.
enum TMachine { mLegacy, mModern, mMissing, mStack, mFull, mNoLegacy, mNoList, mHidden, mPartsTaken, mFreeTaken, mMostIrqs };

// Several machines share a folder, since they differ in the boards Machine adds and not in their
// files. The default covers mModern, mStack, mFull and mMostIrqs, so a machine added to the enum
// without a case here silently becomes the modern one.
std::string FixtureOf(TMachine Which)
{
    switch (Which) {
    case mLegacy: return "/legacy";
    case mMissing:
    case mPartsTaken:
    case mFreeTaken: return "/none";
    case mNoLegacy: return "/nolegacy";
    case mNoList: return "/nolist";
    case mHidden: return "/hidden";
    default: return "/modern";
    }
}

// Reads the files first and sets Boards afterwards, so that the boards stand beside what the
// fixture's drivers and devices already take. A board is given as name, first port, last port and
// interrupt; both ports belong to it, and interrupt 0 means that it takes none.
TResourceFacts Machine(TMachine Which)
{
    TResourceFacts Facts = ReadResourceFacts(RESOURCE_FIXTURES + FixtureOf(Which));
    // With 10 and 11 gone, no interrupt a standard PC leaves free remains, which pushes the search
    // on to 5. The ports 2A0 to 2AF cover half of the window 2A0 to 2BF, so suggesting 2B0 no
    // longer breaks up a whole one.
    if (Which == mStack)
        Facts.Boards = {{"card 0 of the maker's driver", 0x300, 0x31F, 10},
                        {"board \"KT-SOLAN 1\" of the stack plan", 0x2A0, 0x2AF, 11}};
    // 100 to 3FF spans the whole search, since the last jumper address 3FC reaches up to 3FF. The
    // second board lies above that and matters through its interrupt 11.
    if (Which == mFull)
        Facts.Boards = {{"board \"Wide\" of the stack plan", 0x100, 0x3FF, 10},
                        {"board \"Other\" of the stack plan", 0x400, 0x40F, 11}};
    // Boards fill every place a standard PC leaves free outside the windows still whole.
    if (Which == mPartsTaken)
        Facts.Boards = {{"board \"A\"", 0x160, 0x17F, 0}, {"board \"B\"", 0x1E0, 0x1FF, 0},
                        {"board \"C\"", 0x260, 0x277, 0}, {"board \"D\"", 0x2E0, 0x2F7, 0},
                        {"board \"E\"", 0x3A0, 0x3AF, 0}, {"board \"F\"", 0x3E0, 0x3E7, 0}};
    // Boards take all but 360 to 37F, where a network module usually sits next to the system's own.
    if (Which == mFreeTaken)
        Facts.Boards = {{"board \"Low\"", 0x100, 0x35F, 0}, {"board \"High\"", 0x380, 0x3FF, 0}};
    // The interrupts 10, 11 and 5 are what counts here. With 5 taken as well, the way out that the
    // mStack row has is closed, and the search must fall back on 6.
    if (Which == mMostIrqs) {
        Facts.Boards.push_back({"card 0 of the maker's driver", 0x300, 0x31F, 10});
        Facts.Boards.push_back({"board \"KT-SOLAN 1\" of the stack plan", 0x2A0, 0x2AF, 11});
        Facts.Boards.push_back({"board \"KT-SOLAN 2\" of the stack plan", 0x2B0, 0x2BF, 5});
    }
    // Interrupts 9, 10 and 11 go to boards, so that none a standard PC leaves free remains and the
    // search has to reach 12.
    if (Which == mNoList)
        Facts.Boards = {{"board \"Nine\"", 0x2A0, 0x2AF, 9}, {"board \"Ten\"", 0x2B0, 0x2BF, 10},
                        {"board \"Eleven\"", 0x2C0, 0x2CF, 11}};
    return Facts;
}

// The choices handed to SuggestInterrupt, in rising order. 0, 1, 2, 8 and 13 are not among them,
// so a row that searches from 0 starts at 3.
const int BoardInterrupts[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};

// A decode like KT-VARNE's: jumpers on address bits 2 to 9, four ports, ten address bits.
constexpr TAddressDecode Varne{.JumperMask = 0x3FC, .PortCount = 4, .DecodedBits = 10};

// The base class holds the row's name, which is why each row opens with inner braces. Interrupt
// picks the function under test and with it the meaning of From and Value. Value is signed so that
// -1 can stand for no suggestion.
struct TSuggestCase : TNamedRow {
    TMachine On;
    bool Interrupt;
    int From;   // the address or interrupt searched from
    int Value;  // the suggestion, or -1 for none
    const char* Short;
    const char* Full;
};

// Holds no set-up of its own; it ties the one test body to the two tables of rows.
class ResourceSuggestRows : public testing::TestWithParam<TSuggestCase> {};

// Compares the value and both texts, then asks the verdict functions about the same value. A row
// without a suggestion, as the one on mFull, skips that last step because there is no value to ask
// about.
TEST_P(ResourceSuggestRows, SuggestTheNearestFreeSetting)
{
    const TSuggestCase& Case = GetParam();
    const TResourceFacts Facts = Machine(Case.On);
    // From is signed for the sake of both uses, so the address branch converts it; the table's
    // addresses are small and positive and come through unchanged.
    const TSuggestion Suggestion = Case.Interrupt ? SuggestInterrupt(Facts, BoardInterrupts, Case.From)
                                                  : SuggestAddress(Facts, Varne, std::uint32_t(Case.From));
    // A missing value becomes -1 before the comparison, so it is not dereferenced and a failure
    // prints a plain number.
    EXPECT_EQ(Suggestion.Value ? int(*Suggestion.Value) : -1, Case.Value);
    EXPECT_EQ(Suggestion.Short, Case.Short);
    EXPECT_EQ(Suggestion.Full, Case.Full);
    // A suggestion may be a card's usual place, as 360 on mFreeTaken, but not one that is taken.
    // The first gives Collides() false, while a driver, a device present or another board gives
    // true.
    if (Suggestion.Value && !Case.Interrupt) {
        EXPECT_FALSE(AddressVerdict(Facts, Varne, *Suggestion.Value).Collides()) << "the verdict agrees";
    }
    // This holds for the last resort too: 6 on mMostIrqs is the floppy controller's by the table,
    // yet no listed device has it, so it must not collide.
    if (Suggestion.Value && Case.Interrupt) {
        EXPECT_FALSE(InterruptVerdict(Facts, int(*Suggestion.Value)).Collides()) << "the verdict agrees";
    }
}

// From is rounded up to a multiple of 4, and one outside 100 to 3FC starts at 100: 2A1 becomes
// 2A4, while 10 and 7FC become 100. An address that breaks up no whole 32-port window comes first,
// then part of such a window, then a card's usual place. From 2A0 on mModern the search passes the
// windows up to 2DF and gives 2E0. The text names up to four passed runs and counts the others:
// from 304 on mMissing it names those up to 377 and adds "2 more", 378 to 37F and 380 to 39F.
const TSuggestCase AddressCases[] = {
    {{"the address itself is free"}, mModern, false, 0x2A0, 0x2E0, "Suggested 2E0: nothing known uses it",
     "Suggested 2E0: nothing known uses 2E0 to 2E3; 2A0 to 2DF is kept whole for cards of 32 ports."},
    {{"past a driver's range"}, mLegacy, false, 0x304, 0x3A0, "Suggested 3A0: nothing known uses it",
     "Suggested 3A0: nothing known uses 3A0 to 3A3; 304 to 31F is taken by network card (ne), 320 to 35F "
     "is kept whole for cards of 32 ports, 360 to 36F usually belongs to a network module at one of its "
     "usual places on a standard PC, 370 to 373 to a secondary floppy controller, or the Super I/O chip's "
     "configuration ports on a standard PC and 4 more."},
    {{"a typed address rounded up to a multiple of 4"}, mModern, false, 0x2A1, 0x2E0, "Suggested 2E0: nothing known uses it",
     "Suggested 2E0: nothing known uses 2E0 to 2E3; 2A4 to 2DF is kept whole for cards of 32 ports."},
    {{"past aliases, run together"}, mModern, false, 0x200, 0x260, "Suggested 260: nothing known uses it",
     "Suggested 260: nothing known uses 260 to 263; 200 to 21F is taken by system board (pnp 00:06) "
     "through the aliases at A00 to A1F, 220 to 23F is kept whole for a card of 32 ports, 240 to 24B "
     "usually belongs to a network module at one of its usual places on a standard PC, 24C to 24F is "
     "taken by system board (pnp 00:06) through the aliases at 164E to 164F and 1 more."},
    {{"past a board"}, mStack, false, 0x2A0, 0x2B0, "Suggested 2B0: nothing known uses it",
     "Suggested 2B0: nothing known uses 2B0 to 2B3; 2A0 to 2AF is taken by board \"KT-SOLAN 1\" of the "
     "stack plan."},
    {{"past a device present without a driver"}, mModern, false, 0x378, 0x3A0, "Suggested 3A0: nothing known uses it",
     "Suggested 3A0: nothing known uses 3A0 to 3A3; 378 to 37F is taken by parallel port LPT1 (pnp 00:07) "
     "and 380 to 39F is kept whole for a card of 32 ports."},
    {{"wraps past the system's own places"}, mMissing, false, 0x3E8, 0x160, "Suggested 160: nothing known uses it",
     "Suggested 160: nothing known uses 160 to 163; 3E8 to 3EF is COM3's, 3F0 to 3F7 belongs to the "
     "floppy disk controller on a standard PC, 3F8 to 3FF is COM1's and 100 to 15F is kept whole for "
     "cards of 32 ports. Nothing from 3E8 to 3FC was free, so the search went on from 100. Checked "
     "against the standard PC table only (this system shows no map of its I/O ports)."},
    {{"a card's usual place gives way to a free one"}, mMissing, false, 0x220, 0x260, "Suggested 260: nothing known uses it",
     "Suggested 260: nothing known uses 260 to 263; 220 to 25F is kept whole for cards of 32 ports. "
     "Checked against the standard PC table only (this system shows no map of its I/O ports)."},
    {{"below the system board's addresses"}, mModern, false, 0x10, 0x160, "Suggested 160: nothing known uses it",
     "Suggested 160: nothing known uses 160 to 163; 100 to 15F is kept whole for cards of 32 ports."},
    {{"beyond what the jumpers give"}, mLegacy, false, 0x7FC, 0x160, "Suggested 160: nothing known uses it",
     "Suggested 160: nothing known uses 160 to 163; 100 to 15F is kept whole for cards of 32 ports."},
    {{"none free, the first runs named"}, mFull, false, 0x300, -1, "No free address found",
     "No address from 100 to 3FC is free: 300 to 3BF is taken by board \"Wide\" of the stack plan, 3C0 to "
     "3DF by VGA video adapter (vga+), 3E0 to 3F7 by board \"Wide\" of the stack plan, 3F8 to 3FF by "
     "serial port COM1 (ttyS0) and 1 more."},
    {{"300 to 33F kept whole for cards of 32 ports"}, mMissing, false, 0x304, 0x3A0, "Suggested 3A0: nothing known uses it",
     "Suggested 3A0: nothing known uses 3A0 to 3A3; 304 to 35F is kept whole for cards of 32 ports, 360 "
     "to 36F usually belongs to a network module at one of its usual places on a standard PC, 370 to 373 "
     "to a secondary floppy controller, or the Super I/O chip's configuration ports on a standard PC, 374 "
     "to 377 belongs to the secondary disk controller's control ports on a standard PC and 2 more. "
     "Checked against the standard PC table only (this system shows no map of its I/O ports)."},
    {{"a modern board without legacy devices"}, mNoLegacy, false, 0x304, 0x3A0, "Suggested 3A0: nothing known uses it",
     "Suggested 3A0: nothing known uses 3A0 to 3A3; 304 to 35F is kept whole for cards of 32 ports, 360 "
     "to 36F usually belongs to a network module at one of its usual places on a standard PC, 370 to 373 "
     "to a secondary floppy controller, or the Super I/O chip's configuration ports on a standard PC, 374 "
     "to 377 belongs to the secondary disk controller's control ports on a standard PC and 2 more."},
    {{"the map hidden"}, mHidden, false, 0x304, 0x3A0, "Suggested 3A0: nothing known uses it",
     "Suggested 3A0: nothing known uses 3A0 to 3A3; 304 to 35F is kept whole for cards of 32 ports, 360 "
     "to 36F usually belongs to a network module at one of its usual places on a standard PC, 370 to 373 "
     "to a secondary floppy controller, or the Super I/O chip's configuration ports on a standard PC, 374 "
     "to 377 belongs to the secondary disk controller's control ports on a standard PC and 2 more. "
     "Checked against the devices this computer lists and the standard PC table (the kernel shows its map "
     "of I/O ports only to root)."},
    {{"a card window broken up only when nothing else is free"}, mPartsTaken, false, 0x2A0, 0x2A0, "Suggested 2A0: nothing known uses it",
     "Suggested 2A0: nothing known uses 2A0 to 2A3, though it takes part of 2A0 to 2BF, which a card of "
     "32 ports could have whole. No other place a standard PC leaves free is left. Checked against the "
     "standard PC table only (this system shows no map of its I/O ports), and 6 other boards."},
    {{"a card's usual place only when nothing else is left"}, mFreeTaken, false, 0x304, 0x360, "Suggested 360: usually network card",
     "Suggested 360: nothing here uses 360 to 363, but on a standard PC it usually belongs to a network "
     "module at one of its usual places; 304 to 35F is taken by board \"Low\". No place a standard PC "
     "leaves free is left. Checked against the standard PC table only (this system shows no map of its "
     "I/O ports), and 2 other boards."},
};

// RowName gives gtest the name of each test, and gtest wants these names unique within one
// instantiation.
INSTANTIATE_TEST_SUITE_P(Addresses, ResourceSuggestRows, testing::ValuesIn(AddressCases), RowName);

// The search rises from From and goes on at the lowest after 15. On mLegacy from 12 it passes 12,
// 14, 15, 3, 4, 5, 6 and 7 and takes 9; the text names the first four and adds "4 more".
// Interrupts a standard PC leaves free are sought over the whole round first. After them comes one
// that usually belongs to a card or option, as 5 on mStack, and last one of the system's own that
// no listed device has, as 6 on mMostIrqs. On mNoList 6 is passed over, as no list shows the
// floppy controller to be absent.
const TSuggestCase InterruptCases[] = {
    {{"the interrupt itself is free"}, mModern, true, 10, 10, "Suggested IRQ10: nothing known uses it",
     "Suggested interrupt 10: nothing known uses it."},
    {{"past drivers and devices"}, mLegacy, true, 5, 9, "Suggested IRQ9: nothing known uses it",
     "Suggested interrupt 9: nothing known uses it; 5 is taken by network card (ne), 6 by floppy disk "
     "controller (floppy) and 7 by parallel port LPT1 (parport0)."},
    {{"wraps to the lowest"}, mLegacy, true, 12, 9, "Suggested IRQ9: nothing known uses it",
     "Suggested interrupt 9: nothing known uses it; 12 is taken by PS/2 mouse (i8042), 14 by disk "
     "controller (ide0), 15 by disk controller (ide1), 3 by serial port COM2 (ttyS1) and serial port COM4 "
     "(ttyS3) and 4 more."},
    {{"none chosen searches from the lowest"}, mModern, true, 0, 10, "Suggested IRQ10: nothing known uses it",
     "Suggested interrupt 10: nothing known uses it; 3 belongs to serial ports 2 and 4 (COM2, COM4) on a "
     "standard PC, 4 is taken by serial port COM1 (ttyS0), 5 usually belongs to parallel port 2 (LPT2) or "
     "a sound card on a standard PC, 6 belongs to the floppy disk controller on a standard PC and 2 more."},
    {{"past boards"}, mStack, true, 10, 5, "Suggested IRQ5: usually LPT2 or sound",
     "Suggested interrupt 5: nothing here uses it, but on a standard PC it usually belongs to parallel "
     "port 2 (LPT2) or a sound card; 10 is taken by card 0 of the maker's driver, 11 by board \"KT-SOLAN "
     "1\" of the stack plan, 12 by PS/2 mouse (i8042), 14 by disk controller (ata_piix) and 3 more. No "
     "interrupt a standard PC leaves free is left."},
    {{"the floppy's absent 6 after a usual 5"}, mMostIrqs, true, 5, 6, "Suggested IRQ6: usually floppy",
     "Suggested interrupt 6: nothing here uses it and no device this computer lists does, but on a "
     "standard PC it belongs to the floppy disk controller; 5 is taken by board \"KT-SOLAN 2\" of the "
     "stack plan. No interrupt a standard PC leaves free or gives to a card or option is left."},
    {{"the system's own stay taken without the firmware's list"}, mNoList, true, 0, 12, "Suggested IRQ12: usually PS/2 mouse",
     "Suggested interrupt 12: nothing here uses it, but on a standard PC it usually belongs to the PS/2 "
     "mouse; 3 is taken by serial port COM4 (serial) and serial port COM2 (serial), 4 by serial port COM4 "
     "(serial), 5 by network card (ne), 6 belongs to the floppy disk controller on a standard PC and 4 "
     "more. No interrupt a standard PC leaves free is left."},
    {{"interrupts read by their pin"}, mNoLegacy, true, 0, 9, "Suggested IRQ9: nothing known uses it",
     "Suggested interrupt 9: nothing known uses it; 3 belongs to serial ports 2 and 4 (COM2, COM4) on a "
     "standard PC, 4 is taken by serial port COM1 (ttyS0), 5 usually belongs to parallel port 2 (LPT2) or "
     "a sound card on a standard PC, 6 belongs to the floppy disk controller on a standard PC and 1 more."},
    {{"the map of ports hidden"}, mHidden, true, 3, 10, "Suggested IRQ10: nothing known uses it",
     "Suggested interrupt 10: nothing known uses it; 3 belongs to serial ports 2 and 4 (COM2, COM4) on a "
     "standard PC, 4 is taken by serial port COM1 (ttyS0), 5 usually belongs to parallel port 2 (LPT2) or "
     "a sound card on a standard PC, 6 belongs to the floppy disk controller on a standard PC and 2 more."},
};

INSTANTIATE_TEST_SUITE_P(Interrupts, ResourceSuggestRows, testing::ValuesIn(InterruptCases), RowName);

}  // namespace

// The choice is unordered and holds 10 twice, yet the answer must name 10 and then 11, each once.
TEST(ResourceSuggest, NoInterruptFreeSaysWhatTookEach)
{
    const int Choices[] = {11, 10, 10};
    // mFull gives interrupt 10 to one board and 11 to the other, so a full round from 10 finds
    // both choices taken.
    const TSuggestion Suggestion = SuggestInterrupt(Machine(mFull), Choices, 10);
    EXPECT_FALSE(Suggestion.Value);
    EXPECT_EQ(Suggestion.Short, "No free interrupt found");
    EXPECT_EQ(Suggestion.Full, "No interrupt the board can generate is free: 10 is taken by board \"Wide\" of the "
                               "stack plan and 11 by board \"Other\" of the stack plan.");
}
