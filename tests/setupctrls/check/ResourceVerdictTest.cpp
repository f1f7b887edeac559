// One verdict for the board's four ports, a card's range or the board's interrupt, walked as a
// table of named rows over the fixture machines: a legacy PC/104 machine with closed serial
// ports and a parallel port without its driver's interrupt, a modern PC with the firmware's
// devices and ranges above 3FF, the modern PC as an unprivileged user sees it (with and without
// the device lists), a system without the maps, the modern PC in a stack of other boards, a
// machine whose interrupt controller has no legacy lines, and a PCI-era legacy board without the
// firmware's list of devices.
#include <gtest/gtest.h>

#include <string>

#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/check/StandardAssignments.h"
#include "tests/NamedRows.h"

namespace {

// Compares the verdicts on addresses, interrupts and port ranges with the exact texts a user gets,
// then checks the tables and names those texts draw on. Machine turns an enumerator into
// TResourceFacts, read from a fixture folder and for some machines changed by hand. The
// parameterized test sends a row's facts and value to AddressVerdict or InterruptVerdict and
// compares the parts of the result one by one. The plain tests after it cover ranges, the length
// of the short text, the standard tables, the naming of owners and the phrase that says what was
// checked. No state passes from one test to another.
enum TMachine { mLegacy, mModern, mHidden, mHiddenBare, mMissing, mStack, mNoLegacy, mNoList };

// A decode like KT-VARNE's: jumpers on address bits 2 to 9, so 100 to 3FC in steps of 4, four
// ports from the base, and ten address bits decoded, so copies every 400 hex.
constexpr TAddressDecode Varne{.JumperMask = 0x3FC, .PortCount = 4, .DecodedBits = 10};

// Builds the facts anew on each call, so a test may change its copy, as the one on CheckedAgainst
// does with Skipped. The switch has no default, so a compiler that warns about unhandled
// enumerators points here when a machine is added.
TResourceFacts Machine(TMachine Which)
{
    const std::string Dir = RESOURCE_FIXTURES;
    switch (Which) {
    case mLegacy: return ReadResourceFacts(Dir + "/legacy");
    case mModern: return ReadResourceFacts(Dir + "/modern");
    case mHidden: return ReadResourceFacts(Dir + "/hidden");
    // Takes over the hidden machine's maps and leaves devices and boards empty. That is the whole
    // difference from mHidden: at 3F8 the device list there gives vkDevicePresent, while here the
    // standard table gives vkUsuallyTaken with TableOnly set.
    case mHiddenBare: {
        // The hidden map where /sys cannot be read either, as in a container without it.
        TResourceFacts Facts;
        Facts.Maps = ReadResourceFacts(Dir + "/hidden").Maps;
        return Facts;
    }
    case mStack: {
        TResourceFacts Facts = ReadResourceFacts(Dir + "/modern");
        // The first two boards have ports and an interrupt of their own. The third lies on 3F8 to
        // 3FB, inside COM1's range, so that one verdict has both a driver and a board to report;
        // its interrupt 0 means that it takes none.
        Facts.Boards = {{"card 0 of the maker's driver", 0x300, 0x31F, 10},
                        {"board \"KT-SOLAN 1\" of the stack plan", 0x2A0, 0x2AF, 11},
                        {"board \"KT-VARNE 2\" of the stack plan", 0x3F8, 0x3FB, 0}};
        return Facts;
    }
    case mNoLegacy: return ReadResourceFacts(Dir + "/nolegacy");
    case mNoList: return ReadResourceFacts(Dir + "/nolist");
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case mMissing: break;
    }
    // Nothing is read from this folder, neither maps nor devices, so verdicts on it rest on the
    // standard tables and on the rule that addresses below 100 are reserved.
    return ReadResourceFacts(Dir + "/no-such-machine");
}

// One expected verdict; the base class holds the row's name, hence the inner braces that open each
// row. Value is read as an address or as an interrupt depending on Interrupt.
struct TVerdictCase : TNamedRow {
    TMachine On;
    bool Interrupt;
    // Unsigned and 32 bits wide because one row types FFFFFFFF. Interrupt rows put a small number
    // here, which the test converts to int.
    std::uint32_t Value;  // a typed address, or an interrupt
    TVerdictKind Kind;
    // True where nothing but the standard table could be consulted. A system board address keeps
    // it false even on mMissing, since addresses below 100 are reserved whatever the computer
    // shows.
    bool TableOnly;
    // Goes with Kind: true for vkInUse, vkDevicePresent, vkCollides and vkSystemBoard, false for
    // vkFree and vkUsuallyTaken. A place that is usually taken is therefore a hint and not a
    // collision.
    bool Collides;
    // The three texts tell the same verdict at different lengths. Short is a phrase for a status
    // bar, Full has whole sentences and the advice to choose another setting, and Record leaves
    // that advice out and writes its ranges as 304-307 instead of 304 to 307.
    const char* Short;
    const char* Full;
    const char* Record;
};

// Holds no set-up, as Machine does that work for each row; it ties the test body to both tables.
class ResourceVerdictRows : public testing::TestWithParam<TVerdictCase> {};

// Uses EXPECT throughout, so a single run shows all the parts of a row's verdict that differ and
// not merely the first.
TEST_P(ResourceVerdictRows, GiveTheirVerdict)
{
    const TVerdictCase& Case = GetParam();
    const TResourceFacts Facts = Machine(Case.On);
    // The address goes in as typed, and AddressVerdict itself brings it to what the jumpers can
    // give. Masking it here first would lose the sentence that tells the user of the change, which
    // the rows for 1304, 7FC, FFFFFFFF and 2A3 expect.
    const TResourceVerdict Verdict =
        Case.Interrupt ? InterruptVerdict(Facts, int(Case.Value)) : AddressVerdict(Facts, Varne, Case.Value);
    // Kind, TableOnly and Collides() are compared apart from the texts, so a change of judgement
    // and a change of wording show up as different failures.
    EXPECT_EQ(Verdict.Kind, Case.Kind);
    EXPECT_EQ(Verdict.TableOnly, Case.TableOnly);
    EXPECT_EQ(Verdict.Collides(), Case.Collides);
    EXPECT_EQ(Verdict.Short, Case.Short);
    EXPECT_EQ(Verdict.Full, Case.Full);
    EXPECT_EQ(Verdict.Record, Case.Record);
}

// Where the kernel hides its map, the verdicts say who may see it, after "the" or "The".
#define HIDDEN_MAP                                                                                               \
    "kernel shows its map of I/O ports only to root, so run the program with sudo to see it (inside a container " \
    "even root may not)."

// Typed values are masked with 3FC: 1304 becomes 304 and 2A3 becomes 2A0. The text speaks of the
// limit where high bits fell away and of steps of 4 where low bits did; FFFFFFFF gets both. One
// shared port is enough, so 3F4 to 3F7 is in use through 3F6 alone. Copies lie 400 hex apart: 200
// meets the system board two steps up at A00, and 24C five steps up at 164C. A driver's hold comes
// before a planned board on the same ports, which is added as a second sentence.
const TVerdictCase AddressCases[] = {
    {{"legacy: a network card on 300"}, mLegacy, false, 0x304, vkInUse, false, true, "In use: network card (300-31F)",
     "304 to 307 is in use on this computer by network card (ne) at 300 to 31F. Choose another address.",
     "304-307 is in use by network card (ne) at 300-31F"},
    {{"legacy: a free range nothing usually takes"}, mLegacy, false, 0x2A0, vkFree, false, false,
     "No driver or device uses it", "No driver on this computer uses 2A0 to 2A3, and no device here normally does.",
     "2A0-2A3: no driver on this computer uses these ports, and no device here normally does"},
    {{"legacy: parallel port 2 absent here"}, mLegacy, false, 0x278, vkUsuallyTaken, false, false,
     "Unused, usually LPT2",
     "No driver on this computer uses 278 to 27B, and no device here normally does; on a standard PC it usually "
     "belongs to parallel port 2 (LPT2).",
     "278-27B: no driver on this computer uses these ports, and no device here normally does; on a standard PC they "
     "usually belong to parallel port 2 (LPT2)"},
    {{"legacy: a single-port owner"}, mLegacy, false, 0x3F4, vkInUse, false, true, "In use: disk controller (3F6)",
     "3F4 to 3F7 is in use on this computer by disk controller (ide0) at 3F6. Choose another address.",
     "3F4-3F7 is in use by disk controller (ide0) at 3F6"},
    {{"legacy: a floppy controller without its driver"}, mLegacy, false, 0x3F0, vkDevicePresent, false, true,
     "Device here: floppy disk controller",
     "No driver on this computer uses 3F0 to 3F3 now, but a device here normally does: floppy disk controller "
     "(pnp 00:08) at 3F0 to 3F5. Choose another address.",
     "3F0-3F3: no driver on this computer uses these ports now, but a device here normally does: floppy disk "
     "controller (pnp 00:08) at 3F0-3F5"},
    {{"legacy: a closed serial port is the serial driver's"}, mLegacy, false, 0x2E8, vkInUse, false, true,
     "In use: serial port COM4 (2E8-2EF)",
     "2E8 to 2EB is in use on this computer by serial port COM4 (ttyS3) at 2E8 to 2EF. Choose another address.",
     "2E8-2EB is in use by serial port COM4 (ttyS3) at 2E8-2EF"},
    {{"legacy: system board"}, mLegacy, false, 0x60, vkSystemBoard, false, true, "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the keyboard controller on a standard PC). "
     "Choose an address from 100 to 3FC.",
     "60-63: reserved for the system board (the keyboard controller on a standard PC)"},
    {{"legacy: lowest address"}, mLegacy, false, 0x0, vkSystemBoard, false, true, "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the first DMA controller on a standard PC). "
     "Choose an address from 100 to 3FC.",
     "0-3: reserved for the system board (the first DMA controller on a standard PC)"},
    {{"modern: a bus window is no user, and 300 is where many boards sit"}, mModern, false, 0x300, vkUsuallyTaken,
     false, false, "Unused, usually network or I/O",
     "No driver on this computer uses 300 to 303, and no device here normally does; on a standard PC this is where "
     "network modules and many I/O boards usually sit.",
     "300-303: no driver on this computer uses these ports, and no device here normally does; on a standard PC this "
     "is where network modules and many I/O boards usually sit"},
    {{"modern: the innermost owner named as the device"}, mModern, false, 0x3F8, vkInUse, false, true,
     "In use: serial port COM1 (3F8-3FF)",
     "3F8 to 3FB is in use on this computer by serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address.",
     "3F8-3FB is in use by serial port COM1 (ttyS0) at 3F8-3FF"},
    {{"modern: a free range"}, mModern, false, 0x2A0, vkFree, false, false, "No driver or device uses it",
     "No driver on this computer uses 2A0 to 2A3, and no device here normally does.",
     "2A0-2A3: no driver on this computer uses these ports, and no device here normally does"},
    {{"modern: the hardware monitor's usual place"}, mModern, false, 0x290, vkUsuallyTaken, false, false,
     "Unused, usually hardware monitor",
     "No driver on this computer uses 290 to 293, and no device here normally does; on a standard PC it usually "
     "belongs to the hardware monitor chip.",
     "290-293: no driver on this computer uses these ports, and no device here normally does; on a standard PC they "
     "usually belong to the hardware monitor chip"},
    {{"modern: a parallel port without its driver"}, mModern, false, 0x378, vkDevicePresent, false, true,
     "Device here: parallel port LPT1",
     "No driver on this computer uses 378 to 37B now, but a device here normally does: parallel port LPT1 "
     "(pnp 00:07) at 378 to 37F. Choose another address.",
     "378-37B: no driver on this computer uses these ports now, but a device here normally does: parallel port LPT1 "
     "(pnp 00:07) at 378-37F"},
    {{"modern: a PCI function claims its own cycles, so no alias meets it"}, mModern, false, 0x3A0, vkFree, false,
     false, "No driver or device uses it",
     "No driver on this computer uses 3A0 to 3A3, and no device here normally does.",
     "3A0-3A3: no driver on this computer uses these ports, and no device here normally does"},
    {{"modern: an alias meets the system board, before the table's game port"}, mModern, false, 0x200, vkInUse, false,
     true, "Collides at A00: system board",
     "200 to 203 collides with system board (pnp 00:06) at A00 to A1F: the board also answers at A00 to A03, as it "
     "repeats its ports every 400 hex up to FFFF. Choose another address.",
     "200-203 collides through its alias A00-A03 with system board (pnp 00:06) at A00-A1F"},
    {{"modern: a bus window's aliases are no users"}, mModern, false, 0x104, vkFree, false, false,
     "No driver or device uses it", "No driver on this computer uses 104 to 107, and no device here normally does.",
     "104-107: no driver on this computer uses these ports, and no device here normally does"},
    {{"hidden: a serial port from the device lists"}, mHidden, false, 0x3F8, vkDevicePresent, false, true,
     "Device here: serial port COM1",
     "A device here normally uses 3F8 to 3FB: serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address.",
     "3F8-3FB: a device here normally uses these ports: serial port COM1 (ttyS0) at 3F8-3FF"},
    {{"hidden: says what was checked"}, mHidden, false, 0x2A0, vkFree, false, false, "No device uses it; map hidden",
     "No device this computer lists normally uses 2A0 to 2A3; on a standard PC it is usually free. Only these devices "
     "and the standard PC assignments were checked: the " HIDDEN_MAP,
     "2A0-2A3: no device this computer lists normally uses these ports, and the kernel's map was hidden"},
    {{"hidden: the table beside the devices"}, mHidden, false, 0x278, vkUsuallyTaken, false, false,
     "Standard PC: LPT2",
     "No device this computer lists normally uses 278 to 27B; on a standard PC it usually belongs to parallel port 2 "
     "(LPT2). Only these devices and the standard PC assignments were checked: the " HIDDEN_MAP,
     "278-27B: no device this computer lists normally uses these ports, and the kernel's map was hidden; on a "
     "standard PC they usually belong to parallel port 2 (LPT2)"},
    {{"hidden: an alias meets a firmware device"}, mHidden, false, 0x24C, vkDevicePresent, false, true,
     "Collides at 164C: system board",
     "24C to 24F collides with system board (pnp 00:06), which normally uses 164E to 164F: the board also answers at "
     "164C to 164F, as it repeats its ports every 400 hex up to FFFF. Choose another address.",
     "24C-24F collides through its alias 164C-164F with system board (pnp 00:06), which normally uses 164E-164F"},
    {{"hidden without devices: only the table"}, mHiddenBare, false, 0x3F8, vkUsuallyTaken, true, false,
     "Standard PC: COM1",
     "Only the standard PC assignments were checked: 3F8 to 3FB usually belongs to serial port 1 (COM1). "
     "The " HIDDEN_MAP,
     "3F8-3FB: only the standard PC table could be checked, where they usually belong to serial port 1 (COM1)"},
    {{"hidden without devices: usually free"}, mHiddenBare, false, 0x2A0, vkFree, true, false, "Standard PC: free",
     "Only the standard PC assignments were checked: 2A0 to 2A3 is usually free. The " HIDDEN_MAP,
     "2A0-2A3: only the standard PC table could be checked, where they are usually free"},
    {{"missing: only the table"}, mMissing, false, 0x200, vkUsuallyTaken, true, false, "Standard PC: game port",
     "Only the standard PC assignments were checked: 200 to 203 usually belongs to the game port. "
     "This system shows no map of its I/O ports.",
     "200-203: only the standard PC table could be checked, where they usually belong to the game port"},
    {{"missing: where many boards sit is never free"}, mMissing, false, 0x304, vkUsuallyTaken, true, false,
     "Standard PC: network or I/O",
     "Only the standard PC assignments were checked: 304 to 307 is where network modules and many I/O boards usually "
     "sit. This system shows no map of its I/O ports.",
     "304-307: only the standard PC table could be checked, and on a standard PC this is where network modules and "
     "many I/O boards usually sit"},
    {{"missing: the system board all the same"}, mMissing, false, 0xFC, vkSystemBoard, false, true,
     "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the numeric coprocessor on a standard PC). "
     "Choose an address from 100 to 3FC.",
     "FC-FF: reserved for the system board (the numeric coprocessor on a standard PC)"},
    {{"stack: one of the maker's cards"}, mStack, false, 0x300, vkCollides, false, true,
     "Collides: card 0 of the maker's driver",
     "300 to 303 collides with card 0 of the maker's driver (300-31F). Choose another address.",
     "300-303 collides with card 0 of the maker's driver (300-31F)"},
    {{"stack: a board of the plan"}, mStack, false, 0x2A4, vkCollides, false, true,
     "Collides: board \"KT-SOLAN 1\" of the stack plan",
     "2A4 to 2A7 collides with board \"KT-SOLAN 1\" of the stack plan (2A0-2AF). Choose another address.",
     "2A4-2A7 collides with board \"KT-SOLAN 1\" of the stack plan (2A0-2AF)"},
    {{"stack: a driver's hold said before a board's plan"}, mStack, false, 0x3F8, vkInUse, false, true,
     "In use: serial port COM1 (3F8-3FF)",
     "3F8 to 3FB is in use on this computer by serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address. It "
     "also collides with board \"KT-VARNE 2\" of the stack plan (3F8-3FB).",
     "3F8-3FB is in use by serial port COM1 (ttyS0) at 3F8-3FF; it also collides with board \"KT-VARNE 2\" of the "
     "stack plan (3F8-3FB)"},
    {{"no list: a Super I/O's usual place, and what could not be seen"}, mNoList, false, 0x370, vkUsuallyTaken, false,
     false, "Usually secondary floppy",
     "No driver on this computer uses 370 to 373, but this computer lists none of its devices, so one without a "
     "driver may still use them; on a standard PC it usually belongs to a secondary floppy controller, or the Super "
     "I/O chip's configuration ports.",
     "370-373: no driver on this computer uses these ports, and this computer lists none of its devices; on a "
     "standard PC they usually belong to a secondary floppy controller, or the Super I/O chip's configuration ports"},
    {{"no legacy lines: a PCI function's alias is none"}, mNoLegacy, false, 0x3A0, vkFree, false, false,
     "No driver or device uses it", "No driver on this computer uses 3A0 to 3A3, and no device here normally does.",
     "3A0-3A3: no driver on this computer uses these ports, and no device here normally does"},
    {{"typed beyond 3FC"}, mLegacy, false, 0x1304, vkInUse, false, true, "304: In use: network card (300-31F)",
     "The board's jumpers go up to 3FC, so 1304 sets them to 304. "
     "304 to 307 is in use on this computer by network card (ne) at 300 to 31F. Choose another address.",
     "1304 sets the jumpers to 304; 304-307 is in use by network card (ne) at 300-31F"},
    {{"typed 7FC shows the verdict on 3FC"}, mModern, false, 0x7FC, vkInUse, false, true,
     "3FC: In use: serial port COM1 (3F8-3FF)",
     "The board's jumpers go up to 3FC, so 7FC sets them to 3FC. "
     "3FC to 3FF is in use on this computer by serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address.",
     "7FC sets the jumpers to 3FC; 3FC-3FF is in use by serial port COM1 (ttyS0) at 3F8-3FF"},
    {{"typed all ones"}, mModern, false, 0xFFFFFFFF, vkInUse, false, true, "3FC: In use: serial port COM1 (3F8-3FF)",
     "The board's jumpers go up to 3FC in steps of 4, so FFFFFFFF sets them to 3FC. "
     "3FC to 3FF is in use on this computer by serial port COM1 (ttyS0) at 3F8 to 3FF. Choose another address.",
     "FFFFFFFF sets the jumpers to 3FC; 3FC-3FF is in use by serial port COM1 (ttyS0) at 3F8-3FF"},
    {{"typed below a multiple of 4"}, mModern, false, 0x2A3, vkFree, false, false, "2A0: No driver or device uses it",
     "The board's jumpers go in steps of 4, so 2A3 sets them to 2A0. "
     "No driver on this computer uses 2A0 to 2A3, and no device here normally does.",
     "2A3 sets the jumpers to 2A0; 2A0-2A3: no driver on this computer uses these ports, and no device here normally "
     "does"},
};

// The prefix separates these tests from the interrupt rows, and RowName supplies the rest of the
// name, which gtest wants unique within one instantiation.
INSTANTIATE_TEST_SUITE_P(Addresses, ResourceVerdictRows, testing::ValuesIn(AddressCases), RowName);

// 0 means that no interrupt is chosen, so it gives vkFree although the timer sits there. The
// interrupt helps to name the owner: the driver called serial is COM1 on 4, and i8042 is the mouse
// on 12. The BIOS advice depends on the machine, as 10 has it on mNoList and not on mLegacy, and
// it is left out where the verdict is a collision, as for 11 on mNoList. The connector note
// depends on the interrupt as well: 10 on mNoList has it, while 6 there has the BIOS advice alone.
const TVerdictCase InterruptCases[] = {
    {{"legacy: interrupt in use"}, mLegacy, true, 5, vkInUse, false, true, "In use: network card",
     "Interrupt 5 is in use on this computer by network card (ne). Choose another interrupt.",
     "Interrupt 5 is in use by network card (ne)"},
    {{"legacy: interrupt free"}, mLegacy, true, 10, vkFree, false, false, "No driver or device uses it",
     "No driver on this computer uses interrupt 10, and no device here normally does.",
     "Interrupt 10: no driver on this computer uses it, and no device here normally does"},
    {{"legacy: closed serial ports keep their interrupt"}, mLegacy, true, 3, vkDevicePresent, false, true,
     "Device here: serial port COM2",
     "No driver on this computer uses interrupt 3 now, but a device here normally does: serial port COM2 (ttyS1) and "
     "serial port COM4 (ttyS3). Choose another interrupt.",
     "Interrupt 3: no driver on this computer uses it now, but a device here normally does: serial port COM2 (ttyS1) "
     "and serial port COM4 (ttyS3)"},
    {{"legacy: an open serial port's interrupt, named by its place"}, mLegacy, true, 4, vkInUse, false, true,
     "In use: serial port COM1",
     "Interrupt 4 is in use on this computer by serial port COM1 (serial). Choose another interrupt.",
     "Interrupt 4 is in use by serial port COM1 (serial)"},
    {{"legacy: a parallel port without a driver line"}, mLegacy, true, 7, vkDevicePresent, false, true,
     "Device here: parallel port LPT1",
     "No driver on this computer uses interrupt 7 now, but a device here normally does: parallel port LPT1 "
     "(parport0). Choose another interrupt.",
     "Interrupt 7: no driver on this computer uses it now, but a device here normally does: parallel port LPT1 "
     "(parport0)"},
    {{"legacy: interrupt 9 without ACPI"}, mLegacy, true, 9, vkFree, false, false, "No driver or device uses it",
     "No driver on this computer uses interrupt 9, and no device here normally does.",
     "Interrupt 9: no driver on this computer uses it, and no device here normally does"},
    {{"legacy: interrupt 0 is none, not the timer"}, mLegacy, true, 0, vkFree, false, false, "No interrupt",
     "No interrupt is chosen, so there is nothing to check.", "No interrupt"},
    {{"modern: ACPI on 9"}, mModern, true, 9, vkInUse, false, true, "In use: ACPI power management",
     "Interrupt 9 is in use on this computer by ACPI power management (acpi). Choose another interrupt.",
     "Interrupt 9 is in use by ACPI power management (acpi)"},
    {{"modern: mouse on 12"}, mModern, true, 12, vkInUse, false, true, "In use: PS/2 mouse",
     "Interrupt 12 is in use on this computer by PS/2 mouse (i8042). Choose another interrupt.",
     "Interrupt 12 is in use by PS/2 mouse (i8042)"},
    {{"modern: a driver's owner named as its device"}, mModern, true, 4, vkInUse, false, true,
     "In use: serial port COM1",
     "Interrupt 4 is in use on this computer by serial port COM1 (ttyS0). Choose another interrupt.",
     "Interrupt 4 is in use by serial port COM1 (ttyS0)"},
    {{"modern: the firmware's parallel port"}, mModern, true, 7, vkDevicePresent, false, true,
     "Device here: parallel port LPT1",
     "No driver on this computer uses interrupt 7 now, but a device here normally does: parallel port LPT1 "
     "(pnp 00:07). Choose another interrupt.",
     "Interrupt 7: no driver on this computer uses it now, but a device here normally does: parallel port LPT1 "
     "(pnp 00:07)"},
    {{"modern: placeholders of serial ports leave 3 unused"}, mModern, true, 3, vkUsuallyTaken, false, false,
     "Unused, usually COM2",
     "No driver on this computer uses interrupt 3, and no device here normally does; on a standard PC it usually "
     "belongs to serial ports 2 and 4 (COM2, COM4).",
     "Interrupt 3: no driver on this computer uses it, and no device here normally does; on a standard PC it usually "
     "belongs to serial ports 2 and 4 (COM2, COM4)"},
    {{"hidden ports leave interrupts readable"}, mHidden, true, 15, vkInUse, false, true, "In use: disk controller",
     "Interrupt 15 is in use on this computer by disk controller (ata_piix). Choose another interrupt.",
     "Interrupt 15 is in use by disk controller (ata_piix)"},
    {{"stack: a card's interrupt"}, mStack, true, 10, vkCollides, false, true, "Collides: card 0 of the maker's driver",
     "Interrupt 10 collides with card 0 of the maker's driver. Choose another interrupt.",
     "Interrupt 10 collides with card 0 of the maker's driver"},
    {{"stack: a board without an interrupt takes none"}, mStack, true, 5, vkUsuallyTaken, false, false,
     "Unused, usually LPT2 or sound",
     "No driver on this computer uses interrupt 5, and no device here normally does; on a standard PC it usually "
     "belongs to parallel port 2 (LPT2) or a sound card.",
     "Interrupt 5: no driver on this computer uses it, and no device here normally does; on a standard PC it usually "
     "belongs to parallel port 2 (LPT2) or a sound card"},
    {{"no list: the floppy's interrupt may be taken unseen"}, mNoList, true, 6, vkUsuallyTaken, false, false,
     "Usually floppy",
     "No driver on this computer uses interrupt 6, but this computer lists none of its devices, so one without a "
     "driver may still use it; on a standard PC it usually belongs to the floppy disk controller. Reserve it for "
     "legacy ISA in the BIOS setup, so that the firmware gives it to no PCI device.",
     "Interrupt 6: no driver on this computer uses it, and this computer lists none of its devices; on a standard "
     "PC it usually belongs to the floppy disk controller; reserve it for legacy ISA in the BIOS setup"},
    {{"no list: a free interrupt on the second connector"}, mNoList, true, 10, vkFree, false, false,
     "No driver uses it",
     "No driver on this computer uses interrupt 10, but this computer lists none of its devices, so one without a "
     "driver may still use it. Reserve it for legacy ISA in the BIOS setup, so that the firmware gives it to no PCI "
     "device. It travels on the J2/P2 connector, so every module between the board and the CPU must pass it through.",
     "Interrupt 10: no driver on this computer uses it, and this computer lists none of its devices; reserve it for "
     "legacy ISA in the BIOS setup; it travels on the J2/P2 connector, which every module between the board and the "
     "CPU must pass through"},
    {{"no list: a PCI device's interrupt"}, mNoList, true, 11, vkDevicePresent, false, true,
     "Device here: network card",
     "No driver on this computer uses interrupt 11 now, but a device here normally does: network card "
     "(pci 0000:00:0d.0 17f3:6040). Choose another interrupt.",
     "Interrupt 11: no driver on this computer uses it now, but a device here normally does: network card "
     "(pci 0000:00:0d.0 17f3:6040)"},
    {{"no legacy lines: the serial port's interrupt by its pin"}, mNoLegacy, true, 4, vkInUse, false, true,
     "In use: serial port COM1",
     "Interrupt 4 is in use on this computer by serial port COM1 (ttyS0). Choose another interrupt.",
     "Interrupt 4 is in use by serial port COM1 (ttyS0)"},
    {{"no legacy lines: the mouse by its pin"}, mNoLegacy, true, 12, vkInUse, false, true, "In use: PS/2 mouse",
     "Interrupt 12 is in use on this computer by PS/2 mouse (i8042). Choose another interrupt.",
     "Interrupt 12 is in use by PS/2 mouse (i8042)"},
    {{"no ACPI seen: 9 is free, and a PCI-era computer keeps it back"}, mNoLegacy, true, 9, vkFree, false, false,
     "No driver or device uses it",
     "No driver on this computer uses interrupt 9, and no device here normally does. Reserve it for legacy ISA in "
     "the BIOS setup, so that the firmware gives it to no PCI device.",
     "Interrupt 9: no driver on this computer uses it, and no device here normally does; reserve it for legacy ISA "
     "in the BIOS setup"},
    {{"missing: interrupt from the table"}, mMissing, true, 5, vkUsuallyTaken, true, false,
     "Standard PC: LPT2 or sound",
     "Only the standard PC assignments were checked: interrupt 5 usually belongs to parallel port 2 (LPT2) or a "
     "sound card. This system shows no map of its interrupts.",
     "Interrupt 5: only the standard PC table could be checked, where it usually belongs to parallel port 2 (LPT2) "
     "or a sound card"},
    {{"missing: interrupt usually free"}, mMissing, true, 11, vkFree, true, false, "Standard PC: free",
     "Only the standard PC assignments were checked: interrupt 11 is usually free. "
     "This system shows no map of its interrupts.",
     "Interrupt 11: only the standard PC table could be checked, where it is usually free"},
};

// Runs the same test body as the address rows; the Interrupt flag in each of these rows sends it
// to InterruptVerdict.
INSTANTIATE_TEST_SUITE_P(Interrupts, ResourceVerdictRows, testing::ValuesIn(InterruptCases), RowName);

}  // namespace

