// StandardAssignments.cpp: the standard PC/AT assignments, compiled from the usual public
// tables of the PC/AT and its ISA expansion cards.
#include "setupctrls/StandardAssignments.h"

namespace {

// Tells which standard device normally uses a port or an interrupt, from two constant tables and
// one search that serves both. An entry holds its first and last number, both included, then a
// short name and a fuller wording. The port ranges ascend without overlapping, but a wide query
// can still meet several of them, and then table order decides the answer. The tables last as long
// as the program, so spans and pointers into them stay valid.
constexpr TStandardUse PortUses[] = {
    {0x000, 0x01F, "DMA controller", "the first DMA controller"},
    {0x020, 0x03F, "interrupt controller", "the first interrupt controller"},
    {0x040, 0x05F, "timer", "the system timer"},
    {0x060, 0x06F, "keyboard", "the keyboard controller"},
    {0x070, 0x07F, "real-time clock", "the real-time clock"},
    {0x080, 0x09F, "DMA page registers", "the DMA page registers"},
    {0x0A0, 0x0BF, "interrupt controller 2", "the second interrupt controller"},
    {0x0C0, 0x0DF, "DMA controller 2", "the second DMA controller"},
    {0x0F0, 0x0FF, "coprocessor", "the numeric coprocessor"},
    {0x170, 0x177, "secondary IDE", "the secondary disk controller"},
    {0x1F0, 0x1F7, "primary IDE", "the primary disk controller"},
    {0x200, 0x207, "game port", "the game port"},
    {0x220, 0x22F, "sound card", "a sound card"},
    {0x278, 0x27F, "LPT2", "parallel port 2 (LPT2)"},
    {0x2E8, 0x2EF, "COM4", "serial port 4 (COM4)"},
    {0x2F8, 0x2FF, "COM2", "serial port 2 (COM2)"},
    {0x300, 0x31F, "network card", "a network or prototype card"},
    {0x330, 0x331, "MIDI port", "the MIDI port of a sound card"},
    {0x376, 0x377, "secondary IDE", "the secondary disk controller"},
    {0x378, 0x37F, "LPT1", "parallel port 1 (LPT1)"},
    {0x388, 0x38B, "FM synth", "the FM synthesiser of a sound card"},
    {0x3B0, 0x3BB, "mono video", "a monochrome video adapter"},
    {0x3BC, 0x3BF, "LPT3", "parallel port 3 (LPT3)"},
    {0x3C0, 0x3CF, "VGA", "the VGA video adapter"},
    {0x3D0, 0x3DF, "colour video", "a colour video adapter"},
    {0x3E8, 0x3EF, "COM3", "serial port 3 (COM3)"},
    {0x3F0, 0x3F7, "floppy", "the floppy disk controller"},
    {0x3F8, 0x3FF, "COM1", "serial port 1 (COM1)"},
};

// An interrupt is a range of one number, given twice, so the port search works on it unchanged.
// Interrupts 9, 10 and 11 have no entry, and a search for them finds nothing.
constexpr TStandardUse InterruptUses[] = {
    {0, 0, "timer", "the system timer"},
    {1, 1, "keyboard", "the keyboard controller"},
    {2, 2, "cascade", "the second interrupt controller"},
    {3, 3, "COM2", "serial ports 2 and 4 (COM2, COM4)"},
    {4, 4, "COM1", "serial ports 1 and 3 (COM1, COM3)"},
    {5, 5, "LPT2 or sound", "parallel port 2 (LPT2) or a sound card"},
    {6, 6, "floppy", "the floppy disk controller"},
    {7, 7, "LPT1", "parallel port 1 (LPT1)"},
    {8, 8, "clock", "the real-time clock"},
    {12, 12, "PS/2 mouse", "the PS/2 mouse"},
    {13, 13, "coprocessor", "the numeric coprocessor"},
    {14, 14, "primary IDE", "the primary disk controller"},
    {15, 15, "secondary IDE", "the secondary disk controller"},
};

}  // namespace

std::span<const TStandardUse> StandardPortUses()
{
    return PortUses;
}

std::span<const TStandardUse> StandardInterruptUses()
{
    return InterruptUses;
}

const TStandardUse* FindStandardUse(std::span<const TStandardUse> Uses, std::uint32_t First, std::uint32_t Last)
{
    // Two inclusive ranges meet when each starts no later than the other ends. Ports 0x310 to
    // 0x32F meet the network card's 0x300 to 0x31F; 0x370 to 0x37F meets both the secondary IDE
    // and LPT1 entries, and the IDE one, listed first, is returned.
    for (const TStandardUse& Use : Uses)
        if (Use.First <= Last && First <= Use.Last)
            return &Use;
    // Null means that no entry meets the range, as for ports 0x320 to 0x32F, so callers must test
    // the result.
    return nullptr;
}
