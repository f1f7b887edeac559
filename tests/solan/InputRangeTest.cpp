// The input-range popup: its four jumpers are a radio group, so exactly one stays installed
// whatever is clicked or chosen, and the range list always names that one.
#include <gtest/gtest.h>

#include "tests/solan/SolanProgram.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

constexpr int KeyDown = 0x01000015;
constexpr int KeyUp = 0x01000013;

// 'x' for an installed jumper, '-' for an open one, 0-5 V first.
std::string Pattern(const TSolanForm* Form)
{
    std::string Result;
    for (const TTwoJumper* Jumper : Form->RangeJumpers())
        Result += Jumper->Closed() ? 'x' : '-';
    return Result;
}

class InputRangeTest : public SolanProgram {
protected:
    void SetUp() override
    {
        SolanProgram::SetUp();
        ASSERT_NE(OpenAndPin(Form->RangeHighlight), nullptr);
    }

    // The list chosen from the keyboard, as a person steps through it.
    void StepList(int Key)
    {
        GetParentForm(Form->RangeBox)->FocusControl(Form->RangeBox);
        Driver.PressKey(Key);
    }
};

}  // namespace

TEST_F(InputRangeTest, StartsAtTheInstalledJumperWithItsRangeListed)
{
    EXPECT_TRUE(Form->RangePanel->RadioEnabled());
    EXPECT_EQ(Pattern(Form), "---x");
    EXPECT_EQ(Form->RangeBox->Text(), "±10 V");
}

// Clicks walk the radio table: an open jumper takes over, the installed one stays.
struct TClickCase {
    const char* Name;
    TTwoJumper* TSolanForm::*Jumper;
    const char* ExpectedPattern;
    const char* ExpectedRange;
};

const TClickCase ClickCases[] = {
    {"first jumper takes over", &TSolanForm::RangeJumper0, "x---", "0-5 V"},
    {"clicking it again keeps it", &TSolanForm::RangeJumper0, "x---", "0-5 V"},
    {"third jumper takes over", &TSolanForm::RangeJumper2, "--x-", "±5 V"},
    {"second jumper takes over", &TSolanForm::RangeJumper1, "-x--", "0-10 V"},
    {"last jumper takes over", &TSolanForm::RangeJumper3, "---x", "±10 V"},
};

TEST_F(InputRangeTest, ClickedJumperBecomesTheInstalledOneAndTheListFollows)
{
    for (const TClickCase& Case : ClickCases) {
        SCOPED_TRACE(Case.Name);
        Driver.ClickControl(Form->*Case.Jumper);
        EXPECT_EQ(Pattern(Form), Case.ExpectedPattern);
        EXPECT_EQ(Form->RangeBox->Text(), Case.ExpectedRange);
    }
}

// A group that starts with no jumper installed reports its first choice too, so the list
// follows the first click.
TEST_F(InputRangeTest, AGroupStartingEmptyReportsItsFirstChoice)
{
    for (TTwoJumper* Jumper : Form->RangeJumpers())
        Jumper->SetClosed(false);
    Form->RangeBox->SetItemIndex(-1);
    Driver.ClickControl(Form->RangeJumper1);
    EXPECT_EQ(Pattern(Form), "-x--");
    EXPECT_EQ(Form->RangeBox->Text(), "0-10 V");
}

TEST_F(InputRangeTest, ChoosingFromTheListMovesTheJumper)
{
    StepList(KeyUp);
    EXPECT_EQ(Form->RangeBox->Text(), "±5 V");
    EXPECT_EQ(Pattern(Form), "--x-");
    StepList(KeyUp);
    StepList(KeyUp);
    EXPECT_EQ(Form->RangeBox->Text(), "0-5 V");
    EXPECT_EQ(Pattern(Form), "x---");
    StepList(KeyUp);
    EXPECT_EQ(Pattern(Form), "x---") << "the top of the list stays where it is";
    StepList(KeyDown);
    EXPECT_EQ(Pattern(Form), "-x--");
}

// Any mix of clicks and choices keeps exactly one jumper installed, the one the list names.
TEST_F(InputRangeTest, RandomClicksAndChoicesKeepOneJumperMatchingTheList)
{
    std::mt19937 Random(1746);
    for (int Step = 0; Step < 120; ++Step) {
        SCOPED_TRACE(Step);
        const int Pick = int(Random() % 6);
        if (Pick < 4)
            Driver.ClickControl(Form->RangeJumpers()[std::size_t(Pick)]);
        else
            StepList(Pick == 4 ? KeyUp : KeyDown);
        const std::string Now = Pattern(Form);
        ASSERT_EQ(std::count(Now.begin(), Now.end(), 'x'), 1) << Now;
        ASSERT_EQ(Now.find('x'), std::size_t(Form->RangeBox->ItemIndex())) << Now;
    }
}
