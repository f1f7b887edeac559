// The application: idle processing, and the name the program gives the desktop.
#include <gtest/gtest.h>

#include "platform/core/Classes.h"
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

// The toolkit fixes the windows' class as it starts, so a name given later could not reach the
// desktop: it is refused rather than half applied.
TEST(Application, TheDesktopNameIsRefusedOnceTheToolkitRuns)
{
    TTestDriver Driver;
    ASSERT_TRUE(Application->Initialized());
    EXPECT_THROW(Application->SetDesktopName("kt-varne-settings"), Exception);
}
