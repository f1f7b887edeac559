// KernelFiles.cpp: the file reader and the trimming of the system's text.
#include "setupctrls/check/KernelFiles.h"

#include <cstdio>

// Plain C input, because the first use of the C++ streams sets up their locale machinery, which
// cost milliseconds before a popup's first frame. Unbuffered and done at the first short read,
// since a popup reads dozens of these files as it opens and each extra system call counts.
bool ReadSystemFile(const std::string& Path, std::string& Text)
{
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr)
        return false;
    std::setvbuf(File, nullptr, _IONBF, 0);
    Text.clear();
    char Block[4096];
    std::size_t Count = 0;
    do {
        Count = std::fread(Block, 1, sizeof Block, File);
        Text.append(Block, Count);
    } while (Count == sizeof Block);
    const bool Read = std::ferror(File) == 0;
    std::fclose(File);
    return Read;
}

std::string_view Trim(std::string_view Text)
{
    const auto First = Text.find_first_not_of(" \t\r\n");
    if (First == std::string_view::npos)
        return {};
    const auto Last = Text.find_last_not_of(" \t\r\n");
    return Text.substr(First, Last - First + 1);
}
