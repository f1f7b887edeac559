// SystemNames.h: what the system calls the user the program runs as, the computer it runs on
// and the user's documents folder, for the records a program signs and the files it proposes.
#pragma once

#include <string>

// The login name of the user the program runs as, from the system's account database, never
// from the environment, which anyone can set to any name; "user <number>" for an account the
// database does not know.
std::string UserName();
// The name this computer goes by on its network.
std::string ComputerName();
// The user's documents folder, or their home folder where it does not exist. On Linux the
// desktop's user folders name it (XDG_DOCUMENTS_DIR in user-dirs.dirs), else ~/Documents; on
// Windows it is the shell's known Documents folder, written with forward slashes.
std::string DocumentsFolder();
