// LibraryWindows.cpp: the run-time loader over LoadLibraryExA with the safe default search.
// Handles are never closed: a loaded library stays. Used from the GUI thread only; no lock.
#include "platform/system/Library.h"

// windows.h declares the system's LoadLibraryA with the very signature of ours. Ours loads
// through LoadLibraryExA and never calls it, so that declaration is renamed out of the way.
#define LoadLibraryA SystemLoadLibraryA
#include <windows.h>
#undef LoadLibraryA

#include "platform/system/Library_p.h"

namespace {

// A drive prefix ("C:name.dll") is a path too.
constexpr const char* PathSeparators = "\\/:";

}  // namespace

TModuleHandle LoadLibraryA(const char* FileName)
{
    if (!IsBareName(FileName, PathSeparators))
        return nullptr;
    // The program's own directory, System32 and the added directories; never the current one.
    return reinterpret_cast<TModuleHandle>(LoadLibraryExA(FileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
}

TProcAddress GetProcAddress(TModuleHandle Module, const char* Name)
{
    if (Module == nullptr || Name == nullptr)
        return nullptr;
    return reinterpret_cast<TProcAddress>(::GetProcAddress(reinterpret_cast<HMODULE>(Module), Name));
}

TDllDirectoryCookie AddDllDirectory(const std::string& AbsoluteDirectory)
{
    // The system takes a wide path, and refuses a relative one itself.
    int Length = MultiByteToWideChar(CP_ACP, 0, AbsoluteDirectory.c_str(), -1, nullptr, 0);
    if (Length == 0)
        return nullptr;
    std::wstring Wide(Length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, AbsoluteDirectory.c_str(), -1, Wide.data(), Length);
    return static_cast<TDllDirectoryCookie>(::AddDllDirectory(Wide.c_str()));
}

bool RemoveDllDirectory(TDllDirectoryCookie Cookie)
{
    // The cast picks the system's function: our own overload takes the typed cookie.
    return Cookie != nullptr && ::RemoveDllDirectory(static_cast<DLL_DIRECTORY_COOKIE>(Cookie)) != FALSE;
}
