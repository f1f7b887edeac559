// Library.cpp: the run-time loader over the system's own: dlopen of a full path found by our own
// search on Linux, LoadLibraryExA with the safe default search on Windows. Handles are never
// closed: a loaded library stays. Like all of the platform, it is used from the GUI thread only
// and takes no lock.
#include "platform/Library.h"

#ifdef _WIN32
// windows.h declares the system's LoadLibraryA with the very signature of ours. Ours loads
// through LoadLibraryExA and never calls it, so that declaration is renamed out of the way.
#define LoadLibraryA SystemLoadLibraryA
#include <windows.h>
#undef LoadLibraryA
#else
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <vector>

#include "platform/LibrarySearch.h"
#endif

#include <cstring>

namespace {

#ifdef _WIN32
// A drive prefix ("C:name.dll") is a path too.
constexpr const char* PathSeparators = "\\/:";
#else
constexpr const char* PathSeparators = "/";
#endif

// A name with a directory part would load that very file, whatever the search order says.
bool IsBareName(const char* FileName)
{
    return FileName != nullptr && *FileName != '\0' && std::strpbrk(FileName, PathSeparators) == nullptr;
}

}  // namespace

#ifdef _WIN32

TModuleHandle LoadLibraryA(const char* FileName)
{
    if (!IsBareName(FileName))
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

#else

struct TDllDirectory {
    std::string Path;
};

namespace {

// Searched in the order added. List entries never move, so a cookie is its entry's address.
std::list<TDllDirectory>& TrustedDirectories()
{
    static std::list<TDllDirectory> Directories;
    return Directories;
}

TModuleHandle Open(const std::string& Name)
{
    void* Handle = dlopen(Name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr)
        dlerror();  // consumes the failure text, so no later dlerror reports this one
    return static_cast<TModuleHandle>(Handle);
}

}  // namespace

TModuleHandle LoadLibraryA(const char* FileName)
{
    if (!IsBareName(FileName))
        return nullptr;
    // Handed a bare name, the system's loader would read an empty or relative entry of
    // LD_LIBRARY_PATH (as "/opt/x:" leaves) against the current directory. So the file is
    // found here, in absolute folders only, and opened by its full path. Like the loader, the
    // search list is ignored when the program runs with raised privileges.
    std::vector<std::string> Folders;
    for (const TDllDirectory& Directory : TrustedDirectories())
        Folders.push_back(Directory.Path);
    if (const char* SearchList = secure_getenv("LD_LIBRARY_PATH")) {
        std::vector<std::string> Listed = AbsoluteSearchFolders(SearchList);
        Folders.insert(Folders.end(), Listed.begin(), Listed.end());
    }
    std::vector<std::string> System = SystemLibraryFolders();
    Folders.insert(Folders.end(), System.begin(), System.end());
    // A file that is no library for this machine (another architecture's, say) is passed over,
    // as the system's loader passes over it.
    for (const std::string& Folder : Folders)
        if (TModuleHandle Module = Open(Folder + '/' + FileName))
            return Module;
    return nullptr;
}

TProcAddress GetProcAddress(TModuleHandle Module, const char* Name)
{
    // To dlsym a null handle means "search everything loaded", which is no module's export.
    if (Module == nullptr || Name == nullptr)
        return nullptr;
    void* Address = dlsym(Module, Name);
    if (Address == nullptr)
        return nullptr;
    // dlsym also searches the libraries the module depends on; an export is the module's own.
    link_map* Self = nullptr;
    link_map* Owner = nullptr;
    Dl_info Info;
    if (dlinfo(Module, RTLD_DI_LINKMAP, &Self) != 0
        || dladdr1(Address, &Info, reinterpret_cast<void**>(&Owner), RTLD_DL_LINKMAP) == 0 || Owner != Self)
        return nullptr;
    // A variable exported under the name is no function: calling its address would run its
    // data. Only a function symbol, plain or indirect, is an export to call.
    void* Entry = nullptr;
    if (dladdr1(Address, &Info, &Entry, RTLD_DL_SYMENT) == 0 || Entry == nullptr)
        return nullptr;
    // The type sits in the same bits of 32-bit and 64-bit symbols.
    const unsigned char Type = ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(Entry)->st_info);
    if (Type != STT_FUNC && Type != STT_GNU_IFUNC)
        return nullptr;
    return reinterpret_cast<TProcAddress>(Address);
}

TDllDirectoryCookie AddDllDirectory(const std::string& AbsoluteDirectory)
{
    // A relative directory would follow the current directory, which is no trusted place.
    if (AbsoluteDirectory.empty() || AbsoluteDirectory.front() != '/')
        return nullptr;
    return &TrustedDirectories().emplace_back(TDllDirectory{AbsoluteDirectory});
}

bool RemoveDllDirectory(TDllDirectoryCookie Cookie)
{
    std::list<TDllDirectory>& Directories = TrustedDirectories();
    auto Entry = std::find_if(Directories.begin(), Directories.end(),
                              [Cookie](const TDllDirectory& Directory) { return &Directory == Cookie; });
    if (Entry == Directories.end())
        return false;
    Directories.erase(Entry);
    return true;
}

#endif
