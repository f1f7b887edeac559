// WholeFileWindows.cpp: the whole-file write over the Windows calls: a new file beside the
// target, written, flushed and closed with every result checked, then moved over the target.
#include "platform/system/WholeFile.h"

#include <string>
#include <windows.h>

#include "platform/system/FileWriteError_p.h"

// Replaces a file through a temporary one beside it, carrying one error code from step to step.
// Once a step fails, the later writing, flushing and moving are skipped, but the handle is still
// closed and the temporary file deleted. WriteWholeFile then hands the code to
// ThrowFileWriteError, which puts it into the system's own words and throws.
void ThrowFileWriteError(const std::string& FileName, TSystemError Error)
{
    char* Text = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in Text, hence the cast;
    // LocalFree may release it only after the copy.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, Error, 0, reinterpret_cast<char*>(&Text), 0, nullptr);
    std::string Reason = Text != nullptr ? Text : "error " + std::to_string(Error);
    LocalFree(Text);
    // System messages end in a full stop and a line break, which would stand at the end of what().
    while (!Reason.empty() && (Reason.back() == '\n' || Reason.back() == '\r' || Reason.back() == '.'))
        Reason.pop_back();
    throw EFileWriteError("Cannot write " + FileName + ": " + Reason);
}

void WriteWholeFile(const std::string& FileName, std::string_view Contents)
{
    const DWORD Attributes = GetFileAttributesA(FileName.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        throw EFileWriteError("Cannot write " + FileName + ": it is not a regular file; only a regular file is replaced");
    const std::string Temporary = FileName + ".~" + std::to_string(GetCurrentProcessId());
    HANDLE File = CreateFileA(Temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        ThrowFileWriteError(FileName, GetLastError());
    // The first failure's reason is kept; a later step only runs while none has failed.
    DWORD Error = ERROR_SUCCESS;
    while (Error == ERROR_SUCCESS && !Contents.empty()) {
        DWORD Count = 0;
        // WriteFile takes a 32-bit count, so 2.5 GiB go out as 1, 1 and 0.5 GiB.
        const DWORD Chunk = DWORD(Contents.size() > 1u << 30 ? 1u << 30 : Contents.size());
        if (!WriteFile(File, Contents.data(), Chunk, &Count, nullptr))
            Error = GetLastError();
        else if (Count == 0)
            Error = ERROR_DISK_FULL;
        Contents.remove_prefix(Count);
    }
    if (Error == ERROR_SUCCESS && !FlushFileBuffers(File))
        Error = GetLastError();
    // Opened without sharing, the file can be neither moved nor deleted until this handle is
    // closed.
    if (!CloseHandle(File) && Error == ERROR_SUCCESS)
        Error = GetLastError();
    if (Error == ERROR_SUCCESS &&
        !MoveFileExA(Temporary.c_str(), FileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Error = GetLastError();
    if (Error != ERROR_SUCCESS) {
        DeleteFileA(Temporary.c_str());
        ThrowFileWriteError(FileName, Error);
    }
}
