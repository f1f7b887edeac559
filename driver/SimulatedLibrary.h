// SimulatedLibrary.h: what the simulated driver libraries share: their settings read from the
// environment, and the time a call takes. Each library defines the exports it simulates; the
// rest come from SimulatedExports.cpp.
#pragma once

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace SimulatedLibrary {

// The whole variable as a number in Base, or Default when it is unset or not one.
inline std::int32_t NumberSetting(const char* Name, std::int32_t Default, int Base = 10)
{
    const char* Text = std::getenv(Name);
    if (Text == nullptr)
        return Default;
    const char* End = Text + std::strlen(Text);
    std::int32_t Value = 0;
    auto [Stop, Error] = std::from_chars(Text, End, Value, Base);
    return Error == std::errc() && Stop == End ? Value : Default;
}

// Set to anything but "" or "0".
inline bool FlagSetting(const char* Name)
{
    const char* Text = std::getenv(Name);
    return Text != nullptr && *Text != '\0' && std::strcmp(Text, "0") != 0;
}

inline void TakeTime(std::int32_t Milliseconds)
{
    if (Milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

}  // namespace SimulatedLibrary