// A card's whole range: its aliases, the boards and the system board are checked as for the
// board's four ports, and the advice fits a range that is no jumpered address.
TEST(ResourceVerdict, RangesOfACard)
{
    // Both ends belong to the range, so 300 to 31F is a card of 32 ports. First may be the larger
    // of the two, as one row gives it.
    struct TRangeCase {
        const char* Name;
        TMachine On;
        std::uint32_t First;
        std::uint32_t Last;
        TVerdictKind Kind;
        const char* Full;
    };
    // The alias row traces as follows: 1F0 to 20F repeats at 5F0 to 60F and then at 9F0 to A0F,
    // whose upper half meets the system board at A00 to A1F. The last row runs from F0 to 10F, and
    // its start below 100 is enough to make it reserved. Its advice names no limits of 100 to 3FC,
    // since those come from the jumpers of one board and not from a card's range.
    const TRangeCase Cases[] = {
        {"a card on the maker's card", mStack, 0x300, 0x31F, vkCollides,
         "300 to 31F collides with card 0 of the maker's driver (300-31F). Choose another address."},
        {"where many boards sit", mModern, 0x300, 0x31F, vkUsuallyTaken,
         "No driver on this computer uses 300 to 31F, and no device here normally does; on a standard PC this is where "
         "network modules and many I/O boards usually sit."},
        {"an alias meeting a user part of the way", mModern, 0x1F0, 0x20F, vkInUse,
         "1F0 to 20F collides with system board (pnp 00:06) at A00 to A1F: the board also answers at 9F0 to A0F, as "
         "it repeats its ports every 400 hex up to FFFF. Choose another address."},
        {"given backwards", mStack, 0x31F, 0x300, vkCollides,
         "300 to 31F collides with card 0 of the maker's driver (300-31F). Choose another address."},
        {"the system board", mLegacy, 0xF0, 0x10F, vkSystemBoard,
         "Addresses below 100 are reserved for the system board (the numeric coprocessor on a standard PC). "
         "Choose another address."},
    };
    for (const TRangeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // No TAddressDecode goes in, so there is no rounding to a jumper step: the range is judged
        // from end to end as given. A range given backwards is put in rising order, which shows in
        // the text as 300 to 31F.
        const TResourceVerdict Verdict = RangeVerdict(Machine(Case.On), Case.First, Case.Last);
        EXPECT_EQ(Verdict.Kind, Case.Kind);
        EXPECT_EQ(Verdict.Full, Case.Full);
    }
}

