// SolanCard.h: what the KT-SOLAN card looks like through the driver library: where its cards
// sit, where each channel's latest conversion is read, and what its reference reads as.
// Both the program and the simulated library go by these numbers.
#pragma once

#include <cstdint>

namespace SolanCard {

inline constexpr std::uint8_t Channels = 8;

// Cards are addressed from 300 hex upward, one 32-byte window each.
inline constexpr std::uint32_t FirstBase = 0x300;
inline constexpr std::uint32_t BaseStep = 0x20;
// A card answers every port of its window, from its base address on.
inline constexpr std::uint32_t WindowSize = 0x20;

// The card converts all channels in turn; channel n's latest 16-bit result is the word at
// offset 2n from the base address.
inline constexpr std::uint32_t ChannelOffset(std::uint8_t Channel) { return 2u * Channel; }

// A converter code spans -10 V (0) to +10 V (65536) in steps of 20 V / 65536. During
// calibration every channel reads the on-board 2.5 V reference, code 40960.
inline constexpr int ZeroCode = 32768;
inline constexpr double VoltsPerCode = 10.0 / 32768;
inline constexpr int ReferenceCode = 40960;

// Further from the reference than this, a reading tells of a fault, not of a converter to trim.
inline constexpr int UsableDeviation = 256;

// What a read returns where no card answers.
inline constexpr std::uint16_t FloatingBus = 0xFFFF;

}  // namespace SolanCard
