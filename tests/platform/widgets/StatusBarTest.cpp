// A status bar as a technician and a screen reader meet it: its Hint as the tooltip where
// ShowHint (its own, or its window's through ParentShowHint) allows it, the role of a status
// bar, and each new name announced once while it is on screen, and not while hidden.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/AccessibleProbe.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"

namespace {

class StatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 240, 120);
        Status = new TStatusBar(Form.get());
        Status->AddPanel();
        Status->SetParent(Form.get());
        Form->Show();
        Driver.Pump();
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
    TStatusBar* Status{nullptr};
};

}  // namespace

TEST_F(StatusBarTest, HintShowsWhereShowHintAllowsIt)
{
    Status->SetHint("The whole sentence.");
    EXPECT_EQ(Driver.RestPointerOn(Status), "") << "the window shows no hints by default";
    Form->SetShowHint(true);
    EXPECT_EQ(Driver.RestPointerOn(Status), "The whole sentence.") << "taken from the window";
    Status->SetParentShowHint(false);
    EXPECT_EQ(Driver.RestPointerOn(Status), "") << "its own ShowHint is off";
    Status->SetShowHint(true);
    Form->SetShowHint(false);
    EXPECT_EQ(Driver.RestPointerOn(Status), "The whole sentence.");
    Status->SetHint("");
    EXPECT_EQ(Driver.RestPointerOn(Status), "");
}

TEST_F(StatusBarTest, ScreenReaderHearsEachNewNameOnScreenOnce)
{
    TAccessibleStateLog Log;
    EXPECT_EQ(AccessibleView(Status).Role, "status bar");
    Status->SetAccessibleName("Free on this computer.");
    Status->SetAccessibleName("Free on this computer.");
    Status->SetAccessibleDescription("Details");
    EXPECT_EQ(Log.NameChanges(), std::vector<std::string>{"Free on this computer."});
    EXPECT_EQ(AccessibleView(Status).Name, "Free on this computer.");
    Form->Hide();
    Driver.Pump();
    Status->SetAccessibleName("In use.");
    EXPECT_EQ(Log.NameChanges().size(), 1u) << "nothing is announced off screen";
}

TEST_F(StatusBarTest, PanelTextPaints)
{
    const std::unique_ptr<TBitmap> Empty = Driver.Grab(Status);
    Status->SetPanelText(0, "In use");
    Driver.Pump();
    EXPECT_EQ(Status->Panel(0).Text, "In use");
    const std::unique_ptr<TBitmap> Written = Driver.Grab(Status);
    ASSERT_TRUE(Empty && Written);
    bool Differs = false;
    for (int Y = 0; Y < Written->Height() && !Differs; ++Y)
        for (int X = 0; X < Written->Width() && !Differs; ++X)
            Differs = Written->Pixel({X, Y}) != Empty->Pixel({X, Y});
    EXPECT_TRUE(Differs) << "the new text reaches the screen";
}
