// LLMVWDM.cpp: the entry slots, their table in resolution order, and the binding itself.
#include "driver/LLMVWDM.h"

#include <type_traits>

#include "driver/LLMVWDMTesting.h"

namespace LLMVWDM {

#define MVWDM_EXPORT(Name, Result, Parameters) Result(*Name) Parameters{nullptr};
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT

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

// The maker's library has 33 exports; a line lost from the list would leave a row unnamed.
static_assert(DriverExportCount == 33);

const std::array<TDriverExport, DriverExportCount> DriverExports{
#define MVWDM_EXPORT(Name, Result, Parameters) Export<Name>(#Name),
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT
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
