// DriverLibrary.h: the driver library's exports declared as a library that provides them
// declares them, for the simulated and the fake libraries. Their definitions must match the
// list: C functions of one name cannot differ in type, so a wrong signature does not compile.
// DriverLibraryChecks.h, included after the definitions, catches the rest.
#pragma once

#include <cstdint>

extern "C" {
#define MVWDM_EXPORT(Name, Result, Parameters) Result Name Parameters;
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT
}
