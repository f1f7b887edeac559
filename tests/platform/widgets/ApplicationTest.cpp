// The application: idle processing, the name the program gives the desktop, and the caption of
// its error reports.
#include <gtest/gtest.h>

#include <stdexcept>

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

// An error report bears the program's title, unless the error names a caption of its own.
TEST(Application, AnErrorReportBearsItsOwnCaptionOrTheProgramsTitle)
{
    TTestDriver Driver;
    Application->HandleException(Exception("plain"));
    Application->HandleException(Exception("its own", "Calibrate Inputs"));
    Application->HandleException(std::runtime_error("from the standard library"));
    ASSERT_EQ(Driver.MessageBoxes().size(), 3u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Caption, Application->Title());
    EXPECT_EQ(Driver.MessageBoxes()[1].Caption, "Calibrate Inputs");
    EXPECT_EQ(Driver.MessageBoxes()[1].Text, "its own");
    EXPECT_EQ(Driver.MessageBoxes()[2].Caption, Application->Title());
}
