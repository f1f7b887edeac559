// SimulatedExports.cpp: every export of the driver's list as a simulated library has it when it
// simulates nothing there: a read finds the bus floating (all ones), a write and a wait do
// nothing. The definitions are weak, so that a library's own definition of a name takes its place.
#include <cstdint>
#include <type_traits>

#include "driver/DriverLibrary.h"

namespace {

template <class Result>
Result NothingThere()
{
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (std::is_signed_v<Result>)
        return 0;
    else
        return Result(~Result(0));
}

}  // namespace

extern "C" {
#define MVWDM_EXPORT(Name, Result, Parameters) \
    __attribute__((weak)) Result Name Parameters { return NothingThere<Result>(); }
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT
}

#include "driver/DriverLibraryChecks.h"
