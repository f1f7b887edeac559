// FileWriteError_p.h: how the system layer words a write that the system refused, for the
// whole-file write and the shared files alike: "Cannot write FILE: the system's reason".
#pragma once

#include <string>

#ifdef _WIN32
using TSystemError = unsigned long;  // GetLastError's DWORD
#else
using TSystemError = int;  // errno
#endif

// Throws EFileWriteError naming FileName and the system's words for Error.
[[noreturn]] void ThrowFileWriteError(const std::string& FileName, TSystemError Error);
