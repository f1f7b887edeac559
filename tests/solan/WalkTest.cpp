// Previous and Next in the KT-SOLAN popups walk the board's three areas, one of each kind, in
// the order of the menu bar, each step closing one popup and pinning the next.
#include <gtest/gtest.h>

#include "tests/solan/SolanProgram.h"

#include <string>

namespace {

using WalkTest = SolanProgram;

// The popup the circle's group shows now, whichever circle of the group built it.
TPopupForm* ShownPopup(TBoardHighlight* Circle)
{
    for (TBoardHighlight* Linked : Circle->LinkedCircles())
        if (Linked->Popup() != nullptr && Linked->Popup()->Visible())
            return Linked->Popup();
    return nullptr;
}

TButton* PopupButton(TBoardHighlight* Circle, const char* Name)
{
    TPopupForm* Popup = ShownPopup(Circle);
    return Popup != nullptr ? dynamic_cast<TButton*>(Popup->FindComponent(Name)) : nullptr;
}

}  // namespace

TEST_F(WalkTest, NextAndPreviousWalkEveryAreaInACycle)
{
    StartUp();
    TBoardHighlight* const Areas[] = {Form->RangeHighlight, Form->CalHighlight0, Form->OutputsHighlight};
    ASSERT_NE(OpenAndPin(Form->RangeHighlight), nullptr);
    for (const auto& [Button, Step] : {std::pair{"NextButton", 1}, std::pair{"PreviousButton", 2}}) {
        for (int Index = 0; Index < 3; ++Index) {
            TBoardHighlight* Current = Areas[Index * Step % 3];
            TBoardHighlight* Target = Areas[(Index + 1) * Step % 3];
            SCOPED_TRACE(std::string(Button) + " from " + Current->Title());
            TButton* Pressed = PopupButton(Current, Button);
            ASSERT_NE(Pressed, nullptr);
            Driver.ClickControl(Pressed);
            EXPECT_EQ(ShownPopup(Current), nullptr) << "the popup it was pressed in is closed";
            ASSERT_NE(ShownPopup(Target), nullptr);
            EXPECT_TRUE(ShownPopup(Target)->Highlight()->Pinned());
        }
    }
}
