// The "&Settings" menu of the real program: its entries, what choosing them does in every
// state of a group, and the Previous/Next walk from popup to popup.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <string>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

class MenuTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        Settings = dynamic_cast<TMenuItem*>(Form->FindComponent("Settings1"));
        ASSERT_NE(Settings, nullptr);
    }
    TMenuItem* Entry(const std::string& Name) const { return dynamic_cast<TMenuItem*>(Form->FindComponent(Name)); }

    static bool Showing(TBoardHighlight* Circle)
    {
        TPopupForm* Popup = PopupOf(Circle);
        return Popup != nullptr && Popup->Visible();
    }
    TButton* Button(TBoardHighlight* Circle, const std::string& Name) const
    {
        return dynamic_cast<TButton*>(PopupOf(Circle)->FindComponent(Name));
    }

    TMenuItem* Settings{nullptr};
};

}  // namespace

TEST_F(MenuTest, SettingsMenuListsOneEntryPerGroupInChildOrder)
{
    EXPECT_EQ(Driver.MenuBarCaptions(Form), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
    ASSERT_EQ(Settings->Count(), 4);
    const char* Names[] = {"BaseAddress1", "IRQLevel1", "ManualFilterSelection1", "UpgradeConnector1"};
    const char* Captions[] = {"&Base Address", "&IRQ Level", "Manual &Filter Selection", "&Upgrade Connector"};
    for (int Index = 0; Index < 4; ++Index) {
        EXPECT_EQ(Settings->Items(Index)->Name(), Names[Index]);
        EXPECT_EQ(Settings->Items(Index)->Caption(), Captions[Index]);
        EXPECT_FALSE(Settings->Items(Index)->Checked());
    }
    EXPECT_EQ(Settings->Mnemonic(), 'S');
}

TEST_F(MenuTest, EntryPinsFromClosedAndFromOpenAndClosesFromPinned)
{
    TMenuItem* Base = Entry("BaseAddress1");
    Base->Click();
    EXPECT_TRUE(Showing(Form->BaseHighlight)) << "Closed -> Pinned";
    EXPECT_TRUE(Form->BaseHighlight->Pinned());
    EXPECT_TRUE(Base->Checked());
    Base->Click();
    EXPECT_FALSE(Showing(Form->BaseHighlight)) << "Pinned -> Closed";
    EXPECT_FALSE(Base->Checked());
    EXPECT_FALSE(Form->BaseHighlight->Lit());

    RestOn(Form->IRQHighlight);
    ASSERT_TRUE(Showing(Form->IRQHighlight));
    EXPECT_FALSE(Form->IRQHighlight->Pinned()) << "Open";
    Entry("IRQLevel1")->Click();
    EXPECT_TRUE(Form->IRQHighlight->Pinned()) << "Open -> Pinned";
    EXPECT_TRUE(Entry("IRQLevel1")->Checked());
    Driver.MovePointer({0, 0});
    EXPECT_TRUE(Showing(Form->IRQHighlight)) << "a pinned popup stays when the pointer goes";
}

TEST_F(MenuTest, EntryClosesAHeldPopup)
{
    TBoardHighlight* Circle = Form->BaseHighlight;
    RestOn(Circle);
    TPopupForm* Popup = Circle->Popup();
    ASSERT_NE(Popup, nullptr);
    Driver.MovePointerTo(Popup, {Popup->ClientWidth() / 2, 10});
    ASSERT_EQ(Circle->PopupState(), TPopupState::Held);
    EXPECT_TRUE(Entry("BaseAddress1")->Checked());
    Entry("BaseAddress1")->Click();
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Circle->PopupState(), TPopupState::Closed);
    EXPECT_FALSE(Entry("BaseAddress1")->Checked());
}