// A popup's status bar holds about 32 characters of its font. The names of owners, devices and
// boards are the machine's or the user's and may run longer, where the tooltip carries the rest.
TEST(ResourceVerdict, ShortTextsFitAStatusBar)
{
    // Picks out the verdicts whose short text carries a name from the machine or from a board.
    // vkSystemBoard is not among them although it collides, because its short text is the fixed
    // "Reserved for the system board" and has to fit like the others.
    const auto Named = [](const TResourceVerdict& Verdict) {
        return Verdict.Kind == vkInUse || Verdict.Kind == vkDevicePresent || Verdict.Kind == vkCollides;
    };
    // mStack is not in the list. What it adds to mModern is boards, and a verdict that meets a
    // board is one of the named kinds, which are exempt from the limit.
    for (TMachine On : {mLegacy, mModern, mHidden, mHiddenBare, mMissing, mNoLegacy, mNoList}) {
        // Read once for each machine and used for all its addresses and interrupts, which spares
        // reading the fixture's files again for each verdict.
        const TResourceFacts Facts = Machine(On);
        // Goes over what the jumpers can express, 0 to 3FC in steps of 4, which makes 256 verdicts
        // for a machine. Starting at 0 and not at 100 brings in the reserved addresses too.
        for (std::uint32_t Address = 0; Address <= Varne.Highest(); Address += Varne.Step()) {
            const TResourceVerdict Verdict = AddressVerdict(Facts, Varne, Address);
            if (!Named(Verdict)) {
                // The limit is tight: "Unused, usually hardware monitor", which mModern gives at
                // 290, is exactly 32 characters long. A longer short name in the standard table
                // would fail here. The message carries the text, as a length alone would not tell
                // which one ran over.
                EXPECT_LE(Verdict.Short.size(), 32u) << Verdict.Short;
            }
        }
        // Covers the sixteen ISA interrupts, among them 0 with its own text, "No interrupt".
        for (int Irq = 0; Irq < 16; ++Irq) {
            const TResourceVerdict Verdict = InterruptVerdict(Facts, Irq);
            if (!Named(Verdict)) {
                EXPECT_LE(Verdict.Short.size(), 32u) << Verdict.Short;
            }
        }
    }
}

