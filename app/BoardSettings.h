// BoardSettings.h: the KT-VARNE settings a command line gives for a setup sheet, each checked
// against what the board can do before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/CommandLine.h"

// What is not given stays as the program starts with it.
struct TBoardSettings {
    std::optional<std::uint32_t> Address;
    // 0 for none.
    std::optional<int> Irq;
    std::optional<std::vector<int>> Filters;
    // "auto": the setting the resource check finds free, chosen once the settings are applied.
    bool AddressAuto{false};
    bool IrqAuto{false};
    // --test-installed: the installation test at Address instead of a sheet.
    bool TestInstalled{false};
};

// The interrupts the board's jumpers can select.
extern const std::vector<int> BoardInterrupts;

// The address a text names as a technician writes it, in the address edit and on the command
// line alike: hexadecimal digits of either case, with "0x" or "0X" before them or without, and a
// value of at most 32 bits. Nothing for any other text: an empty one, a sign, a space. Whether
// the jumpers can give the address is not asked here.
std::optional<std::uint32_t> AddressNamed(std::string_view Text);

// Why the jumpers cannot set the board to Address, in a sentence that begins with the address
// ("400 is beyond 3FC, the highest address the jumpers can give"); empty for an address they
// can give. The command line and the address edit both refuse in these words.
std::string AddressRefusal(std::uint32_t Address);

// Why a text names no address, in the same manner: "'3 04' is not a hexadecimal address".
std::string NoAddressRefusal(const std::string& Text);

// The interrupt a text names as a technician types it, in any case: "5", "IRQ5", "irq 5",
// " 12 ", or "none" (0). Nothing for a text that names no interrupt the jumpers can select.
std::optional<int> InterruptNamed(std::string_view Text);

// --address, --irq, --filters and --test-installed.
std::vector<TCommandOption> BoardOptions();

// Reads the board's options into Settings; what is wrong with the first bad value, or empty.
std::string ReadBoardSettings(const TCommandLine& Line, TBoardSettings& Settings);
