// The status holder's facts: read through the replaceable reader at each showing, with the other
// boards asked for afresh each time, so that a board gone from the plan is gone from the check.
#include <gtest/gtest.h>

#include <string>

#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/check/ResourceVerdict.h"

TEST(ResourceStatus, OtherBoardsJoinEachReading)
{
    const std::string Dir = RESOURCE_FIXTURES;
    int Reads = 0;
    SetResourceFactsReader([&] {
        ++Reads;
        return ReadResourceFacts(Dir + "/modern");
    });
    // A decode like KT-VARNE's: jumpers on address bits 2 to 9, four ports, ten address bits.
    TResourceStatus Status({.JumperMask = 0x3FC, .PortCount = 4, .DecodedBits = 10});
    EXPECT_EQ(Status.Facts(), nullptr) << "nothing is read before it is asked";
    std::vector<TOtherBoard> Boards = {{"card 0 of the maker's driver", 0x300, 0x31F, 10}};
    int Asked = 0;
    Status.SetOtherBoards([&] {
        ++Asked;
        return Boards;
    });

    Status.ReadFacts();
    EXPECT_EQ(Reads, 1);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Status.AddressVerdictOf(0x300).Kind, vkCollides);
    EXPECT_EQ(Status.InterruptVerdictOf(10).Kind, vkCollides);

    Boards.clear();
    Status.ReadFacts();
    EXPECT_EQ(Asked, 2);
    ASSERT_NE(Status.Facts(), nullptr);
    EXPECT_TRUE(Status.Facts()->Boards.empty()) << "no board is kept from the reading before";
    EXPECT_EQ(Status.AddressVerdictOf(0x300).Kind, vkUsuallyTaken) << "where many boards sit, but no board of the plan";

    Status.SetOtherBoards({});
    Status.ReadFacts();
    EXPECT_EQ(Asked, 2) << "no source, no boards";
    SetResourceFactsReader({});
}