// The table a verdict falls back on: ordered, without overlaps, inside the ISA range, and
// covering the devices the standard PC/AT places.
TEST(ResourceVerdict, StandardTableIsOrderedAndDisjoint)
{
    // The braced list needs both functions to return the same type, which is what lets one loop
    // check ports and interrupts alike. The bound of 3FF below is the end of the ISA ports; for
    // interrupt numbers it says little.
    for (auto Uses : {StandardPortUses(), StandardInterruptUses()}) {
        for (std::size_t Index = 0; Index < Uses.size(); ++Index) {
            SCOPED_TRACE(Uses[Index].Name);
            // Equal ends are allowed, as a use may be a single port or interrupt.
            EXPECT_LE(Uses[Index].First, Uses[Index].Last);
            EXPECT_LE(Uses[Index].Last, 0x3FFu);
            // The first entry has no predecessor, and at 0 the unsigned Index - 1 would wrap round
            // to the largest value.
            if (Index > 0) {
                // One comparison proves both the order and the absence of overlaps. It has to be
                // strict because both ends belong to a use: 3F0 to 3F7 followed by 3F7 to 3FF
                // would share port 3F7.
                EXPECT_LT(Uses[Index - 1].Last, Uses[Index].First);
            }
        }
    }
    // Each port is looked up as a range of one. A hit is enough, and which use was found is not
    // compared. std::hex makes a failure print the port in the notation used for addresses.
    for (std::uint32_t Port : {0x3F8u, 0x2F8u, 0x3E8u, 0x2E8u, 0x378u, 0x278u, 0x3BCu, 0x200u, 0x1F0u, 0x170u,
                               0x3F0u, 0x3C0u, 0x220u, 0x330u, 0x3F6u, 0x376u, 0x3E0u, 0x290u, 0x280u, 0x340u,
                               0x300u, 0x370u})
        EXPECT_NE(FindStandardUse(StandardPortUses(), Port, Port), nullptr) << std::hex << Port;
    // Null means that no entry covers the interrupt, so a verdict has nothing from the table to
    // add for it.
    EXPECT_EQ(FindStandardUse(StandardInterruptUses(), 10, 10), nullptr) << "10 is left to expansion cards";
    // An entry alone does not make a setting taken: on mLegacy, which has no ACPI, interrupt 9
    // still gets vkFree although it stands in the table.
    EXPECT_NE(FindStandardUse(StandardInterruptUses(), 9, 9), nullptr) << "9 is ACPI's where there is ACPI";
}

