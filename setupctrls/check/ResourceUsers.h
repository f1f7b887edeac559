// ResourceUsers.h: who uses a range of ports or an interrupt, by everything the facts know: the
// kernel's maps, the other boards and the devices present. The verdicts and the suggestions
// both ask here, so that they never disagree. Standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setupctrls/check/ResourceFacts.h"

// The last port of the ISA bus, up to which a board's aliases reach.
constexpr std::uint32_t LastPort = 0xFFFF;

enum TUserSource : std::uint8_t {
    usKernel,  // a driver holds it now
    usBoard,   // another board takes it
    usDevice,  // a device here normally uses it, whether or not a driver holds it now
};

struct TPortUser {
    TUserSource Source{usKernel};
    // For a sentence: "network card (ne)", "card 0 of the maker's driver".
    std::string Name;
    // For a status bar: "network card".
    std::string Words;
    // The user's own range.
    std::uint64_t First{0};
    std::uint64_t Last{0};
    // Where it meets the ports asked about: 0 where it meets them directly, else the first port
    // of their alias that it uses.
    std::uint32_t Alias{0};
};

// The user of First..Last, and of the board's copies of them every AliasStep above where Last
// lies below AliasStep (the board decodes only the address bits below it): a direct user before
// any alias, and at each the kernel's before a board before a device.
std::optional<TPortUser> FindPortUser(const TResourceFacts& Facts, std::uint32_t First, std::uint32_t Last,
                                      std::uint32_t AliasStep);

struct TInterruptUsers {
    // The owners the kernel's line names, each once, named for a technician: a device present
    // by its name there ("serial port COM1 (ttyS0)" for "ttyS0"). Words are for a status bar.
    std::vector<std::string> KernelNames;
    std::vector<std::string> KernelWords;
    std::vector<const TOtherBoard*> Boards;
    std::vector<const TDevicePresent*> Devices;
};

// Interrupt 0 stands for none here, so nothing uses it.
TInterruptUsers FindInterruptUsers(const TResourceFacts& Facts, int Irq);
