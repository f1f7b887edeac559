// FakeDrivers.h: where the fake driver libraries are built, and scoped set-ups of the loader's
// surroundings for one test: a trusted directory, a current directory holding the decoy, the
// card count the complete fake reports, a driver whose count hangs until let go, and the search
// list a probe process starts with.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system/Library.h"
#include "tests/ScratchFolder.h"

const std::string FullDriverDirectory = MVWDM_FAKE_FULL_DIR;
const std::string PartialDriverDirectory = MVWDM_FAKE_PARTIAL_DIR;
const std::string DataExportDriverDirectory = MVWDM_FAKE_DATA_EXPORT_DIR;
const std::string DecoyDriverFile = MVWDM_FAKE_DECOY;
const std::string HeldDriverDirectory = MVWDM_FAKE_HELD_DIR;
// A program that loads the driver library in a process of its own and prints its card count.
const std::string LibraryProbe = LIBRARY_PROBE;

// The decoy marks the environment when the loader maps it.
inline bool DecoyLoaded()
{
    return getenv("MVWDM_DECOY_LOADED") != nullptr;
}

// A directory the loader trusts while this object lives (unless refused or removed before).
class TTrustedDirectory {
public:
    explicit TTrustedDirectory(const std::string& Path) : FCookie(AddDllDirectory(Path)) {}
    ~TTrustedDirectory() { Remove(); }
    TTrustedDirectory(const TTrustedDirectory&) = delete;
    TTrustedDirectory& operator=(const TTrustedDirectory&) = delete;

    TDllDirectoryCookie Cookie() const { return FCookie; }
    bool Remove()
    {
        bool Removed = RemoveDllDirectory(FCookie);
        FCookie = nullptr;
        return Removed;
    }

private:
    TDllDirectoryCookie FCookie;
};

// The held fake trusted while this object lives, its card count held from the start: a call
// made meanwhile does not return until LetGo, or the end of this object, lets it answer 2. No
// other driver library may be trusted meanwhile, so that this one is found.
class THeldDriver {
public:
    THeldDriver() : FDirectory(HeldDriverDirectory)
    {
        TModuleHandle Library = LoadLibraryA("libMVWDM.so");
        FHold = reinterpret_cast<void (*)(bool)>(GetProcAddress(Library, "FakeHoldCount"));
        if (FHold == nullptr)
            throw std::runtime_error("the held fake driver is not the library found");
        FHold(true);
    }
    ~THeldDriver() { LetGo(); }
    THeldDriver(const THeldDriver&) = delete;
    THeldDriver& operator=(const THeldDriver&) = delete;

    void LetGo() { FHold(false); }

private:
    TTrustedDirectory FDirectory;
    void (*FHold)(bool){nullptr};
};

// A fresh scratch directory made the current one, holding the decoy as libMVWDM.so, and again
// in its subdirectory "sub". The previous current directory comes back at the end. The scratch
// lies beside the fakes, where libraries can be mapped, so a decoy not loaded was truly avoided
// (a temporary directory mounted without execution would refuse it anyway).
class TDecoyDirectory {
public:
    TDecoyDirectory()
    {
        std::filesystem::create_directory(FPath / "sub");
        std::filesystem::copy_file(DecoyDriverFile, FPath / "libMVWDM.so");
        std::filesystem::copy_file(DecoyDriverFile, FPath / "sub" / "libMVWDM.so");
        std::filesystem::current_path(FPath);
    }
    ~TDecoyDirectory() { std::filesystem::current_path(FPrevious); }
    TDecoyDirectory(const TDecoyDirectory&) = delete;
    TDecoyDirectory& operator=(const TDecoyDirectory&) = delete;

private:
    std::filesystem::path FPrevious{std::filesystem::current_path()};
    TScratchFolder FScratch{"scratch", std::filesystem::path(DecoyDriverFile).parent_path().parent_path()};
    std::filesystem::path FPath{FScratch.Path()};
};

// The text of MVWDM_FAKE_CARDS while this object lives (null: unset); unset afterwards.
class TFakeCardCount {
public:
    explicit TFakeCardCount(const char* Text)
    {
        if (Text != nullptr)
            setenv("MVWDM_FAKE_CARDS", Text, 1);
        else
            unsetenv("MVWDM_FAKE_CARDS");
    }
    ~TFakeCardCount() { unsetenv("MVWDM_FAKE_CARDS"); }
    TFakeCardCount(const TFakeCardCount&) = delete;
    TFakeCardCount& operator=(const TFakeCardCount&) = delete;
};

// LD_LIBRARY_PATH while this object lives, for the processes started meanwhile (the system's
// loader reads it only when a program starts); what it was before comes back afterwards.
class TSearchList {
public:
    explicit TSearchList(const std::string& Value)
    {
        if (const char* Previous = getenv("LD_LIBRARY_PATH"))
            FPrevious = Previous;
        setenv("LD_LIBRARY_PATH", Value.c_str(), 1);
    }
    ~TSearchList()
    {
        if (FPrevious)
            setenv("LD_LIBRARY_PATH", FPrevious->c_str(), 1);
        else
            unsetenv("LD_LIBRARY_PATH");
    }
    TSearchList(const TSearchList&) = delete;
    TSearchList& operator=(const TSearchList&) = delete;

private:
    std::optional<std::string> FPrevious;
};
