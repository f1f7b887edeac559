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

// A text longer than its bar is cut between characters and ends in an ellipsis that is painted
// whole, at each density a screen may have; the whole text is the bar's description until it
// fits again. The narrow bar's pixels are compared with those of a wide bar showing the cut text.
TEST_F(StatusBarTest, ATextTooLongForItsBarEndsInAnEllipsis)
{
    const std::string Whole = "Collides: board \"KT-SOLAN 1\" of the stack plan (300-31F)";
    Status->SetAlign(alNone);
    Status->SetBounds(0, 20, 120, 19);
    Status->SetPanelText(0, Whole);
    auto* Wide = new TStatusBar(Form.get());
    Wide->SetAlign(alNone);
    Wide->SetBounds(0, 50, 400, 19);
    Wide->AddPanel();
    Wide->SetParent(Form.get());
    Driver.Pump();

    const std::string Shown = Status->ShownText(0);
    const std::string Ellipsis = "\xE2\x80\xA6";
    ASSERT_GT(Shown.size(), Ellipsis.size());
    EXPECT_EQ(Shown.substr(Shown.size() - Ellipsis.size()), Ellipsis) << Shown;
    const std::string Kept = Shown.substr(0, Shown.size() - Ellipsis.size());
    EXPECT_EQ(Whole.rfind(Kept, 0), 0u) << "a beginning of the text: " << Shown;
    EXPECT_GT(Kept.size(), 10u) << "as much as fits is kept";
    EXPECT_EQ(AccessibleView(Status).Description, Whole) << "the whole text is one key away";

    Wide->SetPanelText(0, Shown);
    for (const double Ratio : {1.0, 2.0}) {
        SCOPED_TRACE(Ratio);
        const std::unique_ptr<TBitmap> Narrow = Driver.Render(Status, Ratio);
        const std::unique_ptr<TBitmap> Reference = Driver.Render(Wide, Ratio);
        ASSERT_TRUE(Narrow && Reference);
        // Up to the panel's right edge, where the narrow bar draws its bevel.
        const int TextRight = int((Status->Width() - 2) * Ratio);
        int Differing = 0;
        for (int Y = 0; Y < Narrow->Height(); ++Y)
            for (int X = 0; X < TextRight; ++X)
                Differing += Narrow->Pixel({X, Y}) != Reference->Pixel({X, Y});
        EXPECT_EQ(Differing, 0) << "the cut text is painted whole, its ellipsis included";
    }

    Status->SetBounds(0, 20, 400, 19);
    EXPECT_EQ(Status->ShownText(0), Whole) << "widened, the bar shows it all";
    EXPECT_EQ(AccessibleView(Status).Description, "");
}
