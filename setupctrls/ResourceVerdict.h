// ResourceVerdict.h: one verdict on whether the board's address range or interrupt is free,
// from the machine's maps where they can be read and the standard PC/AT table otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "setupctrls/ResourceMaps.h"

// Only address bits 2 to 9 exist on the board, so it takes the four ports from its base.
constexpr std::uint32_t BoardAddressMask = 0x3FC;
constexpr std::uint32_t BoardPortCount = 4;

enum TVerdictKind : std::uint8_t {
    vkFree,          // nothing here and nothing usual
    vkInUse,         // the machine's map names an owner
    vkUsuallyTaken,  // a standard PC usually puts a device there
    vkSystemBoard,   // below 100: the system board's own chips
};

// Short fits a popup's status bar; Full is the whole sentence for its tooltip and screen readers.
struct TResourceVerdict {
    TVerdictKind Kind{vkFree};
    // Only the standard table could be checked: the machine's map is hidden or absent.
    bool TableOnly{false};
    std::string Short;
    std::string Full;
};

// An address as the program writes it everywhere: upper-case hexadecimal without prefix or
// leading zeros (304, 3FC, 0).
std::string AddressText(std::uint64_t Address);

// The verdict on the ports the jumpers give for a typed address, which may hold bits the
// board does not decode.
TResourceVerdict AddressVerdict(const TPortMap& Ports, std::uint32_t Typed);
// The verdict on ISA interrupt Irq (0 to 15).
TResourceVerdict InterruptVerdict(const TInterruptMap& Interrupts, int Irq);