// The places a standard PC keeps for its own devices are ruled out of every suggestion; the
// places of cards that may or may not be there, and the place where many boards sit, are not.
TEST(ResourceVerdict, StandardTableMarksTheSystemsOwnPlaces)
{
    // A device with ports in two places needs the mark on both: the secondary disk controller is
    // listed here at 170 and again at its control port 376.
    for (std::uint32_t Port : {0x20u, 0xF0u, 0x170u, 0x1F0u, 0x3F0u, 0x3F6u, 0x376u, 0x3F8u, 0x2F8u, 0x3E8u, 0x2E8u,
                               0x378u, 0x278u, 0x3BCu, 0x3C0u, 0x3B0u, 0x3D0u})
        EXPECT_NE(FindFixedUse(StandardPortUses(), Port, Port), nullptr) << std::hex << Port;
    // Null can mean a use without the mark or no use at all. The test before this one finds
    // entries at 200, 280, 300 and 370, so for these it is the mark that is absent.
    for (std::uint32_t Port : {0x200u, 0x220u, 0x240u, 0x280u, 0x290u, 0x300u, 0x31Fu, 0x330u, 0x370u, 0x388u, 0x3E0u})
        EXPECT_EQ(FindFixedUse(StandardPortUses(), Port, Port), nullptr) << std::hex << Port;
    // The mark does not bar an interrupt for good. 6 carries it, and a suggestion still comes to
    // it when nothing better is left and the computer's device list shows no floppy controller.
    for (std::uint32_t Irq : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 13u, 14u, 15u})
        EXPECT_NE(FindFixedUse(StandardInterruptUses(), Irq, Irq), nullptr) << Irq;
    // 5, 9 and 12 depend on a card, on ACPI or on a mouse being there, while 10 has no entry at
    // all. Neither kind may count as the system's own.
    for (std::uint32_t Irq : {5u, 9u, 10u, 11u, 12u})
        EXPECT_EQ(FindFixedUse(StandardInterruptUses(), Irq, Irq), nullptr) << Irq;
}

