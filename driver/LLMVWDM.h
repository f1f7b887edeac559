// LLMVWDM.h: run-time binding of the maker's driver library. The settings program starts and
// works as a jumper guide without the driver; BindDriverLibrary finds the library, when it is
// installed, and fills the entry slots below with its 33 exports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/system/Library.h"

// The module's names sit in their own namespace, so the slots never share a symbol name with
// the library's exports they hold.
namespace LLMVWDM {

#ifdef _WIN32
inline constexpr char DriverLibraryName[] = "MVWDM.dll";
#else
inline constexpr char DriverLibraryName[] = "libMVWDM.so";
#endif

// Entry slots, one per export of DriverExports.def and named after it: the export's address,
// or null. All null at program start. GetNumCards returns the number of installed cards, 0 or
// less meaning none, and QueryBARBase(card, 0) a card's base address: the card query asks both
// on a thread of its own, never on the window's. KT-SOLAN's calibration reads channels through
// RelInPort, on its reader's thread. The other slots are bound and checked, never called.
#define MVWDM_EXPORT(Name, Result, Parameters) extern Result(*Name) Parameters;
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT

// How many exports the list holds.
inline constexpr std::size_t DriverExportCount = 0
#define MVWDM_EXPORT(Name, Result, Parameters) +1
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT
    ;

// True only after a binding that loaded the library and found all 33 exports.
extern bool DriverAvailable;

// Binds the library once per process. Without the library it returns and leaves every slot as
// it was. Otherwise it resolves all 33 names in table order into their slots and sets
// DriverAvailable when none is missing. After a failed or partial binding the next call loads
// the library again and resolves every name anew. The library is never unloaded. It takes no
// lock: no other thread may read or write the slots while it runs, and whoever reads them
// afterwards on another thread must first learn through a lock that the binding has ended (as
// the card query's answer tells).
void BindDriverLibrary();

// One export in resolution order: its name, and its slot read and written untyped.
struct TDriverExport {
    const char* Name;
    TProcAddress (*Slot)();
    void (*SetSlot)(TProcAddress Address);
};

extern const std::array<TDriverExport, DriverExportCount> DriverExports;

}  // namespace LLMVWDM
