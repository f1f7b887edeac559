// RunDataFolder.h: the data folder of one test run. The programs record each board whose sheet
// they write in the user's stack plan; the tests, and the programs they start, keep theirs in a
// folder of the run's own, removed when the run ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class TRunDataFolder {
public:
    TRunDataFolder()
    {
        char Name[] = "/tmp/test-data-XXXXXX";
        if (mkdtemp(Name) != nullptr) {
            FPath = Name;
            setenv("XDG_DATA_HOME", Name, 1);
        }
    }
    ~TRunDataFolder()
    {
        if (!FPath.empty())
            std::filesystem::remove_all(FPath);
    }
    TRunDataFolder(const TRunDataFolder&) = delete;
    TRunDataFolder& operator=(const TRunDataFolder&) = delete;

private:
    std::string FPath;
};
