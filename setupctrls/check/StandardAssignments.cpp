// StandardAssignments.cpp: the standard PC/AT assignments, compiled from the usual public
// tables of the PC/AT and its ISA expansion cards.
#include "setupctrls/check/StandardAssignments.h"

namespace {

// Rows run in ascending order with inclusive ends, and no two overlap, so a single port matches at
// most one row. Keep that order: a range that meets several rows is answered by the lowest. Gaps,
// such as 0E0 to 0EF, mean that nothing standard sits there. The short name follows words such as
// "Usually " in a status bar, while the longer one must complete "usually belongs to", or "this
// is" for skBoardArea.
constexpr TStandardUse PortUses[] = {
    {0x000, 0x01F, "DMA controller", "the first DMA controller", skFixed},
    {0x020, 0x03F, "interrupt controller", "the first interrupt controller", skFixed},
    {0x040, 0x05F, "timer", "the system timer", skFixed},
    {0x060, 0x06F, "keyboard", "the keyboard controller", skFixed},
    {0x070, 0x07F, "real-time clock", "the real-time clock", skFixed},
    {0x080, 0x09F, "DMA page registers", "the DMA page registers", skFixed},
    {0x0A0, 0x0BF, "interrupt controller 2", "the second interrupt controller", skFixed},
    {0x0C0, 0x0DF, "DMA controller 2", "the second DMA controller", skFixed},
    {0x0F0, 0x0FF, "coprocessor", "the numeric coprocessor", skFixed},
    {0x170, 0x177, "secondary IDE", "the secondary disk controller", skFixed},
    {0x1F0, 0x1F7, "primary IDE", "the primary disk controller", skFixed},
    {0x200, 0x207, "game port", "the game port", skUsual},
    {0x220, 0x22F, "sound card", "a sound card", skUsual},
    {0x240, 0x25F, "network card", "a network module at one of its usual places", skUsual},
    {0x278, 0x27F, "LPT2", "parallel port 2 (LPT2)", skFixed},
    {0x280, 0x28F, "network card", "a network module at one of its usual places", skUsual},
    {0x290, 0x297, "hardware monitor", "the hardware monitor chip", skUsual},
    {0x2E8, 0x2EF, "COM4", "serial port 4 (COM4)", skFixed},
    {0x2F8, 0x2FF, "COM2", "serial port 2 (COM2)", skFixed},
    // The factory setting of most network modules and of many I/O boards: the most contested
    // place of all, though no one device owns it.
    {0x300, 0x31F, "network or I/O", "where network modules and many I/O boards usually sit", skBoardArea},
    {0x320, 0x32F, "network card", "a network module at one of its usual places", skUsual},
    {0x330, 0x331, "MIDI port", "the MIDI port of a sound card", skUsual},
    {0x340, 0x35F, "network card", "a network module at one of its usual places", skUsual},
    {0x360, 0x36F, "network card", "a network module at one of its usual places", skUsual},
    // A Super I/O chip is often set up through the secondary floppy's ports.
    {0x370, 0x375, "secondary floppy", "a secondary floppy controller, or the Super I/O chip's configuration ports",
     skUsual},
    {0x376, 0x377, "secondary IDE", "the secondary disk controller's control ports", skFixed},
    {0x378, 0x37F, "LPT1", "parallel port 1 (LPT1)", skFixed},
    {0x388, 0x38B, "FM synth", "the FM synthesiser of a sound card", skUsual},
    {0x3B0, 0x3BB, "mono video", "a monochrome video adapter", skFixed},
    {0x3BC, 0x3BF, "LPT3", "parallel port 3 (LPT3)", skFixed},
    {0x3C0, 0x3CF, "VGA", "the VGA video adapter", skFixed},
    {0x3D0, 0x3DF, "colour video", "a colour video adapter", skFixed},
    {0x3E0, 0x3E1, "PCMCIA", "a PCMCIA card controller", skUsual},
    {0x3E8, 0x3EF, "COM3", "serial port 3 (COM3)", skFixed},
    {0x3F0, 0x3F5, "floppy", "the floppy disk controller", skFixed},
    // 3F7 also answers for the floppy controller, whose disk-change line it reads.
    {0x3F6, 0x3F7, "primary IDE", "the primary disk controller's control ports", skFixed},
    {0x3F8, 0x3FF, "COM1", "serial port 1 (COM1)", skFixed},
};

// Each row covers one interrupt, so First equals Last and the port lookups work here unchanged.
// Interrupts 10 and 11 have no row, which lets InterruptVerdict report them as free when nothing
// known uses them. It also drops the skAcpi row for 9 where no ACPI was seen.
constexpr TStandardUse InterruptUses[] = {
    {0, 0, "timer", "the system timer", skFixed},
    {1, 1, "keyboard", "the keyboard controller", skFixed},
    {2, 2, "cascade", "the second interrupt controller", skFixed},
    {3, 3, "COM2", "serial ports 2 and 4 (COM2, COM4)", skFixed},
    {4, 4, "COM1", "serial ports 1 and 3 (COM1, COM3)", skFixed},
    {5, 5, "LPT2 or sound", "parallel port 2 (LPT2) or a sound card", skUsual},
    {6, 6, "floppy", "the floppy disk controller", skFixed},
    {7, 7, "LPT1", "parallel port 1 (LPT1)", skFixed},
    {8, 8, "clock", "the real-time clock", skFixed},
    // Machines with ACPI give it its system control interrupt; older ones left 9 to cards.
    {9, 9, "ACPI", "ACPI, on machines that have it", skAcpi},
    {12, 12, "PS/2 mouse", "the PS/2 mouse", skUsual},
    {13, 13, "coprocessor", "the numeric coprocessor", skFixed},
    {14, 14, "primary IDE", "the primary disk controller", skFixed},
    {15, 15, "secondary IDE", "the secondary disk controller", skFixed},
};

}  // namespace

// The view refers to a table of static lifetime, so it and any row pointer found through it stay
// valid while the program runs.
std::span<const TStandardUse> StandardPortUses()
{
    return PortUses;
}

std::span<const TStandardUse> StandardInterruptUses()
{
    return InterruptUses;
}

// Returns the first row in table order that shares at least one port or interrupt with
// First..Last, or null. For 31C to 323 that is the board area at 300 to 31F, although the network
// row at 320 is met too. The pointer leads into the caller's table, not to a copy.
const TStandardUse* FindStandardUse(std::span<const TStandardUse> Uses, std::uint32_t First, std::uint32_t Last)
{
    // Both ends count, so touching a row's last port is enough. The test expects First not above
    // Last, which is why RangeVerdict swaps reversed ends beforehand.
    for (const TStandardUse& Use : Uses)
        if (Use.First <= Last && First <= Use.Last)
            return &Use;
    return nullptr;
}

// Works like FindStandardUse but passes over skUsual, skBoardArea and skAcpi rows, so a fixed use
// behind one of them is still found. For 370 to 377 FindStandardUse stops at the secondary floppy,
// while this goes on to the secondary disk controller at 376.
const TStandardUse* FindFixedUse(std::span<const TStandardUse> Uses, std::uint32_t First, std::uint32_t Last)
{
    for (const TStandardUse& Use : Uses)
        if (Use.Kind == skFixed && Use.First <= Last && First <= Use.Last)
            return &Use;
    // Null means only that no fixed row is met; a usual one may still be.
    return nullptr;
}
