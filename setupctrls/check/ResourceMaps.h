// ResourceMaps.h: the machine's own maps of I/O ports, interrupts and DMA channels, read from
// their text as Linux shows it in /proc/ioports, /proc/interrupts and /proc/dma. Standard library only, so that the
// parsers can be fed fixtures and fuzzed without the toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How much a map tells about this computer.
enum TMapState : std::uint8_t {
    msRead,    // the machine's own assignments
    msHidden,  // the ranges are there but read 0000-0000: the kernel hides them from unprivileged users
    msAbsent,  // no file, or an empty one: this system shows no such map
};

// One range of /proc/ioports with the ranges nested inside it (indented beneath it there).
struct TPortRange {
    std::uint64_t First{0};
    std::uint64_t Last{0};
    std::string Owner;
    std::vector<TPortRange> Children;
};

struct TPortMap {
    TMapState State{msAbsent};
    std::vector<TPortRange> Ranges;
    // Ranges past the first MaxListEntries, left out.
    std::size_t Left{0};
};

// One line of /proc/interrupts that stands for an ISA interrupt and has owners.
struct TInterruptUse {
    int Irq{0};
    std::string Owners;  // as the line ends: "i8042", or "ehci_hcd:usb1, uhci_hcd:usb2"
};

struct TInterruptMap {
    TMapState State{msAbsent};
    std::vector<TInterruptUse> Uses;
    // Lines past the first MaxListEntries, left out.
    std::size_t Left{0};
};

// One line of /proc/dma: a channel and its owner ("2: floppy").
struct TDmaUse {
    int Channel{0};
    std::string Owner;
};

struct TDmaMap {
    TMapState State{msAbsent};
    std::vector<TDmaUse> Uses;
};

struct TResourceMaps {
    TPortMap Ports;
    TInterruptMap Interrupts;
    TDmaMap Dma;
};

class TSkipped;

// Lines that are not ranges are skipped; a range indented deeper than the one before nests in it.
TPortMap ParsePortMap(std::string_view Text);
// Keeps the lines of ISA interrupts 0 to 15 that name an owner; see the .cpp for which those are.
TInterruptMap ParseInterruptMap(std::string_view Text);
// Keeps the channels 0 to 7 of the two DMA controllers that name an owner.
TDmaMap ParseDmaMap(std::string_view Text);

// Reads the three files; one that cannot be opened gives an absent map. Skipped, where given,
// hears of a file refused or cut and of entries left out.
TResourceMaps ReadResourceMaps(const std::string& PortsPath = "/proc/ioports",
                               const std::string& InterruptsPath = "/proc/interrupts",
                               const std::string& DmaPath = "/proc/dma", TSkipped* Skipped = nullptr);
