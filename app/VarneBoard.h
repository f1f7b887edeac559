// VarneBoard.h: the KT-VARNE board's facts as this program uses them. Its eight address jumpers
// set address bits 2 to 9, so they give the addresses up to 3FC in steps of 4; the board takes
// the four ports from its base, and it decodes ten address bits, so it also answers every
// 400 hex above them. The resource check, the window and the command line all go by this.
#pragma once

#include "setupctrls/check/AddressDecode.h"

inline constexpr TAddressDecode VarneDecode{.JumperMask = 0x3FC, .PortCount = 4, .DecodedBits = 10};
