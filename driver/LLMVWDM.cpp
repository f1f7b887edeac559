// LLMVWDM.cpp: the entry slots, their table in resolution order, and the binding itself.
#include "driver/LLMVWDM.h"

#include <type_traits>

#include "driver/LLMVWDMTesting.h"

namespace LLMVWDM {

std::int32_t (*GetNumCards)(){nullptr};
std::int32_t (*QueryCardInfo)(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*){nullptr};
std::uint32_t (*QueryBARBase)(std::int32_t, std::int32_t){nullptr};
std::int32_t (*WaitForIRQ)(std::int32_t){nullptr};
std::int32_t (*COSWaitForIRQ)(std::int32_t, std::uint32_t*){nullptr};
std::int32_t (*WDGHandleIRQ)(std::int32_t){nullptr};
std::int32_t (*AbortRequest)(std::int32_t){nullptr};
std::int32_t (*CloseCard)(std::int32_t){nullptr};
std::int32_t (*WDGInit)(std::int32_t){nullptr};
std::int32_t (*WDGSetTimeout)(std::int32_t, std::uint32_t){nullptr};
std::int32_t (*WDGSetResetDuration)(std::int32_t, std::uint32_t){nullptr};
std::int32_t (*WDGPet)(std::int32_t){nullptr};
std::int32_t (*WDGReadTemp)(std::int32_t){nullptr};
std::int32_t (*WDGReadStatus)(std::int32_t){nullptr};
std::int32_t (*WDGStart)(std::int32_t){nullptr};
std::int32_t (*WDGStop)(std::int32_t){nullptr};
void (*EmergencyReboot)(){nullptr};
std::uint8_t (*InPortB)(std::uint32_t){nullptr};
void (*OutPortB)(std::uint32_t, std::uint8_t){nullptr};
std::uint16_t (*InPort)(std::uint32_t){nullptr};
void (*OutPort)(std::uint32_t, std::uint16_t){nullptr};
std::uint32_t (*InPortL)(std::uint32_t){nullptr};
void (*OutPortL)(std::uint32_t, std::uint32_t){nullptr};
std::uint32_t (*InPortDWord)(std::uint32_t){nullptr};
void (*OutPortDWord)(std::uint32_t, std::uint32_t){nullptr};
std::uint8_t (*RelInPortB)(std::int32_t, std::uint32_t){nullptr};
void (*RelOutPortB)(std::int32_t, std::uint32_t, std::uint8_t){nullptr};
std::uint16_t (*RelInPort)(std::int32_t, std::uint32_t){nullptr};
void (*RelOutPort)(std::int32_t, std::uint32_t, std::uint16_t){nullptr};
std::uint32_t (*RelInPortL)(std::int32_t, std::uint32_t){nullptr};
void (*RelOutPortL)(std::int32_t, std::uint32_t, std::uint32_t){nullptr};
std::uint32_t (*RelInPortDWord)(std::int32_t, std::uint32_t){nullptr};
void (*RelOutPortDWord)(std::int32_t, std::uint32_t, std::uint32_t){nullptr};

bool DriverAvailable{false};

namespace {

// A table row for one slot: the untyped address goes in and out as the slot's own type.
template <auto& Slot>
constexpr TDriverExport Export(const char* Name)
{
    using TSlot = std::remove_reference_t<decltype(Slot)>;
    return {Name, [] { return reinterpret_cast<TProcAddress>(Slot); },
            [](TProcAddress Address) { Slot = reinterpret_cast<TSlot>(Address); }};
}

}  // namespace

const std::array<TDriverExport, 33> DriverExports{
    Export<GetNumCards>("GetNumCards"),
    Export<QueryCardInfo>("QueryCardInfo"),
    Export<QueryBARBase>("QueryBARBase"),
    Export<WaitForIRQ>("WaitForIRQ"),
    Export<COSWaitForIRQ>("COSWaitForIRQ"),
    Export<WDGHandleIRQ>("WDGHandleIRQ"),
    Export<AbortRequest>("AbortRequest"),
    Export<CloseCard>("CloseCard"),
    Export<WDGInit>("WDGInit"),
    Export<WDGSetTimeout>("WDGSetTimeout"),
    Export<WDGSetResetDuration>("WDGSetResetDuration"),
    Export<WDGPet>("WDGPet"),
    Export<WDGReadTemp>("WDGReadTemp"),
    Export<WDGReadStatus>("WDGReadStatus"),
    Export<WDGStart>("WDGStart"),
    Export<WDGStop>("WDGStop"),
    Export<EmergencyReboot>("EmergencyReboot"),
    Export<InPortB>("InPortB"),
    Export<OutPortB>("OutPortB"),
    Export<InPort>("InPort"),
    Export<OutPort>("OutPort"),
    Export<InPortL>("InPortL"),
    Export<OutPortL>("OutPortL"),
    Export<InPortDWord>("InPortDWord"),
    Export<OutPortDWord>("OutPortDWord"),
    Export<RelInPortB>("RelInPortB"),
    Export<RelOutPortB>("RelOutPortB"),
    Export<RelInPort>("RelInPort"),
    Export<RelOutPort>("RelOutPort"),
    Export<RelInPortL>("RelInPortL"),
    Export<RelOutPortL>("RelOutPortL"),
    Export<RelInPortDWord>("RelInPortDWord"),
    Export<RelOutPortDWord>("RelOutPortDWord"),
};

void BindDriverLibrary()
{
    if (DriverAvailable)
        return;
    // Loaded by bare name through the system's search only. The handle is not kept: the library
    // stays loaded for the rest of the process, and a repeated load only adds a reference.
    TModuleHandle Library = LoadLibraryA(DriverLibraryName);
    if (Library == nullptr)
        return;
    bool AllFound = true;
    for (const TDriverExport& Entry : DriverExports) {
        TProcAddress Address = GetProcAddress(Library, Entry.Name);
        Entry.SetSlot(Address);
        AllFound = AllFound && Address != nullptr;
    }
    DriverAvailable = AllFound;
}

void ResetDriverBinding()
{
    for (const TDriverExport& Entry : DriverExports)
        Entry.SetSlot(nullptr);
    DriverAvailable = false;
}

}  // namespace LLMVWDM
