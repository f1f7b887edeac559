// ResourceFacts.h: everything the resource check knows about one computer at the moment a popup
// is shown: the kernel's maps, the devices the computer has whether or not a driver holds them
// now, and the boards no kernel driver knows of (the maker's cards as its driver library
// reports them, the other boards of the stack plan). Standard library only, so that fixtures
// can stand for the machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setupctrls/check/ResourceMaps.h"

// A device the firmware or the kernel says is there, named for a technician, whose ports and
// interrupts count as used even while no driver holds them: a serial port that no program has
// opened still drives its interrupt line.
struct TDevicePresent {
    // For a technician, such as "serial port COM1" or "system board".
    std::string Name;
    // The system's own name, written in brackets after Name: "ttyS0", "pnp 00:06".
    std::string SystemName;
    struct TSpan {
        std::uint32_t First{0};
        std::uint32_t Last{0};
    };
    std::vector<TSpan> Ports;
    // ISA interrupts (0 to 15) it normally uses.
    std::vector<int> Irqs;
    // It decodes all 16 address bits, so the board's aliases every 400 hex can meet it.
    bool FullDecode{true};
    // A function of the PCI bus: it claims its own cycles, so no ISA board's alias meets it.
    bool PciFunction{false};
};

// A board that takes ports, and perhaps an interrupt, without any kernel driver knowing it.
struct TOtherBoard {
    // How a sentence names it: "card 0 of the maker's driver", "board "KT-SOLAN 1" of the stack plan".
    std::string Name;
    std::uint32_t First{0};
    std::uint32_t Last{0};
    // 0 when it takes none or none is known.
    int Irq{0};
};

struct TResourceFacts {
    TResourceMaps Maps;
    std::vector<TDevicePresent> Devices;
    // The firmware's list of devices could be read and names at least one, so a resource that
    // no device of Devices uses is used by no device, not merely by none known. A board without
    // ACPI or PnP BIOS tables shows the list empty.
    bool DevicesListed{false};
    // The computer has PCI devices, so its firmware hands interrupts to them that a legacy ISA
    // board needs kept back in the BIOS setup.
    bool PciListed{false};
    // ACPI is there (its firmware tables, or its interrupt's owner), so interrupt 9 is its own.
    bool AcpiSeen{false};
    std::vector<TOtherBoard> Boards;
    // What the reading left out of a hostile or broken tree.
    std::vector<std::string> Skipped;
};

// Reads the maps and the devices present under Root ("" for this computer; a test passes a
// fixture tree holding proc/ioports, proc/interrupts, proc/dma, proc/sys/dev/parport,
// sys/class/tty, sys/bus/pnp/devices, sys/bus/pci/devices and sys/firmware/acpi).
// A file missing or unreadable gives less, never an error. Boards are left to the caller.
TResourceFacts ReadResourceFacts(const std::string& Root = "");
