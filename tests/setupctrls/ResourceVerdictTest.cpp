// One verdict for the board's four ports or its interrupt, walked as a table of named cases
// over four machines: a legacy PC/104 machine, a modern PC, the modern PC as an unprivileged
// user sees it, and a system without the maps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "setupctrls/ResourceVerdict.h"
#include "setupctrls/StandardAssignments.h"

namespace {

// Reads port and interrupt maps from fixture files and checks the verdicts drawn from them: the
// kind, whether only the standard table was consulted, and the short and full texts. Machine turns
// an enumerator into a pair of maps, a row of the case table pairs a machine with a value, and one
// loop compares the verdict with the row. The remaining tests go beyond single rows: one sweeps
// addresses and interrupts for the length of the short text, the other checks the standard table
// itself for order, overlaps and coverage.
enum TMachine { mLegacy, mModern, mHidden, mMissing };

// Reads the files anew at each call and keeps nothing between calls, so the cases cannot influence
// one another.
TResourceMaps Machine(TMachine Which)
{
    const std::string Dir = RESOURCE_FIXTURES;
    switch (Which) {
    case mLegacy: return ReadResourceMaps(Dir + "/legacy/proc/ioports", Dir + "/legacy/proc/interrupts");
    case mModern: return ReadResourceMaps(Dir + "/modern/proc/ioports", Dir + "/modern/proc/interrupts");
    case mHidden: return ReadResourceMaps(Dir + "/hidden/proc/ioports", Dir + "/hidden/proc/interrupts");
    case mMissing: break;
    }
    // Reached for the machine without maps: both paths name a file that is not there, so reading
    // must cope with that and still return maps that lead to a verdict.
    return ReadResourceMaps(Dir + "/no-such-file", Dir + "/no-such-file");
}

// One question and its whole expected answer. Name appears in the trace of a failure, so it should
// say what sets the row apart.
struct TVerdictCase {
    const char* Name;
    TMachine On;
    // Chooses the function and the map asked: the interrupts if true, the ports if false.
    bool Interrupt;
    // An address is given as typed, before the bits the board ignores are dropped; an interrupt
    // must fit an int.
    std::uint32_t Value;  // a typed address, or an interrupt
    TVerdictKind Kind;
    // True where the map asked for could not be read and the standard table alone decided. An
    // address below 100 stays false even without maps, since the system board owns it whatever a
    // map says.
    bool TableOnly;
    const char* Short;
    const char* Full;
};

// A board takes four ports, so 3F4 covers 3F4 to 3F7 and collides with an owner of 3F6 alone. Only
// bits 2 to 9 of a typed address count: 1304 becomes 304 and 2A3 becomes 2A0. The short text then
// tells of the change instead of the verdict, and the full text gives both. Each map is judged by
// itself: on the hidden machine 3F8 is answered from the table, while interrupt 15 is still found
// in use by its owner.
const TVerdictCase VerdictCases[] = {
    {"legacy: a network card on 300", mLegacy, false, 0x304, vkInUse, false, "In use: ne (300-31F)",
     "304 to 307 is in use on this computer by ne (300 to 31F). Choose another address."},
    {"legacy: a free range nothing usually takes", mLegacy, false, 0x2A0, vkFree, false, "Free on this computer",
     "2A0 to 2A3 is free on this computer."},
    {"legacy: parallel port 2 absent here", mLegacy, false, 0x278, vkUsuallyTaken, false, "Free here, usually LPT2",
     "278 to 27B is free on this computer; on a standard PC it usually belongs to parallel port 2 (LPT2)."},
    {"legacy: a single-port owner", mLegacy, false, 0x3F4, vkInUse, false, "In use: ide0 (3F6)",
     "3F4 to 3F7 is in use on this computer by ide0 (3F6). Choose another address."},
    {"legacy: system board", mLegacy, false, 0x60, vkSystemBoard, false, "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the keyboard controller on a standard PC). "
     "Choose an address from 100 to 3FC."},
    {"legacy: lowest address", mLegacy, false, 0x0, vkSystemBoard, false, "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the first DMA controller on a standard PC). "
     "Choose an address from 100 to 3FC."},
    {"modern: a bus window is no user", mModern, false, 0x300, vkUsuallyTaken, false,
     "Free here, usually network card",
     "300 to 303 is free on this computer; on a standard PC it usually belongs to a network or prototype card."},
    {"modern: the innermost owner", mModern, false, 0x3F8, vkInUse, false, "In use: serial (3F8-3FF)",
     "3F8 to 3FB is in use on this computer by serial (3F8 to 3FF). Choose another address."},
    {"modern: a free range", mModern, false, 0x2A0, vkFree, false, "Free on this computer",
     "2A0 to 2A3 is free on this computer."},
    {"hidden: only the table", mHidden, false, 0x3F8, vkUsuallyTaken, true, "Standard PC: COM1",
     "Only the standard PC assignments were checked: 3F8 to 3FB usually belongs to serial port 1 (COM1). "
     "Run the program as administrator to check this computer's own map."},
    {"hidden: usually free", mHidden, false, 0x2A0, vkFree, true, "Standard PC: free",
     "Only the standard PC assignments were checked: 2A0 to 2A3 is usually free. "
     "Run the program as administrator to check this computer's own map."},
    {"missing: only the table", mMissing, false, 0x200, vkUsuallyTaken, true, "Standard PC: game port",
     "Only the standard PC assignments were checked: 200 to 203 usually belongs to the game port. "
     "This system shows no map of its I/O ports."},
    {"missing: the system board all the same", mMissing, false, 0xFC, vkSystemBoard, false,
     "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the numeric coprocessor on a standard PC). "
     "Choose an address from 100 to 3FC."},
    {"typed beyond 3FC", mLegacy, false, 0x1304, vkInUse, false, "1304 gives 304 (bits 2-9)",
     "The board decodes only address bits 2 to 9, so 1304 sets the jumpers to 304. "
     "304 to 307 is in use on this computer by ne (300 to 31F). Choose another address."},
    {"typed all ones", mModern, false, 0xFFFFFFFF, vkInUse, false, "FFFFFFFF gives 3FC (bits 2-9)",
     "The board decodes only address bits 2 to 9, so FFFFFFFF sets the jumpers to 3FC. "
     "3FC to 3FF is in use on this computer by serial (3F8 to 3FF). Choose another address."},
    {"typed below a multiple of 4", mModern, false, 0x2A3, vkFree, false, "2A3 gives 2A0 (bits 2-9)",
     "The board decodes only address bits 2 to 9, so 2A3 sets the jumpers to 2A0. "
     "2A0 to 2A3 is free on this computer."},
    {"legacy: interrupt in use", mLegacy, true, 5, vkInUse, false, "In use: ne",
     "Interrupt 5 is in use on this computer by ne. Choose another interrupt."},
    {"legacy: interrupt free", mLegacy, true, 10, vkFree, false, "Free on this computer",
     "Interrupt 10 is free on this computer."},
    {"legacy: interrupt usually taken", mLegacy, true, 7, vkUsuallyTaken, false, "Free here, usually LPT1",
     "Interrupt 7 is free on this computer; on a standard PC it usually belongs to parallel port 1 (LPT1)."},
    {"modern: ACPI on 9", mModern, true, 9, vkInUse, false, "In use: acpi",
     "Interrupt 9 is in use on this computer by acpi. Choose another interrupt."},
    {"modern: mouse on 12", mModern, true, 12, vkInUse, false, "In use: i8042",
     "Interrupt 12 is in use on this computer by i8042. Choose another interrupt."},
    {"modern: free serial interrupt", mModern, true, 3, vkUsuallyTaken, false, "Free here, usually COM2",
     "Interrupt 3 is free on this computer; on a standard PC it usually belongs to serial ports 2 and 4 (COM2, COM4)."},
    {"hidden ports leave interrupts readable", mHidden, true, 15, vkInUse, false, "In use: ata_piix",
     "Interrupt 15 is in use on this computer by ata_piix. Choose another interrupt."},
    {"missing: interrupt from the table", mMissing, true, 5, vkUsuallyTaken, true, "Standard PC: LPT2 or sound",
     "Only the standard PC assignments were checked: interrupt 5 usually belongs to parallel port 2 (LPT2) or a "
     "sound card. This system shows no map of its interrupts."},
    {"missing: interrupt usually free", mMissing, true, 11, vkFree, true, "Standard PC: free",
     "Only the standard PC assignments were checked: interrupt 11 is usually free. "
     "This system shows no map of its interrupts."},
};

}  // namespace

