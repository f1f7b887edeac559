// DriverLibraryChecks.h: included last by a library that defines the driver's exports, after
// its definitions. Each export must have exactly its binding slot's type, and no C++ overload of
// the same name may stand beside it: a function defined outside extern "C" with other parameters
// would be exported under a mangled name, and the binding would not find it.
#pragma once

#include <type_traits>

#include "driver/LLMVWDM.h"

#define MVWDM_EXPORT(Name, Result, Parameters)                                     \
    static_assert(std::is_same_v<decltype(&::Name), decltype(LLMVWDM::Name)>, \
                  #Name " must have the signature of the driver's list");
#include "driver/DriverExports.def"
#undef MVWDM_EXPORT
