// SharedFileWindows.cpp: the user's data folder as the local application data folder, the lock
// as an exclusive lock on the lock file's first byte, and the move aside as a move that is not
// allowed to replace.
#include "platform/system/SharedFile.h"

#include <cstdlib>
#include <thread>
#include <windows.h>

#include "platform/system/FileWriteError_p.h"

std::string UserDataFolder()
{
    if (const char* Local = std::getenv("LOCALAPPDATA"); Local != nullptr && Local[0] != '\0')
        return Local;
    const char* Profile = std::getenv("USERPROFILE");
    return std::string(Profile != nullptr ? Profile : ".") + "\\AppData\\Local";
}

TFileLock::TFileLock(const std::string& LockFile, std::chrono::milliseconds Patience)
{
    HANDLE File = CreateFileA(LockFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        ThrowFileWriteError(LockFile, GetLastError());
    const auto GiveUp = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        OVERLAPPED Start{};
        if (LockFileEx(File, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &Start))
            break;
        const DWORD Error = GetLastError();
        if (Error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= GiveUp) {
            CloseHandle(File);
            ThrowFileWriteError(LockFile, Error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FHandle = reinterpret_cast<std::intptr_t>(File);
}

TFileLock::~TFileLock()
{
    // Closing the handle lets the lock go.
    CloseHandle(reinterpret_cast<HANDLE>(FHandle));
}

bool RenameUnlessTaken(const std::string& From, const std::string& To)
{
    if (MoveFileExA(From.c_str(), To.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD Error = GetLastError();
    if (Error == ERROR_ALREADY_EXISTS || Error == ERROR_FILE_EXISTS)
        return false;
    ThrowFileWriteError(From, Error);
}
