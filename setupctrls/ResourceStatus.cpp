// ResourceStatus.cpp: reading the maps on demand and writing verdicts into a status bar.
#include "setupctrls/ResourceStatus.h"

#include "platform/widgets/ComCtrls.h"
#include "setupctrls/ResourceVerdict.h"

namespace {

// Keeps the maps last read and turns them into status bar text. ReadMaps fills them through the
// replaceable reader held here, or from the real files when that is empty; the Show methods then
// work out a verdict from that copy and pass it to Tell.
TResourceMapsReader& Reader()
{
    static TResourceMapsReader Current;
    return Current;
}

}  // namespace

void SetResourceMapsReader(TResourceMapsReader Value)
{
    Reader() = std::move(Value);
}

void TResourceStatus::ReadMaps()
{
    FMaps = Reader() ? Reader()() : ReadResourceMaps();
}

void TResourceStatus::ShowAddress(TStatusBar* Bar, std::uint32_t Typed) const
{
    if (!FMaps)
        return;
    const TResourceVerdict Verdict = AddressVerdictOf(Typed);
    Tell(Bar, Verdict.Short, Verdict.Full);
}

void TResourceStatus::ShowInterrupt(TStatusBar* Bar, int Irq) const
{
    if (!FMaps)
        return;
    const TResourceVerdict Verdict = InterruptVerdictOf(Irq);
    Tell(Bar, Verdict.Short, Verdict.Full);
}

TResourceVerdict TResourceStatus::AddressVerdictOf(std::uint32_t Typed) const
{
    // value() throws std::bad_optional_access if ReadMaps has not run, whereas ShowAddress checks
    // first and returns.
    return AddressVerdict(FMaps.value().Ports, Typed);
}

TResourceVerdict TResourceStatus::InterruptVerdictOf(int Irq) const
{
    return InterruptVerdict(FMaps.value().Interrupts, Irq);
}

void TResourceStatus::Tell(TStatusBar* Bar, const std::string& Short, const std::string& Full)
{
    Bar->SetPanelText(0, Short);
    Bar->SetHint(Full);
    // The bar's own setting must count, or a parent with hints off would hide the full text.
    Bar->SetParentShowHint(false);
    Bar->SetShowHint(true);
    Bar->SetAccessibleName(Full);
}

void TResourceStatus::Clear(TStatusBar* Bar)
{
    Tell(Bar, "", "");
}
