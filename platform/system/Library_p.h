// Library_p.h: what the loaders of every system share.
#pragma once

#include <cstring>

// A name with a directory part would load that very file, whatever the search order says.
inline bool IsBareName(const char* FileName, const char* PathSeparators)
{
    return FileName != nullptr && *FileName != '\0' && std::strpbrk(FileName, PathSeparators) == nullptr;
}
