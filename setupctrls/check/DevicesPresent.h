// DevicesPresent.h: the devices a computer has, read from what Linux shows every user of them:
// its serial ports (/sys/class/tty), its parallel ports (/proc/sys/dev/parport and the port
// map), the devices its firmware reports (/sys/bus/pnp/devices) and its PCI functions'
// interrupts (/sys/bus/pci/devices). Standard library only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setupctrls/check/ResourceFacts.h"

class TSkipped;

// One device's resources as the firmware reports them in /sys/bus/pnp/devices/*/resources.
struct TPnpResources {
    // "state = disabled": the device decodes nothing now.
    bool Active{true};
    // Its own ports ("io 0x3f8-0x3ff"); the ranges a bridge passes on to the bus behind it
    // ("io 0x0-0xcf7 window") and resources the firmware marks "disabled" are left out.
    std::vector<TDevicePresent::TSpan> Ports;
    // Its ISA interrupts ("irq 4"); a higher number is no ISA interrupt and is left out.
    std::vector<int> Irqs;
};

// Lines that are not what the kernel writes (a range backwards, a number too large for its
// kind, a word where a number belongs) are skipped.
TPnpResources ParsePnpResources(std::string_view Text);

// Reads the devices under Root ("" for this computer) into Facts.Devices and sets
// Facts.DevicesListed and Facts.PciListed. Facts.Maps must be read already: the ports the serial
// and parallel drivers claim there stand for devices too. A file missing or unreadable gives
// less; Skipped, where given, hears of files refused or cut and of entries left out.
void ReadDevicesPresent(const std::string& Root, TResourceFacts& Facts, TSkipped* Skipped = nullptr);
