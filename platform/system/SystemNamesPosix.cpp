// SystemNamesPosix.cpp: the user's login name from the password database (files, LDAP or
// whatever the system's name service is set to use), the computer's from the kernel, and the
// documents folder by the desktop's user folders, read as the toolkit's standard paths read them.
#include "platform/system/SystemNames.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Path without doubled slashes, "." parts or trailing slash, each ".." taking away the part
// before it where there is one: the toolkit's clean path, so that the folders named come out
// byte for byte as the save dialog proposed them before.
std::string CleanPath(std::string_view Path)
{
    std::vector<std::string_view> Parts;
    for (std::size_t Start = 0; Start <= Path.size();) {
        std::size_t End = Path.find('/', Start);
        if (End == std::string_view::npos)
            End = Path.size();
        const std::string_view Part = Path.substr(Start, End - Start);
        Start = End + 1;
        if (Part.empty() || Part == ".")
            continue;
        if (Part == ".." && !Parts.empty() && Parts.back() != "..")
            Parts.pop_back();
        else
            Parts.push_back(Part);
    }
    std::string Clean = Path.starts_with('/') ? "/" : "";
    for (std::size_t Index = 0; Index < Parts.size(); ++Index) {
        if (Index > 0)
            Clean += '/';
        Clean += Parts[Index];
    }
    return Clean.empty() ? "." : Clean;
}

// HOME, cleaned; the root where it is unset or empty (the account's home is not asked, as the
// toolkit never asked it).
std::string HomePath()
{
    const char* Home = std::getenv("HOME");
    return CleanPath(Home != nullptr && *Home != '\0' ? Home : "/");
}

// XDG_DOCUMENTS_DIR as the last line that sets it in user-dirs.dirs gives it: quotes taken off,
// a leading $HOME replaced by the home folder, a trailing slash dropped. Nothing where no line
// sets it or the file cannot be read.
std::optional<std::string> UserDirsDocuments()
{
    // A relative XDG_CONFIG_HOME is taken as it is, as the toolkit of Debian 12 (Qt 6.4) does.
    const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
    std::ifstream File((ConfigHome != nullptr && *ConfigHome != '\0' ? std::string(ConfigHome)
                                                                      : HomePath() + "/.config") +
                       "/user-dirs.dirs");
    std::optional<std::string> Found;
    std::string Line;
    while (std::getline(File, Line)) {
        if (Line.ends_with('\r'))
            Line.pop_back();
        // A line XDG_<name>_DIR=<value>, the name running to the last "_DIR=".
        constexpr std::string_view Prefix = "XDG_", Suffix = "_DIR=";
        const std::size_t NameEnd = Line.rfind(Suffix);
        if (!Line.starts_with(Prefix) || NameEnd == std::string::npos || NameEnd < Prefix.size() ||
            std::string_view(Line).substr(Prefix.size(), NameEnd - Prefix.size()) != "DOCUMENTS")
            continue;
        std::string_view Value = std::string_view(Line).substr(NameEnd + Suffix.size());
        if (Value.size() > 2 && Value.starts_with('"') && Value.ends_with('"'))
            Value = Value.substr(1, Value.size() - 2);
        std::string Folder = Value.starts_with("$HOME") ? HomePath() + std::string(Value.substr(5)) : std::string(Value);
        if (Folder.size() > 1 && Folder.ends_with('/'))
            Folder.pop_back();
        Found = std::move(Folder);
    }
    return Found;
}

}  // namespace

std::string UserName()
{
    // The real user, not the effective one: a program started through a set-user-ID wrapper
    // still runs on behalf of the person who started it.
    const uid_t User = getuid();
    const long Suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> Buffer(Suggested > 0 ? std::size_t(Suggested) : 1024);
    passwd Entry{};
    passwd* Found = nullptr;
    int Error = 0;
    // A directory service may hold entries larger than the system suggests.
    while ((Error = getpwuid_r(User, &Entry, Buffer.data(), Buffer.size(), &Found)) == ERANGE &&
           Buffer.size() < (std::size_t(1) << 20))
        Buffer.resize(Buffer.size() * 2);
    if (Error == 0 && Found != nullptr && Found->pw_name != nullptr && *Found->pw_name != '\0')
        return Found->pw_name;
    return "user " + std::to_string(User);
}

std::string ComputerName()
{
    utsname System{};
    if (uname(&System) != 0)
        return {};
    return System.nodename;
}

std::string DocumentsFolder()
{
    const std::string Folder = UserDirsDocuments().value_or(HomePath() + "/Documents");
    // The desktop names a documents folder even where none was ever made; a dialog pointed at
    // a missing folder would open in the current one instead.
    std::error_code Error;
    return !Folder.empty() && std::filesystem::is_directory(Folder, Error) ? Folder : HomePath();
}
