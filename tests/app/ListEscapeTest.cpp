// Esc closes only what is open on top: the interrupt list dropped down from the keyboard closes
// alone and leaves its popup pinned, and the next Esc is the popup's Done; so in a popup of its
// own window as in one the main window holds, where the window system places windows itself.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include "tests/DesktopKeys.h"
#include "tests/NamedRows.h"

namespace {

struct TListEscapeCase : TNamedRow {
    bool Hosted;
    int OpeningKey;
    unsigned OpeningModifiers;
};

class ListEscapeTest : public RunningProgram, public testing::WithParamInterface<TListEscapeCase> {
protected:
    void SetUp() override
    {
        Screen->SetCompositorPlacesWindows(GetParam().Hosted);
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
        Screen->SetCompositorPlacesWindows(false);
    }
    // Esc through the window system, as the desktop sends it, to whatever has the keyboard.
    void PressEscape() { Driver.PressShortCut(DesktopKey::Escape, "\x1b", kmNone); }
};

TEST_P(ListEscapeTest, EscClosesTheOpenListAndThenThePopup)
{
    RestOn(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    ASSERT_EQ(State(Form->IRQHighlight), "Pinned");
    ASSERT_TRUE(Form->IRQBox->Focused());
    const int Chosen = Form->IRQBox->ItemIndex();

    Driver.PressShortCut(GetParam().OpeningKey, GetParam().OpeningModifiers);
    ASSERT_TRUE(TTestDriver::ListDroppedDown(Form->IRQBox)) << "the key drops the list down";
    PressEscape();
    EXPECT_FALSE(TTestDriver::ListDroppedDown(Form->IRQBox));
    EXPECT_EQ(State(Form->IRQHighlight), "Pinned") << "Esc on the open list closes the list alone";
    EXPECT_TRUE(Form->IRQBox->Focused());
    EXPECT_EQ(Form->IRQBox->ItemIndex(), Chosen) << "Esc chooses nothing";

    PressEscape();
    EXPECT_EQ(State(Form->IRQHighlight), "Closed") << "with no list open, Esc is Done";
}

const TListEscapeCase ListEscapeCases[] = {
    {{"OwnWindowAltDown"}, false, DesktopKey::Down, kmAlt},
    {{"OwnWindowF4"}, false, DesktopKey::F4, kmNone},
    {{"HostedAltDown"}, true, DesktopKey::Down, kmAlt},
    {{"HostedF4"}, true, DesktopKey::F4, kmNone},
};
INSTANTIATE_TEST_SUITE_P(Ways, ListEscapeTest, testing::ValuesIn(ListEscapeCases), RowName);

}  // namespace