// One name as the system gives it, with the port it was found at, and the words OwnerName should
// make of it.
struct TOwnerCase {
    const char* SystemName;
    // NoPort stands for an owner known by its name alone, as on an interrupt line. Where there is
    // a port, it can settle the number in the name.
    std::uint64_t FirstPort;
    const char* Named;
};

// One naming for ports, interrupts and devices: the technician's words, the system's name in
// brackets, and a name not known here as the system gives it.
TEST(ResourceVerdict, OwnersNamedForATechnician)
{
    // The port decides the number, not the system's name: ttyS0 at 2F8 is COM2, and at E000, no
    // standard place, it is a serial port without a number. parport0 is LPT1 at 378 and at 3BC,
    // and parport1 at 278 is LPT2. A matching beginning is not enough, so parportal and
    // ethernet_thing come back as they are, while eth0 is a network card. An unknown name gets no
    // brackets, and an empty one stays empty.
    const TOwnerCase Cases[] = {
        {"i8042", NoPort, "keyboard controller (i8042)"},
        {"serial", 0x3F8, "serial port COM1 (serial)"},
        {"serial", NoPort, "serial port (serial)"},
        {"ttyS0", 0x2F8, "serial port COM2 (ttyS0)"},
        {"ttyS0", 0xE000, "serial port (ttyS0)"},
        {"parport0", 0x378, "parallel port LPT1 (parport0)"},
        {"parport1", 0x278, "parallel port LPT2 (parport1)"},
        {"parport0", 0x3BC, "parallel port LPT1 (parport0)"},
        {"pnp 00:06", NoPort, "system board (pnp 00:06)"},
        {"ACPI:Ged", NoPort, "ACPI event device (ACPI:Ged)"},
        {"ACPI PM1a_EVT_BLK", 0x400, "ACPI power management (ACPI PM1a_EVT_BLK)"},
        {"rtc0", NoPort, "real-time clock (rtc0)"},
        {"ata_piix", NoPort, "disk controller (ata_piix)"},
        {"ahci[0000:00:1f.2]", NoPort, "disk controller (ahci[0000:00:1f.2])"},
        {"ehci_hcd:usb1", NoPort, "USB controller (ehci_hcd:usb1)"},
        {"eth0", NoPort, "network card (eth0)"},
        {"PNP0c02", NoPort, "system board (PNP0c02)"},
        {"PNP0501", 0x3E8, "serial port COM3 (PNP0501)"},
        {"parportal", NoPort, "parportal"},
        {"ethernet_thing", NoPort, "ethernet_thing"},
        {"mystery_drv", NoPort, "mystery_drv"},
        {"", NoPort, ""},
    };
    for (const TOwnerCase& Case : Cases) {
        SCOPED_TRACE(Case.SystemName);
        EXPECT_EQ(OwnerName(Case.SystemName, Case.FirstPort), Case.Named);
    }
    // A driver that stands twice on a shared interrupt is one owner, so the repeat is dropped.
    EXPECT_EQ(DistinctOwners("i8042, i8042"), std::vector<std::string>{"i8042"});
    // The list is split at commas with or without a space after them. Spaces around a name go,
    // empty pieces are dropped, and the order of the line is kept.
    EXPECT_EQ(DistinctOwners(" ehci_hcd:usb1,uhci_hcd:usb2 , ,"), (std::vector<std::string>{"ehci_hcd:usb1", "uhci_hcd:usb2"}));
    // Starts from empty facts, with no device list and no boards, so the words expected below come
    // from the interrupt lines alone.
    TResourceFacts Facts;
    // Interrupt 16 sits on pin 11, but its owner x must not turn up under interrupt 11. A pin
    // stands for the interrupt only in a map without legacy lines, and the lines for 11 and 12 are
    // legacy ones.
    Facts.Maps.Interrupts = ParseInterruptMap(" 12:  3  XT-PIC  i8042, i8042\n 16:  1  IO-APIC  11-fasteoi  x\n"
                                              " 11:  7  XT-PIC  ehci_hcd:usb1, uhci_hcd:usb2\n");
    EXPECT_EQ(InterruptVerdict(Facts, 12).Full,
              "Interrupt 12 is in use on this computer by PS/2 mouse (i8042). Choose another interrupt.");
    // The two owners are different drivers that share the words "USB controller". The short text
    // gives these words once and leaves the system's names out.
    EXPECT_EQ(InterruptVerdict(Facts, 11).Short, "In use: USB controller");
    // The record keeps both owners, each with its system name in brackets and in the order of the
    // interrupt line, so no detail is lost where the short text merges them.
    EXPECT_EQ(InterruptVerdict(Facts, 11).Record,
              "Interrupt 11 is in use by USB controller (ehci_hcd:usb1) and USB controller (uhci_hcd:usb2)");
    EXPECT_EQ(InterruptVerdict(Facts, 12).Short, "In use: PS/2 mouse") << "the keyboard controller's second line";
    // Replaces the whole map, so 12 is no longer in it. The owner is again i8042, and it is now
    // the interrupt number that makes it the keyboard controller and not the mouse.
    Facts.Maps.Interrupts = ParseInterruptMap("  1:  8  XT-PIC  i8042\n");
    EXPECT_EQ(InterruptVerdict(Facts, 1).Short, "In use: keyboard controller");
}

