// ResourceVerdict.h: one verdict on whether the board's address range or interrupt is free,
// from what the facts of the machine say (the kernel's maps, the devices present, the other
// boards) and the standard PC/AT table where the machine cannot be asked.
#pragma once

#include <cstdint>
#include <string>

#include "setupctrls/check/AddressDecode.h"
#include "setupctrls/check/ResourceFacts.h"


enum TVerdictKind : std::uint8_t {
    vkFree,           // nothing known uses it, and a standard PC puts nothing there
    vkInUse,          // a driver holds it now (the kernel's map names an owner)
    vkDevicePresent,  // a device here normally uses it, though no driver may hold it now
    vkCollides,       // another board takes it: one of the maker's cards, or one of the stack plan
    vkUsuallyTaken,   // nothing known uses it, but a standard PC usually puts a device there
    vkSystemBoard,    // below 100: the system board's own chips
};

// Short fits a popup's status bar; Full is the whole sentence for its tooltip and screen readers;
// Record is the sentence for the printed setup sheet.
struct TResourceVerdict {
    TVerdictKind Kind{vkFree};
    // Only the standard table could be checked: the machine's map is hidden or absent, and its
    // devices could not be read.
    bool TableOnly{false};
    std::string Short;
    std::string Full;
    std::string Record;

    // What the sheet prints so that it stands out: something known uses it.
    bool Collides() const
    {
        return Kind == vkInUse || Kind == vkDevicePresent || Kind == vkCollides || Kind == vkSystemBoard;
    }
};

// An address as the program writes it everywhere: upper-case hexadecimal without prefix or
// leading zeros (304, 3F8, 0).
std::string AddressText(std::uint64_t Address);

// The lowest address the jumpers of a board of this decode give above the system board's own
// chips: where the choice of an address begins.
std::uint32_t LowestAddress(const TAddressDecode& Decode);

// The verdict on the ports the jumpers give for a typed address, which may hold bits they do
// not set, on a board of this decode; it also answers at their copies every alias step above.
// Where the jumpers give another address than the one typed, the sentences say why.
TResourceVerdict AddressVerdict(const TResourceFacts& Facts, const TAddressDecode& Decode, std::uint32_t Typed);
// The verdict on a range of ports that no jumpers set, such as a whole card's; below 400 it is
// taken to repeat every 400 hex, as any ISA board's does.
TResourceVerdict RangeVerdict(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last);
// The verdict on ISA interrupt Irq (1 to 15); 0 stands for no interrupt, which needs no check.
TResourceVerdict InterruptVerdict(const TResourceFacts& Facts, int Irq);

// What the verdicts could check on this computer, for a record: "the kernel's maps of this
// computer and the devices it lists", or "the standard PC table only (...)".
std::string CheckedAgainst(const TResourceFacts& Facts);
