// ResourceFacts.cpp: the maps and the devices of one computer, read together.
#include "setupctrls/check/ResourceFacts.h"

#include <algorithm>
#include <filesystem>

#include "setupctrls/check/DevicesPresent.h"
#include "setupctrls/check/KernelFiles.h"
#include "setupctrls/check/OwnerNames.h"

namespace {

// Gathers one computer's facts into a single record, maps first, then devices, then whether ACPI
// is there, with one shared list of notes on what was left out.
bool HasAcpi(const std::string& Root, const TInterruptMap& Interrupts)
{
    // Taking an error code keeps is_directory from throwing; a failure counts as no folder and the
    // interrupt owners decide.
    std::error_code Fault;
    if (std::filesystem::is_directory(Root + "/sys/firmware/acpi", Fault))
        return true;
    return std::any_of(Interrupts.Uses.begin(), Interrupts.Uses.end(), [](const TInterruptUse& Use) {
        const std::vector<std::string> Owners = DistinctOwners(Use.Owners);
        return std::find(Owners.begin(), Owners.end(), "acpi") != Owners.end();
    });
}

}  // namespace

TResourceFacts ReadResourceFacts(const std::string& Root)
{
    TResourceFacts Facts;
    TSkipped Skipped;
    Facts.Maps = ReadResourceMaps(Root + "/proc/ioports", Root + "/proc/interrupts", Root + "/proc/dma", &Skipped);
    // Must follow the maps, since it also draws devices from the ports claimed there.
    ReadDevicesPresent(Root, Facts, &Skipped);
    Facts.AcpiSeen = HasAcpi(Root, Facts.Maps.Interrupts);
    // Copied last, once both readers have added their notes.
    Facts.Skipped = Skipped.Notes();
    return Facts;
}
