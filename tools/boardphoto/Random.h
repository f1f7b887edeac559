// Random.h: seeded randomness that is identical on every machine.
// The photograph is committed, so regenerating it must give the same bytes;
// the C library's rand() differs between platforms and is never used here.
#pragma once

#include <cstdint>

namespace boardphoto {

// PCG32 (XSH RR): small, fast and well distributed; used for the jitter of
// hand-placed details such as solder blobs and silkscreen wear.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) { FState = Seed * 6364136223846793005ULL + 1442695040888963407ULL; }

    std::uint32_t Next()
    {
        std::uint64_t Old = FState;
        FState = Old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto Xorshifted = static_cast<std::uint32_t>(((Old >> 18u) ^ Old) >> 27u);
        auto Rotation = static_cast<std::uint32_t>(Old >> 59u);
        return (Xorshifted >> Rotation) | (Xorshifted << ((32 - Rotation) & 31));
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Between(float Low, float High) { return Low + (High - Low) * Unit(); }

private:
    std::uint64_t FState;
};

// A stateless hash of a lattice point, so texture can be sampled at any
// position in any order and still come out the same.
inline float LatticeValue(std::int32_t X, std::int32_t Y, std::uint32_t Seed)
{
    std::uint32_t H = static_cast<std::uint32_t>(X) * 0x8da6b343u ^ static_cast<std::uint32_t>(Y) * 0xd8163841u ^ Seed * 0xcb1ab31fu;
    H ^= H >> 15;
    H *= 0x2c1b3c6du;
    H ^= H >> 12;
    H *= 0x297a2d39u;
    H ^= H >> 15;
    return static_cast<float>(H >> 8) / 16777216.0f;
}

// Smoothly interpolated value noise in [0, 1) with features CellSize apart.
inline float ValueNoise(float X, float Y, float CellSize, std::uint32_t Seed)
{
    float Gx = X / CellSize;
    float Gy = Y / CellSize;
    auto Ix = static_cast<std::int32_t>(Gx >= 0 ? Gx : Gx - 1);
    auto Iy = static_cast<std::int32_t>(Gy >= 0 ? Gy : Gy - 1);
    float Fx = Gx - static_cast<float>(Ix);
    float Fy = Gy - static_cast<float>(Iy);
    float Sx = Fx * Fx * (3 - 2 * Fx);
    float Sy = Fy * Fy * (3 - 2 * Fy);
    float Top = LatticeValue(Ix, Iy, Seed) + (LatticeValue(Ix + 1, Iy, Seed) - LatticeValue(Ix, Iy, Seed)) * Sx;
    float Bottom = LatticeValue(Ix, Iy + 1, Seed) + (LatticeValue(Ix + 1, Iy + 1, Seed) - LatticeValue(Ix, Iy + 1, Seed)) * Sx;
    return Top + (Bottom - Top) * Sy;
}

} // namespace boardphoto
