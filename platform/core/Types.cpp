// Types.cpp: the fixed palette behind the system colours. The classic desktop values are used
// so that drawings (jumper backgrounds, panel faces) look the same on every machine.
#include "platform/core/Types.h"

TColor ColorToRGB(TColor Color)
{
    if ((std::uint32_t(Color) & 0xFF000000u) != 0x80000000u)
        return Color & 0xFFFFFF;
    switch (Color & 0xFF) {
    case 0: return RGB(200, 200, 200);
    case 1: return RGB(0, 128, 128);
    case 2: return RGB(0, 84, 227);
    case 5: return clWhite;
    case 6: return clBlack;
    case 8: return clBlack;
    case 13: return RGB(0, 120, 215);
    case 14: return clWhite;
    case 15: return RGB(240, 240, 240);
    case 16: return RGB(160, 160, 160);
    case 17: return RGB(109, 109, 109);
    case 18: return clBlack;
    case 20: return clWhite;
    case 24: return RGB(255, 255, 225);
    default: return RGB(192, 192, 192);
    }
}
