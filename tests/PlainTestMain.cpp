// PlainTestMain.cpp: the entry of the test programs of libraries that link no toolkit: the
// tests alone, with no application, so that nothing of the toolkit can be reached from them.
#include <gtest/gtest.h>

#include "tests/RunDataFolder.h"

int main(int argc, char** argv)
{
    TRunDataFolder DataFolder;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
