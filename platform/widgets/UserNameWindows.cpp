// UserNameWindows.cpp: the user's logon name as the system's security account manager gives it.
#include <string>
#include <windows.h>

#include "platform/widgets/FileDialogs.h"

std::string UserName()
{
    wchar_t Name[257];
    DWORD Length = DWORD(sizeof Name / sizeof Name[0]);
    if (!GetUserNameW(Name, &Length) || Length <= 1)
        return "unknown user";
    // Length counts the terminating null.
    const int Bytes = WideCharToMultiByte(CP_UTF8, 0, Name, int(Length - 1), nullptr, 0, nullptr, nullptr);
    std::string Text(std::size_t(Bytes > 0 ? Bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Name, int(Length - 1), Text.data(), Bytes, nullptr, nullptr);
    return Text;
}
