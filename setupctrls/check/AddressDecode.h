// AddressDecode.h: how a board answers on the ISA bus: the address bits its jumpers set, the
// ports it takes from its base, and how many address bits it decodes at all. These are the
// board's facts, not the check's: each program gives its own board's decode, and the verdicts,
// the suggestions and their sentences go by it. Standard library only.
#pragma once

#include <cstdint>

// A board of the ISA bus decodes the low ten address bits unless it says otherwise, so it also
// answers every 400 hex above its own ports.
constexpr int IsaDecodedBits = 10;

struct TAddressDecode {
    // The address bits the jumpers set, one run of adjacent bits: its value is the highest
    // address they give, and its lowest bit the step between the addresses they give.
    std::uint32_t JumperMask{0};
    // The ports the board takes from its base, the base included.
    std::uint32_t PortCount{1};
    // The low address bits the board decodes (10 to 16): it answers again every 2 to that power
    // above its ports, up to the last port there is; a board that decodes all 16 has no aliases.
    int DecodedBits{IsaDecodedBits};

    // The address the jumpers give for a typed one: the bits they do not set are dropped.
    constexpr std::uint32_t JumperAddress(std::uint32_t Typed) const { return Typed & JumperMask; }
    // The highest address the jumpers give.
    constexpr std::uint32_t Highest() const { return JumperMask; }
    // The step between the addresses the jumpers give: the lowest bit they set.
    constexpr std::uint32_t Step() const { return JumperMask & (~JumperMask + 1); }
    // The last port of the board at Base.
    constexpr std::uint32_t LastPort(std::uint32_t Base) const { return Base + PortCount - 1; }
    // How far apart the board's copies of its ports lie.
    constexpr std::uint32_t AliasStep() const { return std::uint32_t(1) << DecodedBits; }
};
