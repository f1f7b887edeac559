// OwnerNames.h: the users of ports and interrupts named for a technician, with the system's own
// name in brackets: "keyboard controller (i8042)", "serial port COM1 (ttyS0)". Standard library
// only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDevicePresent;

// No port is known for a name.
constexpr std::uint64_t NoPort = ~std::uint64_t(0);

// What a technician calls what the system names SystemName (a driver, a kernel's range, a
// device, a firmware id such as "PNP0501"): "keyboard controller" for "i8042". FirstPort, where
// known, names a serial or parallel port by its usual place ("serial port COM1"). Empty for a
// name this program does not know.
std::string OwnerWords(std::string_view SystemName, std::uint64_t FirstPort = NoPort);

// The words and the system's name in brackets; a name this program does not know, as the
// system gives it.
std::string OwnerName(std::string_view SystemName, std::uint64_t FirstPort = NoPort);
std::string OwnerName(const TDevicePresent& Device);

// What a technician calls a PCI function of this class (the class, subclass and interface as
// sysfs gives them, 0x0c0320): "USB controller"; "PCI device" for a class not known here.
std::string PciClassWords(std::uint32_t Class);

// The words for an owner of interrupt Irq in /proc/interrupts: as OwnerWords, but the keyboard
// controller's driver on interrupt 12 is the PS/2 mouse's.
std::string InterruptOwnerWords(std::string_view Owner, int Irq);
std::string InterruptOwnerName(std::string_view Owner, int Irq);

// The owners a line of /proc/interrupts ends with ("i8042, i8042"), each once, in their order.
std::vector<std::string> DistinctOwners(std::string_view Owners);
