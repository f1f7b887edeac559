// The application: idle processing.
#include <gtest/gtest.h>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Forms.h"

TEST(Application, IdleRaisesOnIdleAndAsksAgainWhileNotDone)
{
    TTestDriver Driver;
    int Calls = 0;
    Application->OnIdle = TIdleEvent::FromCallable([&](TObject*, bool& Done) { Done = ++Calls >= 3; });
    for (int Round = 0; Round < 5; ++Round)
        Driver.RunIdle();
    Application->OnIdle.Clear();
    EXPECT_GE(Calls, 3);
}

