// WholeFilePosix.cpp: the whole-file write over the POSIX calls. Each step's result is checked,
// the flush to the disk included: a file system may take the bytes and only find at the flush
// that it has no room for them.
#include "platform/system/WholeFile.h"

#include <cerrno>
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

// A new file beside the target, under a name no one else uses, made with the permissions the
// umask gives; its name, or the reason it could not be made.
int CreateTemporary(const std::string& FileName, const std::string& Target, std::string& Name)
{
    std::random_device Seed;
    std::mt19937_64 Random(Seed());
    const std::string Stem = FolderOf(Target) + "/." + LastPartOf(Target).substr(0, 200) + ".";
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Name = Stem + std::to_string(Random() % 1000000000);
        const int Descriptor = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Descriptor >= 0)
            return Descriptor;
        if (errno != EEXIST)
            ThrowFileWriteError(FileName, errno);
    }
    ThrowFileWriteError(FileName, EEXIST);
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
    const TTarget Target = TargetOf(FileName);
    std::string Temporary;
    const int Descriptor = CreateTemporary(FileName, Target.Path, Temporary);
    const bool Written = WriteAll(Descriptor, Contents) && TakeOver(Descriptor, Target) && fsync(Descriptor) == 0;
    const int WriteError = errno;
    const bool Closed = close(Descriptor) == 0;
    const int CloseError = errno;
    if (!Written || !Closed || rename(Temporary.c_str(), Target.Path.c_str()) != 0) {
        const int Error = !Written ? WriteError : !Closed ? CloseError : errno;
        unlink(Temporary.c_str());
        ThrowFileWriteError(FileName, Error);
    }
    // The new name is on the disk only once its folder is; a failure here loses nothing.
    const int Folder = open(FolderOf(Target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder >= 0) {
        fsync(Folder);
        close(Folder);
    }
}