TEST(ResourceVerdict, CasesGiveTheirVerdict)
{
    for (const TVerdictCase& Case : VerdictCases) {
        SCOPED_TRACE(Case.Name);
        const TResourceMaps Maps = Machine(Case.On);
        // The same value goes to one function or the other; only the interrupt needs the
        // conversion, and the rows give it small numbers from 3 to 15.
        const TResourceVerdict Verdict = Case.Interrupt ? InterruptVerdict(Maps.Interrupts, int(Case.Value))
                                                        : AddressVerdict(Maps.Ports, Case.Value);
        EXPECT_EQ(Verdict.Kind, Case.Kind);
        EXPECT_EQ(Verdict.TableOnly, Case.TableOnly);
        // Compared word for word, so a change of wording in a verdict has to be made in the table
        // as well.
        EXPECT_EQ(Verdict.Short, Case.Short);
        EXPECT_EQ(Verdict.Full, Case.Full);
    }
}

// A popup's status bar holds about 32 characters of its font; the owner's name of an in-use
// verdict is the machine's and may run longer, where the tooltip carries the rest.
TEST(ResourceVerdict, ShortTextsFitAStatusBar)
{
    // With four ports to a board and bits 2 to 9 decoded, the inner loop visits the 256 addresses
    // from 0 to 3FC. Each is a multiple of four, so no bits are dropped and the short text is
    // about the verdict itself.
    for (TMachine On : {mModern, mHidden, mMissing})
        for (std::uint32_t Address = 0; Address <= BoardAddressMask; Address += BoardPortCount) {
            // The maps are a temporary that ends with this statement, so a verdict must not refer
            // back into them. The limit below is nearly reached: "Free here, usually network card"
            // has 31 characters.
            const TResourceVerdict Verdict = AddressVerdict(Machine(On).Ports, Address);
            if (Verdict.Kind != vkInUse) {
                EXPECT_LE(Verdict.Short.size(), 32u) << Verdict.Short;
            }
        }
    // The sixteen interrupts of a standard PC, 0 to 15, checked against one readable map and
    // against the table alone.
    for (TMachine On : {mLegacy, mMissing})
        for (int Irq = 0; Irq < 16; ++Irq) {
            const TResourceVerdict Verdict = InterruptVerdict(Machine(On).Interrupts, Irq);
            if (Verdict.Kind != vkInUse) {
                EXPECT_LE(Verdict.Short.size(), 32u) << Verdict.Short;
            }
        }
}

