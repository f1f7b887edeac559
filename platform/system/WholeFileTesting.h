// WholeFileTesting.h: for tests only. The system call that writes the temporary file can be
// replaced, so that a test fails a write at any byte it chooses, as a disk that fills would.
#pragma once

#include <cstddef>
#include <sys/types.h>

using TWriteCall = ssize_t (*)(int Descriptor, const void* Bytes, std::size_t Count);

// Null puts the system's own write back.
void SetWholeFileWriteCall(TWriteCall Call);
