// VarneRegisters.h: KT-VARNE's four ports at its base address as this program uses them, written
// once for the installation test and the simulated board alike. Bit n of an inputs or relays port
// is input or relay n of its eight, counted from the port's first.
//   base+0  read: inputs 0-7.  write: bit 0 set enables the change-of-state interrupt, clear
//           disables it (disabled at power-up)
//   base+1  read: inputs 8-15, and acknowledges a pending change-of-state interrupt
//   base+2  relays 0-7: the latch, written to switch them and read back as it stands
//   base+3  relays 8-15, the same
// The relays' latch is clear at power-up, and only a write changes it, so its ports hold still.
#pragma once

#include <cstdint>

#include "app/VarneBoard.h"

namespace VarnePort {

inline constexpr std::uint32_t InputsLow = 0;
inline constexpr std::uint32_t InputsHigh = 1;
inline constexpr std::uint32_t RelaysLow = 2;
inline constexpr std::uint32_t RelaysHigh = 3;

// What a write to InputsLow sets to enable the change-of-state interrupt.
inline constexpr std::uint8_t ChangeInterruptEnable = 0x01;

// What an ISA read returns where no device drives the data lines: the bus floats high.
inline constexpr std::uint8_t FloatingBus = 0xFF;

}  // namespace VarnePort

static_assert(VarnePort::RelaysHigh + 1 == VarneDecode.PortCount, "the board takes four ports from its base");