// Closed while it still held the focus, the popup walked from would leave the window manager
// to hand the focus to another window of the program, which it may then keep: so it closes once
// the next popup has taken the focus, or after a moment if the focus never moves.
TEST_F(MenuTest, AWalkClosesThePopupOnceTheFocusHasLeftIt)
{
    for (const bool FocusMoves : {true, false}) {
        SCOPED_TRACE(FocusMoves ? "the focus moves" : "the focus stays");
        Entry("BaseAddress1")->Click();
        Driver.Pump();
        TPopupForm* Base = PopupOf(Form->BaseHighlight);
        ASSERT_TRUE(Base->Visible());
        Form->BaseHighlight->NextClick(nullptr);
        EXPECT_TRUE(Base->Visible()) << "it still holds the focus";
        EXPECT_TRUE(Showing(Form->IRQHighlight));
        if (FocusMoves)
            Driver.Pump();
        else
            Driver.ElapseTimers();
        EXPECT_FALSE(Base->Visible());
        EXPECT_TRUE(Showing(Form->IRQHighlight));
        Driver.Pump();
        EXPECT_TRUE(Form->IRQBox->Focused()) << "the keyboard is in the next popup";
        Driver.ClickControl(Button(Form->IRQHighlight, "DoneButton"));
    }
}

TEST_F(MenuTest, TheGroupsEntryClosesThePopupOpenedFromItsSecondCircle)
{
    RestOn(Form->UpgradeHighlight1);
    ASSERT_TRUE(Showing(Form->UpgradeHighlight1));
    Driver.ClickControl(Form->UpgradeHighlight1);
    TMenuItem* Upgrade = Entry("UpgradeConnector1");
    ASSERT_TRUE(Upgrade->Checked());
    Upgrade->Click();
    EXPECT_FALSE(Showing(Form->UpgradeHighlight1));
    EXPECT_FALSE(Form->UpgradeHighlight0->Lit());
    EXPECT_FALSE(Form->UpgradeHighlight1->Lit());
    Upgrade->Click();
    EXPECT_TRUE(Showing(Form->UpgradeHighlight0));
    EXPECT_EQ(WindowsCaptioned("Upgrade Connector"), 1);
}

TEST_F(MenuTest, DoneClearsTheCheckMark)
{
    Entry("ManualFilterSelection1")->Click();
    Driver.ClickControl(Button(Form->FilterHighlight, "DoneButton"));
    EXPECT_FALSE(Showing(Form->FilterHighlight));
    EXPECT_FALSE(Entry("ManualFilterSelection1")->Checked());
}

TEST_F(MenuTest, NextAndPreviousWalkTheMenuInACycle)
{
    TBoardHighlight* const Order[] = {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                      Form->UpgradeHighlight0};
    const char* const Captions[] = {"Base Address", "IRQ Level", "Manual Filter Selection", "Upgrade Connector"};
    Entry("BaseAddress1")->Click();
    // Forwards twice round: each step closes one group and pins the next, one popup per group.
    for (int Step = 1; Step <= 8; ++Step) {
        TBoardHighlight* Current = Order[(Step - 1) % 4];
        TBoardHighlight* Next = Order[Step % 4];
        // A window manager hands the focus of a closing window to another of the program's
        // windows, and may keep it there: the next popup is shown, and asks for the focus,
        // before this one goes.
        bool NextShownFirst = false;
        PopupOf(Current)->OnHide = TNotifyEvent::FromCallable([&](TObject*) { NextShownFirst = Showing(Next); });
        Driver.ClickControl(Button(Current, "NextButton"));
        SCOPED_TRACE(Captions[Step % 4]);
        EXPECT_FALSE(Showing(Current));
        EXPECT_TRUE(Showing(Next));
        EXPECT_TRUE(NextShownFirst);
        PopupOf(Current)->OnHide = {};
        for (int Index = 0; Index < 4; ++Index) {
            EXPECT_EQ(Settings->Items(Index)->Checked(), Order[Index] == Next) << Index;
            EXPECT_LE(WindowsCaptioned(Captions[Index]), 1);
        }
    }
    // Backwards from the base address goes round to the upgrade connector.
    Driver.ClickControl(Button(Form->BaseHighlight, "PreviousButton"));
    EXPECT_FALSE(Showing(Form->BaseHighlight));
    EXPECT_TRUE(Showing(Form->UpgradeHighlight0));
    EXPECT_TRUE(Entry("UpgradeConnector1")->Checked());
    EXPECT_TRUE(PopupOf(Form->UpgradeHighlight0)->Highlight()->Pinned());
}
