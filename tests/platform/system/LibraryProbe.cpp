// LibraryProbe.cpp: loads the driver library by its bare name in a process of its own, so that
// a test chooses what the system's loader reads only at a program's start (LD_LIBRARY_PATH) and
// the current directory. Prints the count the loaded library's GetNumCards answers, or "none".
#include <cstdint>
#include <cstdio>

#include "platform/system/Library.h"

int main()
{
    TProcAddress Count = GetProcAddress(LoadLibraryA("libMVWDM.so"), "GetNumCards");
    if (Count == nullptr)
        std::puts("none");
    else
        std::printf("%d\n", reinterpret_cast<std::int32_t (*)()>(Count)());
    return 0;
}
