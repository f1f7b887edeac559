// WholeFile.h: a file written whole or not at all. The contents go to a new file without a name
// (or, where the file system cannot make one, a temporary name beside the target), are flushed
// to the disk and checked, and only then take the target's name, so a failure at any point (a
// full disk, a file-size limit, the program killed) leaves the earlier file as it was and no trace.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a file cannot be written; what() names the file and the system's reason.
class EFileWriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes Contents into FileName, a path given byte for byte as the system takes it. A symbolic
// link is followed and its target replaced, the link kept; as the kernel would, a link in a
// world-writable sticky folder (/tmp) is followed only for its owner or the folder's, and is
// otherwise refused ("Permission denied"). Only a regular file, or no file at
// all, is replaced: a name that is or leads to a folder, a device or a pipe is refused. A
// replaced file keeps its permissions (and, where the system allows, its owner); a new one gets
// the permissions the user's umask gives. Throws EFileWriteError.
void WriteWholeFile(const std::string& FileName, std::string_view Contents);
