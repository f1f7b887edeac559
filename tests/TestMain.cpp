// TestMain.cpp: the entry of every test program that drives windows: a headless application,
// then the tests.
#include <gtest/gtest.h>

#include "platform/testing/TestDriver.h"
#include "tests/RunDataFolder.h"

int main(int argc, char** argv)
{
    TRunDataFolder DataFolder;
    InitializeTestApplication(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int Result = RUN_ALL_TESTS();
    Application->Finalize();
    return Result;
}
