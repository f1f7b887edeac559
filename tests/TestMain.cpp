// TestMain.cpp: the entry of every test program: a headless application, then the tests.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/testing/TestDriver.h"

int main(int argc, char** argv)
{
    // The programs record each board whose sheet they write in the user's stack plan; the tests,
    // and the programs they start, keep theirs in a data folder of the run's own.
    char Name[] = "/tmp/test-data-XXXXXX";
    const char* DataFolder = mkdtemp(Name);
    if (DataFolder != nullptr)
        setenv("XDG_DATA_HOME", DataFolder, 1);
    InitializeTestApplication(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int Result = RUN_ALL_TESTS();
    Application->Finalize();
    if (DataFolder != nullptr)
        std::filesystem::remove_all(DataFolder);
    return Result;
}