// The table a verdict falls back on: ordered, without overlaps, inside the ISA range, and
// covering the devices the standard PC/AT places.
TEST(ResourceVerdict, StandardTableIsOrderedAndDisjoint)
{
    // Both tables go through the same checks; the limit of 3FF matters to the ports, as interrupt
    // numbers lie far below it.
    for (auto Uses : {StandardPortUses(), StandardInterruptUses()}) {
        for (std::size_t Index = 0; Index < Uses.size(); ++Index) {
            SCOPED_TRACE(Uses[Index].Name);
            // Equal ends are allowed: they make a use of a single port or interrupt.
            EXPECT_LE(Uses[Index].First, Uses[Index].Last);
            EXPECT_LE(Uses[Index].Last, 0x3FFu);
            // The first entry has no predecessor to compare with.
            if (Index > 0) {
                // Strictly less, because both ends belong to a use. One that ends at 3F7 may be
                // followed by one starting at 3F8, but not by one starting at 3F7. This one
                // comparison enforces both the order and the absence of overlaps.
                EXPECT_LT(Uses[Index - 1].Last, Uses[Index].First);
            }
        }
    }
    // Each port is looked up as a range of one, first and last alike, so the table must cover that
    // very port and not merely a neighbour.
    for (std::uint32_t Port : {0x3F8u, 0x2F8u, 0x3E8u, 0x2E8u, 0x378u, 0x278u, 0x3BCu, 0x200u, 0x1F0u, 0x170u,
                               0x3F0u, 0x3C0u, 0x220u, 0x330u})
        EXPECT_NE(FindStandardUse(StandardPortUses(), Port, Port), nullptr) << std::hex << Port;
    // Null means that no standard use covers the number, which agrees with the row above where
    // interrupt 10 is simply free.
    EXPECT_EQ(FindStandardUse(StandardInterruptUses(), 10, 10), nullptr) << "10 is left to expansion cards";
}
