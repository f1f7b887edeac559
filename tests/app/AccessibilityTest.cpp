// What a screen reader finds in the real program, read through the toolkit's accessibility
// interface: the circles as buttons, the jumpers as check boxes named by what they set, the
// popups' ordinary controls by their captions and labels, and a press on a jumper acting and
// being reported as a click is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/AccessibleProbe.h"
#include "tests/app/RunningProgram.h"

namespace {

const TAccessibleView* Find(const std::vector<TAccessibleView>& Objects, const std::string& Name)
{
    auto It = std::find_if(Objects.begin(), Objects.end(), [&](const TAccessibleView& View) { return View.Name == Name; });
    return It == Objects.end() ? nullptr : &*It;
}

std::vector<std::string> Names(const std::vector<TAccessibleView>& Objects, const std::string& Role)
{
    std::vector<std::string> Result;
    for (const TAccessibleView& View : Objects)
        if (View.Role == Role)
            Result.push_back(View.Name);
    return Result;
}

class AccessibilityTest : public RunningProgram {
protected:
    // Opens and pins a circle's popup as a screen reader does: by pressing its button.
    TPopupForm* PressCircle(const std::string& Title)
    {
        EXPECT_TRUE(DoAccessibleAction(Form->BoardImage1, Title, "Press")) << Title;
        Driver.Pump();
        for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                        Form->UpgradeHighlight0})
            if (Circle->PlainTitle() == Title)
                return PopupOf(Circle);
        return nullptr;
    }

    bool Checked(TWinControl* Panel, const std::string& Jumper)
    {
        const std::vector<TAccessibleView> Objects = AccessibleChildren(Panel);
        const TAccessibleView* View = Find(Objects, Jumper);
        EXPECT_NE(View, nullptr) << Jumper;
        return View != nullptr && View->Checked;
    }
};

TEST_F(AccessibilityTest, CirclesAreButtonsNamedByTitleWhosePressPinsThePopup)
{
    const std::vector<TAccessibleView> Objects = AccessibleChildren(Form->BoardImage1);
    EXPECT_EQ(Names(Objects, "button"),
              (std::vector<std::string>{"Base Address", "IRQ Level", "Manual Filter Selection", "Upgrade Connector",
                                        "Upgrade Connector"}));
    for (const TAccessibleView& Circle : Objects)
        EXPECT_EQ(Circle.Actions, std::vector<std::string>{"Press"}) << Circle.Name;

    TPopupForm* Popup = PressCircle("IRQ Level");
    ASSERT_NE(Popup, nullptr);
    EXPECT_TRUE(Popup->Visible());
    EXPECT_TRUE(Form->IRQHighlight->Pinned());
    // The pointer never came near: the popup stays when nothing points at the circle.
    Driver.MovePointer({1, 1});
    EXPECT_TRUE(Popup->Visible());
}

struct TJumperPress {
    const char* Name;
    const char* Action;
    const char* ExpectedEdit;
    bool ExpectedChecked;
};

// From the stored address 304 (bits 2, 8 and 9 set, so those jumpers removed).
const TJumperPress AddressPresses[] = {
    {"Address bit 8 jumper", "Press", "204", true},
    {"Address bit 2 jumper", "Toggle", "300", true},
    {"Address bit 5 jumper", "Press", "324", false},
};

TEST_F(AccessibilityTest, AddressJumperPressTogglesItAndRewritesTheEdit)
{
    TPopupForm* Popup = PressCircle("Base Address");
    ASSERT_NE(Popup, nullptr);
    const std::vector<TAccessibleView> Objects = AccessibleChildren(Form->BasePanel);
    for (int Bit = 2; Bit <= 9; ++Bit) {
        const std::string Name = "Address bit " + std::to_string(Bit) + " jumper";
        const TAccessibleView* Jumper = Find(Objects, Name);
        ASSERT_NE(Jumper, nullptr) << Name;
        EXPECT_EQ(Jumper->Role, "check box");
        EXPECT_TRUE(Jumper->Checkable);
        EXPECT_EQ(Jumper->Checked, Bit >= 3 && Bit <= 7) << Name << " installed as for 304";
    }
    for (const TJumperPress& Case : AddressPresses) {
        SCOPED_TRACE(Case.Name);
        TAccessibleStateLog Log;
        Form->BaseEdit->SetText("304");
        Log.Clear();
        ASSERT_TRUE(DoAccessibleAction(Form->BasePanel, Case.Name, Case.Action));
        EXPECT_EQ(Form->BaseEdit->Text(), Case.ExpectedEdit);
        EXPECT_EQ(Checked(Form->BasePanel, Case.Name), Case.ExpectedChecked);
        EXPECT_EQ(Log.CheckedChanges(), std::vector<std::string>{Case.Name});
    }
}

