// LLMVWDM.h: run-time binding of the maker's driver library. The settings program starts and
// works as a jumper guide without the driver; BindDriverLibrary finds the library, when it is
// installed, and fills the entry slots below with its 33 exports.
#pragma once

#include <array>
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

// Entry slots, one per export and named after it: the export's address, or null. All null at
// program start. Only GetNumCards is called by this program: it returns the number of installed
// cards, 0 or less meaning none. The other 32 are bound and checked, never called; their
// signatures are this binding's own reading of the library (card numbers count from 0, ports
// are I/O addresses, "Rel" ports are offsets from the card's base address).
extern std::int32_t (*GetNumCards)();
extern std::int32_t (*QueryCardInfo)(std::int32_t CardNum, std::int32_t* DeviceId, std::int32_t* BusNumber,
                                     std::int32_t* SlotNumber);
extern std::uint32_t (*QueryBARBase)(std::int32_t CardNum, std::int32_t BARIndex);
extern std::int32_t (*WaitForIRQ)(std::int32_t CardNum);
extern std::int32_t (*COSWaitForIRQ)(std::int32_t CardNum, std::uint32_t* ChangedInputs);
extern std::int32_t (*WDGHandleIRQ)(std::int32_t CardNum);
extern std::int32_t (*AbortRequest)(std::int32_t CardNum);
extern std::int32_t (*CloseCard)(std::int32_t CardNum);
extern std::int32_t (*WDGInit)(std::int32_t CardNum);
extern std::int32_t (*WDGSetTimeout)(std::int32_t CardNum, std::uint32_t Milliseconds);
extern std::int32_t (*WDGSetResetDuration)(std::int32_t CardNum, std::uint32_t Milliseconds);
extern std::int32_t (*WDGPet)(std::int32_t CardNum);
extern std::int32_t (*WDGReadTemp)(std::int32_t CardNum);
extern std::int32_t (*WDGReadStatus)(std::int32_t CardNum);
extern std::int32_t (*WDGStart)(std::int32_t CardNum);
extern std::int32_t (*WDGStop)(std::int32_t CardNum);
extern void (*EmergencyReboot)();
extern std::uint8_t (*InPortB)(std::uint32_t Port);
extern void (*OutPortB)(std::uint32_t Port, std::uint8_t Value);
extern std::uint16_t (*InPort)(std::uint32_t Port);
extern void (*OutPort)(std::uint32_t Port, std::uint16_t Value);
extern std::uint32_t (*InPortL)(std::uint32_t Port);
extern void (*OutPortL)(std::uint32_t Port, std::uint32_t Value);
extern std::uint32_t (*InPortDWord)(std::uint32_t Port);
extern void (*OutPortDWord)(std::uint32_t Port, std::uint32_t Value);
extern std::uint8_t (*RelInPortB)(std::int32_t CardNum, std::uint32_t Offset);
extern void (*RelOutPortB)(std::int32_t CardNum, std::uint32_t Offset, std::uint8_t Value);
extern std::uint16_t (*RelInPort)(std::int32_t CardNum, std::uint32_t Offset);
extern void (*RelOutPort)(std::int32_t CardNum, std::uint32_t Offset, std::uint16_t Value);
extern std::uint32_t (*RelInPortL)(std::int32_t CardNum, std::uint32_t Offset);
extern void (*RelOutPortL)(std::int32_t CardNum, std::uint32_t Offset, std::uint32_t Value);
extern std::uint32_t (*RelInPortDWord)(std::int32_t CardNum, std::uint32_t Offset);
extern void (*RelOutPortDWord)(std::int32_t CardNum, std::uint32_t Offset, std::uint32_t Value);

// True only after a binding that loaded the library and found all 33 exports.
extern bool DriverAvailable;

// Binds the library once per process. Without the library it returns and leaves every slot as
// it was. Otherwise it resolves all 33 names in table order into their slots and sets
// DriverAvailable when none is missing. After a failed or partial binding the next call loads
// the library again and resolves every name anew. The library is never unloaded.
void BindDriverLibrary();

// One export in resolution order: its name, and its slot read and written untyped.
struct TDriverExport {
    const char* Name;
    TProcAddress (*Slot)();
    void (*SetSlot)(TProcAddress Address);
};

extern const std::array<TDriverExport, 33> DriverExports;

}  // namespace LLMVWDM