// What the sheet says was checked, from all that was known to nothing but the table.
TEST(ResourceVerdict, CheckedAgainstSaysWhatWasSeen)
{
    // A readable map, a device list and no boards give the plain phrase, to which the other cases
    // add or from which they take away.
    EXPECT_EQ(CheckedAgainst(Machine(mModern)), "the kernel's maps of this computer and the devices it lists");
    // Boards are counted and not named, in a clause at the end; mStack has three of them.
    EXPECT_EQ(CheckedAgainst(Machine(mStack)),
              "the kernel's maps of this computer and the devices it lists, and 3 other boards");
    // A hidden map changes what the phrase rests on, to the devices and the standard table, and
    // the reason follows in brackets.
    EXPECT_EQ(CheckedAgainst(Machine(mHidden)), "the devices this computer lists and the standard PC table (the kernel "
                                                "shows its map of I/O ports only to root)");
    // Here the devices drop out as well, which leaves the table alone, and the reason in brackets
    // is that there is no map and not that it is hidden.
    EXPECT_EQ(CheckedAgainst(Machine(mMissing)),
              "the standard PC table only (this system shows no map of its I/O ports)");
    // The entries are set by hand on this copy of the facts. They go into the phrase word for
    // word, brackets included, after "left out:" and joined by "and".
    TResourceFacts Skipping = Machine(mModern);
    Skipping.Skipped = {"/proc/ioports (past its first MiB)", "/sys/class/tty (past its first 1024 entries)"};
    EXPECT_EQ(CheckedAgainst(Skipping), "the kernel's maps of this computer and the devices it lists; left out: "
                                        "/proc/ioports (past its first MiB) and /sys/class/tty (past its first 1024 "
                                        "entries)");
}
