// DesktopKeys.h: the toolkit's key codes that tests press, by name, so that test files need no
// toolkit header. The values are the toolkit's own and never change.
#pragma once

namespace DesktopKey {
constexpr int Escape = 0x01000000;
constexpr int Tab = 0x01000001;
constexpr int Backtab = 0x01000002;  // Tab with Shift held, as the desktop sends it
constexpr int Backspace = 0x01000003;
constexpr int Return = 0x01000004;
constexpr int Enter = 0x01000005;  // the keypad's
constexpr int Delete = 0x01000007;
constexpr int Home = 0x01000010;
constexpr int End = 0x01000011;
constexpr int Left = 0x01000012;
constexpr int Up = 0x01000013;
constexpr int Right = 0x01000014;
constexpr int Down = 0x01000015;
constexpr int F4 = 0x01000033;
constexpr int Digit1 = 0x31;
constexpr int Digit4 = 0x34;
constexpr int A = 0x41;
constexpr int C = 0x43;
constexpr int D = 0x44;
constexpr int F = 0x46;
constexpr int K = 0x4B;
constexpr int P = 0x50;
constexpr int R = 0x52;
constexpr int S = 0x53;
constexpr int T = 0x54;
constexpr int V = 0x56;
constexpr int X = 0x58;
constexpr int Z = 0x5A;
constexpr int Eacute = 0xC9;
}  // namespace DesktopKey
