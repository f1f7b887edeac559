// StandardAssignments.h: what a standard PC/AT uses its I/O ports and interrupts for, as the
// public references list them: the table a technician checks when the machine cannot be asked.
#pragma once

#include <cstdint>
#include <span>

// Addresses below this belong to the system board's own chips.
constexpr std::uint32_t SystemBoardLimit = 0x100;

enum TStandardKind : std::uint8_t {
    skFixed,     // the system's own: where every PC keeps it, whether or not a driver shows it
    skUsual,     // an expansion card or an option that is often there, and often not
    skBoardArea, // where many expansion boards sit from the factory: no one device's, but seldom free
    skAcpi,      // ACPI's, on the machines that have it
};

// One device's usual place. ShortName fits a status bar; Name reads in a sentence.
struct TStandardUse {
    std::uint32_t First;
    std::uint32_t Last;
    const char* ShortName;
    const char* Name;
    TStandardKind Kind;
};

// Ordered by address; no two entries overlap.
std::span<const TStandardUse> StandardPortUses();
// Interrupts 0 to 15 that a standard PC gives a device, as single-interrupt ranges; 10 and 11
// are left to expansion cards and so are absent.
std::span<const TStandardUse> StandardInterruptUses();

// The first entry of Uses that overlaps First..Last, or nullptr.
const TStandardUse* FindStandardUse(std::span<const TStandardUse> Uses, std::uint32_t First, std::uint32_t Last);
// The first fixed entry of Uses that overlaps First..Last, or nullptr.
const TStandardUse* FindFixedUse(std::span<const TStandardUse> Uses, std::uint32_t First, std::uint32_t Last);
