// ResourceFacts.cpp: the maps and the devices of one computer, read together.
#include "setupctrls/check/ResourceFacts.h"

#include "setupctrls/check/DevicesPresent.h"

TResourceFacts ReadResourceFacts(const std::string& Root)
{
    TResourceFacts Facts;
    Facts.Maps = ReadResourceMaps(Root + "/proc/ioports", Root + "/proc/interrupts");
    ReadDevicesPresent(Root, Facts);
    return Facts;
}
