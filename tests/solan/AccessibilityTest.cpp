// What a screen reader and the keyboard find in the KT-SOLAN program: the range jumpers named
// by their ranges, pressed as a radio group, the list named by its label, the circles as
// buttons, and underlined letters that never repeat within a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/AccessibleProbe.h"
#include "tests/Mnemonics.h"
#include "tests/solan/SolanProgram.h"

namespace {

using AccessibilityTest = SolanProgram;

std::vector<std::string> CheckBoxes(const TWinControl* Control)
{
    std::vector<std::string> Result;
    for (const TAccessibleView& View : AccessibleChildren(Control))
        if (View.Role == "check box")
            Result.push_back(View.Name + (View.Checked ? " (installed)" : ""));
    return Result;
}

TEST_F(AccessibilityTest, RangeJumpersPressAsARadioGroupKeepingTheListInStep)
{
    ASSERT_TRUE(DoAccessibleAction(Form->BoardImage1, "Input Range", "Press"));
    Driver.Pump();
    // A list without a text field is announced by its item on Linux; its name serves the
    // desktops that read it.
    EXPECT_EQ(Form->RangeBox->AccessibleName(), "Input range:");
    TAccessibleStateLog Log;
    EXPECT_EQ(CheckBoxes(Form->RangePanel),
              (std::vector<std::string>{"0-5 V range jumper", "0-10 V range jumper", "±5 V range jumper",
                                        "±10 V range jumper (installed)"}));
    ASSERT_TRUE(DoAccessibleAction(Form->RangePanel, "±5 V range jumper", "Press"));
    EXPECT_EQ(CheckBoxes(Form->RangePanel),
              (std::vector<std::string>{"0-5 V range jumper", "0-10 V range jumper", "±5 V range jumper (installed)",
                                        "±10 V range jumper"}));
    EXPECT_EQ(Form->RangeBox->ItemIndex(), 2);
    EXPECT_EQ(Log.CheckedChanges(), (std::vector<std::string>{"±5 V range jumper", "±10 V range jumper"}));
    // Pressing the installed one keeps it, as a click does: one of the four always stays.
    Log.Clear();
    ASSERT_TRUE(DoAccessibleAction(Form->RangePanel, "±5 V range jumper", "Press"));
    EXPECT_EQ(Form->RangeBox->ItemIndex(), 2);
    EXPECT_EQ(CheckBoxes(Form->RangePanel)[2], "±5 V range jumper (installed)");
    for (const std::string& Changed : Log.CheckedChanges())
        EXPECT_EQ(Changed, "±5 V range jumper") << "no other jumper moved";
}

TEST_F(AccessibilityTest, UnderlinedLettersAreUniqueWithinEachWindow)
{
    StartUp();
    for (TBoardHighlight* Circle : {Form->RangeHighlight, Form->OutputsHighlight, Form->CalHighlight0})
        ASSERT_NE(OpenAndPin(Circle), nullptr);
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        const TCustomForm* Window = Screen->Forms(Index);
        EXPECT_EQ(mnemonics::Clashes(Window), std::vector<std::string>{}) << Window->Caption();
    }
}

}  // namespace
