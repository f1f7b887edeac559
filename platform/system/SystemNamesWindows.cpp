// SystemNamesWindows.cpp: the user's logon name as the system's security account manager gives
// it, the computer's DNS host name, and the shell's known Documents folder.
#include "platform/system/SystemNames.h"

#include <string>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>

namespace {

std::string Utf8(const wchar_t* Text, int Length)
{
    const int Bytes = WideCharToMultiByte(CP_UTF8, 0, Text, Length, nullptr, 0, nullptr, nullptr);
    std::string Result(std::size_t(Bytes > 0 ? Bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, Length, Result.data(), Bytes, nullptr, nullptr);
    return Result;
}

// A known folder's path; empty when the shell has none. It is not checked for existence.
std::wstring KnownFolder(REFKNOWNFOLDERID Folder)
{
    PWSTR Path = nullptr;
    std::wstring Result;
    if (SUCCEEDED(SHGetKnownFolderPath(Folder, KF_FLAG_DONT_VERIFY, nullptr, &Path)))
        Result = Path;
    CoTaskMemFree(Path);
    return Result;
}

bool FolderExists(const std::wstring& Folder)
{
    const DWORD Attributes = Folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Folder.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// With forward slashes, as the toolkit wrote the folders it named.
std::string FolderName(std::wstring Folder)
{
    std::replace(Folder.begin(), Folder.end(), L'\\', L'/');
    return Utf8(Folder.data(), int(Folder.size()));
}

}  // namespace

std::string UserName()
{
    wchar_t Name[257];
    DWORD Length = DWORD(sizeof Name / sizeof Name[0]);
    if (!GetUserNameW(Name, &Length) || Length <= 1)
        return "unknown user";
    // Length counts the terminating null.
    return Utf8(Name, int(Length - 1));
}

std::string ComputerName()
{
    DWORD Length = 0;
    GetComputerNameExW(ComputerNameDnsHostname, nullptr, &Length);
    std::wstring Name(Length, L'\0');
    if (Length == 0 || !GetComputerNameExW(ComputerNameDnsHostname, Name.data(), &Length))
        return {};
    // Length now counts the characters without the terminating null.
    return Utf8(Name.data(), int(Length));
}

std::string DocumentsFolder()
{
    if (const std::wstring Documents = KnownFolder(FOLDERID_Documents); FolderExists(Documents))
        return FolderName(Documents);
    if (const std::wstring Profile = KnownFolder(FOLDERID_Profile); FolderExists(Profile))
        return FolderName(Profile);
    // The system drive's root, as the toolkit's last resort for the home folder.
    wchar_t Drive[MAX_PATH];
    const DWORD Length = GetEnvironmentVariableW(L"SystemDrive", Drive, MAX_PATH);
    return (Length > 0 && Length < MAX_PATH ? FolderName(std::wstring(Drive, Length)) : std::string("c:")) + "/";
}
