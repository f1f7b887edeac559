// UserNamePosix.cpp: the user's login name from the password database (files, LDAP or whatever
// the system's name service is set to use).
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/widgets/FileDialogs.h"

std::string UserName()
{
    // The real user, not the effective one: a program started through a set-user-ID wrapper
    // still runs on behalf of the person who started it.
    const uid_t User = getuid();
    const long Suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> Buffer(Suggested > 0 ? std::size_t(Suggested) : 1024);
    passwd Entry{};
    passwd* Found = nullptr;
    int Error = 0;
    // A directory service may hold entries larger than the system suggests.
    while ((Error = getpwuid_r(User, &Entry, Buffer.data(), Buffer.size(), &Found)) == ERANGE &&
           Buffer.size() < (std::size_t(1) << 20))
        Buffer.resize(Buffer.size() * 2);
    if (Error == 0 && Found != nullptr && Found->pw_name != nullptr && *Found->pw_name != '\0')
        return Found->pw_name;
    return "user " + std::to_string(User);
}
