// SimulatedDriver.cpp: the folder of the simulated driver, found from the executable's own
// path, so that starting the program from any directory finds the same library.
#include "driver/SimulatedDriver.h"

#include <filesystem>
#include <system_error>

#include "platform/system/Library.h"

void TrustSimulatedDriverBesideProgram()
{
    std::error_code Error;
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (Error)
        return;
    const std::filesystem::path Folder = Program.parent_path() / "simdriver";
    if (std::filesystem::is_directory(Folder, Error))
        AddDllDirectory(Folder.string());
}
