// RunDataFolder.h: the data folder of one test run. The programs record each board whose sheet
// they write in the user's stack plan; the tests, and the programs they start, keep theirs in a
// folder of the run's own, removed when the run ends.
#pragma once

#include <stdlib.h>

#include "tests/ScratchFolder.h"

class TRunDataFolder {
public:
    TRunDataFolder() { setenv("XDG_DATA_HOME", FFolder.Path().c_str(), 1); }

private:
    TScratchFolder FFolder{"test-data"};
};
