// WholeFilePosix.cpp: the whole-file write over the POSIX calls. Each step's result is checked,
// the flush to the disk included: a file system may take the bytes and only find at the flush
// that it has no room for them. The new contents are written into a file without a name, which
// is given one only when complete, so that a write killed half way leaves nothing behind.
#include "platform/system/WholeFile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/system/FileWriteError_p.h"
#include "platform/system/WholeFileTesting.h"

namespace {

TWriteCall& WriteCall()
{
    static TWriteCall Call = ::write;
    return Call;
}

// The system allows 40 links in one path; a longer chain is a loop.
constexpr int MaxLinks = 40;

[[noreturn]] void Fail(const std::string& FileName, const std::string& Reason)
{
    throw EFileWriteError("Cannot write " + FileName + ": " + Reason);
}


std::string FolderOf(const std::string& Path)
{
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string LastPartOf(const std::string& Path)
{
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

const char* KindOf(mode_t Mode)
{
    if (S_ISDIR(Mode))
        return "a folder";
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return "a device";
    if (S_ISFIFO(Mode))
        return "a pipe";
    if (S_ISSOCK(Mode))
        return "a socket";
    return "not a regular file";
}

// The file a name finally stands for, its links followed, and what stands there now.
struct TTarget {
    std::string Path;
    bool Exists{false};
    struct stat Info{};
};

// The kernel's rule for links in a folder that everyone may write to and that keeps its files
// to their owners (/tmp): such a link is followed only for its own owner or the folder's, so
// that no user can plant a name there that sends another user's write to a file of theirs.
// The links are followed here, not by the kernel, so the rule is kept here too.
bool MayFollow(const std::string& Link, const struct stat& LinkInfo)
{
    struct stat Folder{};
    if (stat(FolderOf(Link).c_str(), &Folder) != 0)
        return false;
    const bool Shared = (Folder.st_mode & S_ISVTX) != 0 && (Folder.st_mode & S_IWOTH) != 0;
    return !Shared || LinkInfo.st_uid == geteuid() || LinkInfo.st_uid == Folder.st_uid;
}

TTarget TargetOf(const std::string& FileName)
{
    TTarget Target{FileName};
    for (int Links = 0;; ++Links) {
        if (lstat(Target.Path.c_str(), &Target.Info) != 0) {
            // A name, or a link, that leads to nothing yet: the file is made there.
            if (errno == ENOENT)
                return Target;
            ThrowFileWriteError(FileName, errno);
        }
        if (S_ISREG(Target.Info.st_mode)) {
            Target.Exists = true;
            return Target;
        }
        if (!S_ISLNK(Target.Info.st_mode)) {
            if (Target.Path == FileName)
                Fail(FileName, std::string("it is ") + KindOf(Target.Info.st_mode) +
                                   "; only a regular file is replaced");
            Fail(FileName, "it leads to " + Target.Path + ", which is " + KindOf(Target.Info.st_mode) +
                               "; only a regular file is replaced");
        }
        if (Links == MaxLinks)
            ThrowFileWriteError(FileName, ELOOP);
        if (!MayFollow(Target.Path, Target.Info))
            ThrowFileWriteError(FileName, EACCES);
        std::string Link(std::size_t(Target.Info.st_size > 0 ? Target.Info.st_size : 256), '\0');
        for (;;) {
            const ssize_t Length = readlink(Target.Path.c_str(), Link.data(), Link.size());
            if (Length < 0)
                ThrowFileWriteError(FileName, errno);
            if (std::size_t(Length) < Link.size()) {
                Link.resize(std::size_t(Length));
                break;
            }
            Link.resize(Link.size() * 2);
        }
        Target.Path = Link.front() == '/' ? Link : FolderOf(Target.Path) + '/' + Link;
    }
}

// A name beside the target that no one else uses: ".sheet.pdf.123456789".
std::string SpareName(const std::string& Target)
{
    static std::mt19937_64 Random{std::random_device()()};
    return FolderOf(Target) + "/." + LastPartOf(Target).substr(0, 200) + "." + std::to_string(Random() % 1000000000);
}

// The file being written: without a name where the file system allows it, so that a write
// killed before it ends leaves nothing; else under a spare name beside the target.
struct TNewFile {
    int Descriptor{-1};
    // Empty while the file has no name.
    std::string Name;
};

TNewFile CreateNewFile(const std::string& FileName, const std::string& Target)
{
    // The permissions the umask gives, as for any new file. An unnamed file is named through its
    // handle in /proc, which a chroot may lack.
    if (access("/proc/self/fd", X_OK) == 0) {
        const int Unnamed = open(FolderOf(Target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (Unnamed >= 0)
            return {Unnamed, ""};
    }
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Name = SpareName(Target);
        const int Descriptor = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Descriptor >= 0)
            return {Descriptor, std::move(Name)};
        if (errno != EEXIST)
            ThrowFileWriteError(FileName, errno);
    }
    ThrowFileWriteError(FileName, EEXIST);
}

// Gives the complete unnamed file a spare name beside the target, for the rename that puts it in
// the target's place; false, with errno, when it cannot be named.
bool NameNewFile(TNewFile& File, const std::string& Target)
{
    const std::string Handle = "/proc/self/fd/" + std::to_string(File.Descriptor);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Name = SpareName(Target);
        if (linkat(AT_FDCWD, Handle.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            File.Name = std::move(Name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A write beyond the file-size limit (ulimit -f) would end the program with no word; ignored, the
// signal leaves the write to fail as any other does ("File too large"). A handler the program
// set is left alone.
void FailWritesBeyondTheSizeLimit()
{
    static const bool Done = [] {
        struct sigaction Current{};
        if (sigaction(SIGXFSZ, nullptr, &Current) == 0 && Current.sa_handler == SIG_DFL)
            signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)Done;
}

bool WriteAll(int Descriptor, std::string_view Contents)
{
    while (!Contents.empty()) {
        const ssize_t Written = WriteCall()(Descriptor, Contents.data(), Contents.size());
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (Written == 0) {
            errno = ENOSPC;
            return false;
        }
        Contents.remove_prefix(std::size_t(Written));
    }
    return true;
}

// Makes the new file stand where the old one stood, as far as the system lets this user.
bool TakeOver(int Descriptor, const TTarget& Target)
{
    if (!Target.Exists)
        return true;
    const struct stat& Old = Target.Info;
    // Only root may give a file away; for anyone else the new file stays theirs, as a copy would.
    // The owner goes first: changing it clears the set-id bits that the mode then puts back.
    if (Old.st_uid != geteuid() || Old.st_gid != getegid())
        (void)fchown(Descriptor, Old.st_uid, Old.st_gid);
    return fchmod(Descriptor, Old.st_mode & 07777) == 0;
}

}  // namespace

void ThrowFileWriteError(const std::string& FileName, TSystemError Error)
{
    Fail(FileName, std::system_category().message(Error));
}

void SetWholeFileWriteCall(TWriteCall Call)
{
    WriteCall() = Call != nullptr ? Call : ::write;
}

void WriteWholeFile(const std::string& FileName, std::string_view Contents)
{
    if (FileName.empty())
        ThrowFileWriteError(FileName, ENOENT);
    FailWritesBeyondTheSizeLimit();
    const TTarget Target = TargetOf(FileName);
    TNewFile File = CreateNewFile(FileName, Target.Path);
    bool Written = WriteAll(File.Descriptor, Contents) && TakeOver(File.Descriptor, Target) && fsync(File.Descriptor) == 0;
    if (Written && File.Name.empty())
        Written = NameNewFile(File, Target.Path);
    const int WriteError = errno;
    const bool Closed = close(File.Descriptor) == 0;
    const int CloseError = errno;
    if (!Written || !Closed || rename(File.Name.c_str(), Target.Path.c_str()) != 0) {
        const int Error = !Written ? WriteError : !Closed ? CloseError : errno;
        if (!File.Name.empty())
            unlink(File.Name.c_str());
        ThrowFileWriteError(FileName, Error);
    }
    // The new name is on the disk only once its folder is; a failure here loses nothing.
    const int Folder = open(FolderOf(Target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder >= 0) {
        fsync(Folder);
        close(Folder);
    }
}
