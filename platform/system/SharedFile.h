// SharedFile.h: a small file of the user's that several programs change in turn: where the
// user's own data lives, a lock that one program holds while it changes such a file, and a
// move that puts a file aside without replacing another.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/system/WholeFile.h"

// The folder for the user's own data files: on Linux $XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share (a relative one is ignored, as the desktop's rules say); on Windows
// the local application data folder. It may not exist yet.
std::string UserDataFolder();

// Holds an exclusive lock on LockFile (made when missing) for as long as it lives. Every program
// that changes the file the lock stands for takes it first, so that their changes follow one
// another. The lock file itself is never removed: a program that removed it could leave another
// holding a lock on a name that no longer counts. Waits up to Patience for another holder to let
// go; throws EFileWriteError naming the lock file when it cannot be made, or is held longer.
class TFileLock {
public:
    TFileLock(const std::string& LockFile, std::chrono::milliseconds Patience);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    // The system's handle of the open lock file.
    std::intptr_t FHandle;
};

// Renames From to To, unless something already stands at To: false then, and both stay as they
// were. Throws EFileWriteError naming From when the system refuses otherwise.
bool RenameUnlessTaken(const std::string& From, const std::string& To);
