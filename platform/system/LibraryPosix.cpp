// LibraryPosix.cpp: the run-time loader over dlopen, of a full path found by our own search.
// Handles are never closed: a loaded library stays. The driver library is loaded on a thread of
// its own, so the list of trusted directories is read and changed under a lock; dlopen and
// dlsym are safe from any thread.
#include "platform/system/Library.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <mutex>
#include <vector>

#include "platform/system/LibrarySearch.h"
#include "platform/system/Library_p.h"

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

std::mutex& TrustedDirectoriesLock()
{
    static std::mutex Lock;
    return Lock;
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
    if (!IsBareName(FileName, "/"))
        return nullptr;
    // Handed a bare name, the system's loader would read an empty or relative entry of
    // LD_LIBRARY_PATH (as "/opt/x:" leaves) against the current directory. So the file is
    // found here, in absolute folders only, and opened by its full path. Like the loader, the
    // search list is ignored when the program runs with raised privileges.
    std::vector<std::string> Folders;
    {
        std::lock_guard Guard(TrustedDirectoriesLock());
        for (const TDllDirectory& Directory : TrustedDirectories())
            Folders.push_back(Directory.Path);
    }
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
    std::lock_guard Guard(TrustedDirectoriesLock());
    return &TrustedDirectories().emplace_back(TDllDirectory{AbsoluteDirectory});
}

bool RemoveDllDirectory(TDllDirectoryCookie Cookie)
{
    std::lock_guard Guard(TrustedDirectoriesLock());
    std::list<TDllDirectory>& Directories = TrustedDirectories();
    auto Entry = std::find_if(Directories.begin(), Directories.end(),
                              [Cookie](const TDllDirectory& Directory) { return &Directory == Cookie; });
    if (Entry == Directories.end())
        return false;
    Directories.erase(Entry);
    return true;
}
