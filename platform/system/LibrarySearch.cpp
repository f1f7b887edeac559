// LibrarySearch.cpp: the loader's folders, read the way the system's own tools read them: the
// search list split on ':' and ';', ld.so.conf with its comments, "include" lines and globs.
#include "platform/system/LibrarySearch.h"

#include <glob.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

bool IsAbsolute(std::string_view Folder)
{
    return !Folder.empty() && Folder.front() == '/';
}

std::string_view Trimmed(std::string_view Text)
{
    const std::size_t First = Text.find_first_not_of(" \t\r\f\v");
    if (First == std::string_view::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t\r\f\v") - First + 1);
}

// Reads one configuration file and, depth first, the files it includes. A file already read is
// not read again, so files that include each other (or a pattern matching its own file) end.
class TConfigReader {
public:
    TConfigReader(std::string Root, std::vector<std::string>& Folders) : FRoot(std::move(Root)), FFolders(Folders) {}

    void Read(const std::string& File)
    {
        if (!FRead.insert(File).second)
            return;
        std::ifstream Stream(File);
        for (std::string Line; std::getline(Stream, Line);) {
            std::string_view Text = Trimmed(std::string_view(Line).substr(0, Line.find('#')));
            if (Text.starts_with("include") && Text.size() > 7 && (Text[7] == ' ' || Text[7] == '\t'))
                Include(File, Text.substr(8));
            else if (!Text.empty())
                Folder(Text);
        }
    }

private:
    // Patterns are separated by blanks; a relative one is taken from the including file's folder.
    void Include(const std::string& File, std::string_view Patterns)
    {
        std::istringstream Stream{std::string(Patterns)};
        for (std::string Pattern; Stream >> Pattern;) {
            const std::string Full = IsAbsolute(Pattern) ? FRoot + Pattern
                                                         : File.substr(0, File.rfind('/') + 1) + Pattern;
            glob_t Matches{};
            if (glob(Full.c_str(), 0, nullptr, &Matches) == 0)
                for (std::size_t Index = 0; Index < Matches.gl_pathc; ++Index)
                    Read(Matches.gl_pathv[Index]);
            globfree(&Matches);
        }
    }

    // A folder line may end in "=type" and in slashes, which name no other folder. A relative
    // folder is not taken: it would be read against the current directory.
    void Folder(std::string_view Text)
    {
        Text = Trimmed(Text.substr(0, Text.find('=')));
        while (Text.size() > 1 && Text.back() == '/')
            Text.remove_suffix(1);
        if (IsAbsolute(Text))
            FFolders.push_back(FRoot + std::string(Text));
    }

    std::string FRoot;
    std::vector<std::string>& FFolders;
    std::set<std::string> FRead;
};

}  // namespace

std::vector<std::string> AbsoluteSearchFolders(std::string_view SearchList)
{
    std::vector<std::string> Folders;
    while (!SearchList.empty()) {
        const std::size_t End = std::min(SearchList.find_first_of(":;"), SearchList.size());
        if (IsAbsolute(SearchList.substr(0, End)))
            Folders.emplace_back(SearchList.substr(0, End));
        SearchList.remove_prefix(std::min(End + 1, SearchList.size()));
    }
    return Folders;
}

std::vector<std::string> SystemLibraryFolders(const std::string& Root)
{
    std::vector<std::string> Folders;
    TConfigReader(Root, Folders).Read(Root + "/etc/ld.so.conf");
    // The loader's built-in folders: this architecture's multiarch pair where the build knows
    // it, and the 64-bit pair of systems without multiarch, before the generic pair.
    const std::string Architecture = LIBRARY_ARCHITECTURE;
    if (!Architecture.empty()) {
        Folders.push_back(Root + "/lib/" + Architecture);
        Folders.push_back(Root + "/usr/lib/" + Architecture);
    } else if (sizeof(void*) == 8) {
        Folders.push_back(Root + "/lib64");
        Folders.push_back(Root + "/usr/lib64");
    }
    Folders.push_back(Root + "/lib");
    Folders.push_back(Root + "/usr/lib");
    return Folders;
}
