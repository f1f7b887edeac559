// KernelFilesFuzz.cpp: any bytes as each text the resource check reads from /proc and /sys (the
// port map, the interrupt map, the DMA map and a firmware device's resources), then the verdicts
// on the machine those maps describe. What the parsers keep must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setupctrls/check/DevicesPresent.h"
#include "setupctrls/check/KernelFiles.h"
#include "setupctrls/check/ResourceVerdict.h"

namespace {

void Require(bool Holds)
{
    if (!Holds)
        std::abort();
}

void CheckRanges(const std::vector<TPortRange>& Ranges)
{
    for (const TPortRange& Range : Ranges) {
        Require(Range.First <= Range.Last);
        CheckRanges(Range.Children);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TResourceFacts Facts;
    Facts.Maps.Ports = ParsePortMap(Text);
    Facts.Maps.Interrupts = ParseInterruptMap(Text);
    Facts.Maps.Dma = ParseDmaMap(Text);
    CheckRanges(Facts.Maps.Ports.Ranges);
    Require(Facts.Maps.Interrupts.Uses.size() <= MaxListEntries);
    for (const TInterruptUse& Use : Facts.Maps.Interrupts.Uses)
        Require(Use.Irq >= 0 && Use.Irq < 16 && !Use.Owners.empty());
    for (const TDmaUse& Use : Facts.Maps.Dma.Uses)
        Require(Use.Channel >= 0 && Use.Channel < 8);

    const TPnpResources Resources = ParsePnpResources(Text);
    for (const TDevicePresent::TSpan& Span : Resources.Ports)
        Require(Span.First <= Span.Last);
    for (const int Irq : Resources.Irqs)
        Require(Irq >= 0 && Irq < 16);
    Facts.Devices.push_back({"device", "pnp 00:00", Resources.Ports, Resources.Irqs});
    Facts.DevicesListed = true;

    for (int Irq = 0; Irq < 16; ++Irq)
        Require(!InterruptVerdict(Facts, Irq).Short.empty());
    for (std::uint32_t Base : {0x100u, 0x200u, 0x300u, 0x3F8u})
        Require(!RangeVerdict(Facts, Base, Base + 7).Short.empty());
    return 0;
}
