// TestMain.cpp: the entry of every test program: a headless application, then the tests.
#include <gtest/gtest.h>

#include "platform/testing/TestDriver.h"

int main(int argc, char** argv)
{
    InitializeTestApplication(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int Result = RUN_ALL_TESTS();
    Application->Finalize();
    return Result;
}
