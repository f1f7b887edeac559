// SharedFilePosix.cpp: the user's data folder by the desktop's rules, the lock as an advisory
// whole-file lock (flock), and the move aside as a rename that refuses to replace.
#include "platform/system/SharedFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/system/FileWriteError_p.h"

namespace {

std::string HomeFolder()
{
    if (const char* Home = std::getenv("HOME"); Home != nullptr && Home[0] == '/')
        return Home;
    // A session without HOME still has an account, and its home is where the account says.
    const passwd* Account = getpwuid(getuid());
    return Account != nullptr && Account->pw_dir != nullptr ? Account->pw_dir : "/";
}

std::string PatienceText(std::chrono::milliseconds Patience)
{
    if (Patience < std::chrono::seconds(1))
        return std::to_string(Patience.count()) + " milliseconds";
    const auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(Patience).count();
    return std::to_string(Seconds) + (Seconds == 1 ? " second" : " seconds");
}

}  // namespace

std::string UserDataFolder()
{
    if (const char* Data = std::getenv("XDG_DATA_HOME"); Data != nullptr && Data[0] == '/')
        return Data;
    const std::string Home = HomeFolder();
    return (Home == "/" ? "" : Home) + "/.local/share";
}

TFileLock::TFileLock(const std::string& LockFile, std::chrono::milliseconds Patience)
{
    const int Descriptor = open(LockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (Descriptor < 0)
        ThrowFileWriteError(LockFile, errno);
    // Polled rather than waited on, so that a holder that hangs cannot hang this program too.
    const auto GiveUp = std::chrono::steady_clock::now() + Patience;
    while (flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int Error = errno;
        if ((Error != EWOULDBLOCK && Error != EINTR) || std::chrono::steady_clock::now() >= GiveUp) {
            close(Descriptor);
            if (Error == EWOULDBLOCK)
                throw EFileWriteError("Cannot write " + LockFile + ": another program has held it for " +
                                      PatienceText(Patience));
            ThrowFileWriteError(LockFile, Error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FHandle = Descriptor;
}

TFileLock::~TFileLock()
{
    // Closing the only descriptor of the open file lets the lock go.
    close(int(FHandle));
}

bool RenameUnlessTaken(const std::string& From, const std::string& To)
{
    if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        ThrowFileWriteError(From, errno);
    // A file system that cannot rename without replacing can still make a second name, which
    // fails where one stands, and drop the first.
    if (link(From.c_str(), To.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        ThrowFileWriteError(From, errno);
    }
    if (unlink(From.c_str()) != 0)
        ThrowFileWriteError(From, errno);
    return true;
}