TEST_F(AccessibilityTest, TypedAddressReportsExactlyTheJumpersItChanged)
{
    PressCircle("Base Address");
    TAccessibleStateLog Log;
    AccessibleChildren(Form->BasePanel);  // a screen reader has looked at the panel
    Form->BaseEdit->SetText("3FC");       // bits 3 to 7 set as well: those five jumpers come off
    EXPECT_EQ(Log.CheckedChanges(),
              (std::vector<std::string>{"Address bit 7 jumper", "Address bit 6 jumper", "Address bit 5 jumper",
                                        "Address bit 4 jumper", "Address bit 3 jumper"}));
}

TEST_F(AccessibilityTest, InterruptJumpersActAsARadioGroupWithTheList)
{
    PressCircle("IRQ Level");
    const std::vector<TAccessibleView> Objects = AccessibleChildren(Form->IRQPanel);
    EXPECT_EQ(Names(Objects, "check box"),
              (std::vector<std::string>{"IRQ 3 jumper", "IRQ 4 jumper", "IRQ 5 jumper", "IRQ 6 jumper", "IRQ 7 jumper",
                                        "IRQ 9 jumper", "IRQ 10 jumper", "IRQ 11 jumper", "IRQ 12 jumper",
                                        "IRQ 14 jumper", "IRQ 15 jumper"}));
    TAccessibleStateLog Log;
    ASSERT_TRUE(DoAccessibleAction(Form->IRQPanel, "IRQ 5 jumper", "Press"));
    EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), "IRQ5");
    ASSERT_TRUE(DoAccessibleAction(Form->IRQPanel, "IRQ 11 jumper", "Press"));
    EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), "IRQ11");
    EXPECT_FALSE(Checked(Form->IRQPanel, "IRQ 5 jumper"));
    EXPECT_TRUE(Checked(Form->IRQPanel, "IRQ 11 jumper"));
    EXPECT_EQ(Log.CheckedChanges(), (std::vector<std::string>{"IRQ 5 jumper", "IRQ 11 jumper", "IRQ 5 jumper"}));
}

TEST_F(AccessibilityTest, FilterJumperPressTicksItsBox)
{
    PressCircle("Manual Filter Selection");
    ASSERT_TRUE(DoAccessibleAction(Form->FilterPanel, "Filter 12 jumper", "Press"));
    EXPECT_TRUE(Form->FilterCheck12->Checked());
    EXPECT_TRUE(Checked(Form->FilterPanel, "Filter 12 jumper"));
    EXPECT_FALSE(Checked(Form->FilterPanel, "Filter 4 jumper"));
}

// Every ordinary control of a popup is announced by its caption or its label, and the text box
// says what it holds.
TEST_F(AccessibilityTest, PopupControlsHaveNamesAndTheTextBoxADescription)
{
    TPopupForm* Popup = PressCircle("Base Address");
    ASSERT_NE(Popup, nullptr);
    const TAccessibleView Edit = AccessibleView(Form->BaseEdit);
    EXPECT_EQ(Edit.Name, "Base Address");
    EXPECT_EQ(Edit.Role, "editable text");
    const std::vector<TAccessibleView> Objects = AccessibleChildren(Popup);
    for (const char* Button : {"Previous", "Next", "Done"}) {
        const TAccessibleView* View = Find(Objects, Button);
        ASSERT_NE(View, nullptr) << Button;
        EXPECT_EQ(View->Role, "button");
    }
    const TAccessibleView* Memo = Find(Objects, "Base Address");
    ASSERT_NE(Memo, nullptr);
    EXPECT_EQ(Memo->Description, "Explanation of Base Address");
    // The drawn heading and numbers are read as text.
    const std::vector<std::string> Texts = Names(AccessibleChildren(Form->BasePanel), "static text");
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), "ADDR"), Texts.end());
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), "9"), Texts.end());

    PressCircle("IRQ Level");
    const std::vector<TAccessibleView> ListParts = AccessibleChildren(Form->IRQBox);
    EXPECT_NE(Find(ListParts, "IRQ Level"), nullptr) << "the list's text field carries its name";
    PressCircle("Manual Filter Selection");
    EXPECT_EQ(AccessibleView(Form->FilterCheck9).Name, "Filter 9");
}

}  // namespace
