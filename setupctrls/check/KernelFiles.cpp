// KernelFiles.cpp: the bounded file reader, the notes of what it left out, and the trimming of
// the system's text.
#include "setupctrls/check/KernelFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough to say what went wrong without a list that outgrows the record.
constexpr std::size_t KeptNotes = 8;

}  // namespace

void TSkipped::Add(std::string What)
{
    if (FNotes.size() < KeptNotes)
        FNotes.push_back(std::move(What));
    else if (FNotes.size() == KeptNotes)
        FNotes.push_back("others like them");
}

// Plain system calls rather than the C++ streams, whose first use sets up their locale
// machinery at a cost of milliseconds before a popup's first frame. Done at the first short read,
// since a popup reads dozens of these files as it opens and each extra call counts. The file is
// opened without blocking and looked at before it is read, since a FIFO in its place would wait
// for a writer for ever.
bool ReadSystemFile(const std::string& Path, std::string& Text, TSkipped* Skipped)
{
    const int File = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (File < 0)
        return false;
    struct stat Status {};
    if (::fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode)) {
        const bool Folder = S_ISDIR(Status.st_mode);
        ::close(File);
        if (Skipped != nullptr && !Folder)
            Skipped->Add(Path + " (no regular file)");
        return false;
    }
    Text.clear();
    char Block[4096];
    bool Read = true;
    while (Text.size() <= MaxFileBytes) {
        const ssize_t Count = ::read(File, Block, sizeof Block);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0) {
            Read = false;
            break;
        }
        Text.append(Block, std::size_t(Count));
        if (std::size_t(Count) < sizeof Block)
            break;
    }
    ::close(File);
    if (Read && Text.size() > MaxFileBytes) {
        const auto LastLine = Text.rfind('\n', MaxFileBytes - 1);
        Text.resize(LastLine == std::string::npos ? 0 : LastLine + 1);
        if (Skipped != nullptr)
            Skipped->Add(Path + " (past its first MiB)");
    }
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
