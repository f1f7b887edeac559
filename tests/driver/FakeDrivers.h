// FakeDrivers.h: where the fake driver libraries are built, and scoped set-ups of the loader's
// surroundings for one test: a trusted directory, a current directory holding the decoy, and
// the card count the complete fake reports.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/system/Library.h"

const std::string FullDriverDirectory = MVWDM_FAKE_FULL_DIR;
const std::string PartialDriverDirectory = MVWDM_FAKE_PARTIAL_DIR;
const std::string DecoyDriverFile = MVWDM_FAKE_DECOY;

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

// A fresh scratch directory made the current one, holding the decoy as libMVWDM.so, and again
// in its subdirectory "sub". The previous current directory comes back at the end. The scratch
// lies beside the fakes, where libraries can be mapped, so a decoy not loaded was truly avoided
// (a temporary directory mounted without execution would refuse it anyway).
class TDecoyDirectory {
public:
    TDecoyDirectory() : FPrevious(std::filesystem::current_path())
    {
        std::filesystem::path Fakes = std::filesystem::path(DecoyDriverFile).parent_path().parent_path();
        std::string Template = (Fakes / "scratch-XXXXXX").string();
        if (mkdtemp(Template.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch directory from " + Template);
        FPath = Template;
        std::filesystem::create_directory(FPath / "sub");
        std::filesystem::copy_file(DecoyDriverFile, FPath / "libMVWDM.so");
        std::filesystem::copy_file(DecoyDriverFile, FPath / "sub" / "libMVWDM.so");
        std::filesystem::current_path(FPath);
    }
    ~TDecoyDirectory()
    {
        std::filesystem::current_path(FPrevious);
        std::filesystem::remove_all(FPath);
    }
    TDecoyDirectory(const TDecoyDirectory&) = delete;
    TDecoyDirectory& operator=(const TDecoyDirectory&) = delete;

private:
    std::filesystem::path FPrevious;
    std::filesystem::path FPath;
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
