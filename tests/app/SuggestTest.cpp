// The Suggest commands of the base-address and interrupt popups and the command line's "auto":
// the nearest setting nothing known uses, set as a person would set it and told in the status
// bar; and the other boards the check counts: the maker's cards, asked of the driver library at
// the first check, and the stack plan's other boards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "driver/LLMVWDMTesting.h"
#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/ComCtrls.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/plan/StackPlan.h"
#include "tests/DesktopKeys.h"
#include "tests/ScratchPlan.h"
#include "tests/app/RunningProgram.h"
#include "tests/driver/FakeDrivers.h"

namespace {

class SuggestTest : public RunningProgram {
protected:
    void SetUp() override
    {
        LLMVWDM::ResetDriverBinding();
        UseMachine("legacy");
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        SetResourceFactsReader({});
        RunningProgram::TearDown();
        LLMVWDM::ResetDriverBinding();
    }
    static void UseMachine(const std::string& Name)
    {
        const std::string Dir = std::string(RESOURCE_FIXTURES) + "/" + Name;
        SetResourceFactsReader([Dir] { return ReadResourceFacts(Dir); });
    }

    TStatusBar* OpenPinned(TBoardHighlight* Circle)
    {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        TPopupForm* Popup = PopupOf(Circle);
        return Popup != nullptr ? Popup->PopupStatus : nullptr;
    }
    // The jumpers' address, from the open ones.
    static std::uint32_t JumperAddress()
    {
        std::uint32_t Value = 0;
        for (TTwoJumper* Jumper : BaseJumpers)
            if (!Jumper->Closed())
                Value += 1u << Jumper->Tag();
        return Value;
    }
};

TEST_F(SuggestTest, BaseSuggestSetsTheNearestFreeAddressAndSaysWhy)
{
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    EXPECT_EQ(AccessibleView(Form->BaseSuggest).Name, "Suggest");
    TAccessibleStateLog Log;
    Driver.ClickControl(Form->BaseSuggest);
    // From 304 up on the legacy machine: the network card holds 300-31F, 320 to 39F is kept
    // whole for cards of 32 ports or is a standard PC's, and 3A0 is left free beside the
    // monochrome adapter's place.
    EXPECT_EQ(Form->BaseEdit->Text(), "3A0");
    EXPECT_EQ(JumperAddress(), 0x3A0u) << "the jumpers follow as after typing";
    EXPECT_EQ(Status->Panel(0).Text.rfind("Suggested 3A0: nothing known uses it", 0), 0u) << Status->Panel(0).Text;
    const std::string Spoken = AccessibleView(Status).Name;
    EXPECT_NE(Spoken.find("network card"), std::string::npos) << "says what it passed over: " << Spoken;
    ASSERT_FALSE(Log.NameChanges().empty());
    EXPECT_EQ(Log.NameChanges().back(), Spoken) << "announced";
}

// The status bar has room for what was chosen; what was passed over, and that the search went
// round, is shown in the popup's text box until the status bar says something else, when the
// explanation comes back.
TEST_F(SuggestTest, WhatSuggestPassedOverShowsInThePopupsTextBox)
{
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    auto* TextBox = dynamic_cast<TMemo*>(PopupOf(Form->BaseHighlight)->FindComponent("StatusMemo"));
    ASSERT_NE(TextBox, nullptr);
    const std::string Explanation = Driver.ShownText(TextBox);
    ASSERT_EQ(Explanation.rfind("Enter the base address", 0), 0u) << Explanation;
    Driver.ClickControl(Form->BaseEdit);
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.PressKey(DesktopKey::End, "", kmShift);
    Driver.Type("3F0");
    Driver.PressKey(DesktopKey::Return, "\r", kmNone);
    Driver.ClickControl(Form->BaseSuggest);
    EXPECT_EQ(Form->BaseEdit->Text(), "160");
    EXPECT_EQ(Status->Panel(0).Text, "Suggested 160: nothing known uses it");
    const std::string Account = Driver.ShownText(TextBox);
    EXPECT_EQ(Account, AccessibleView(Status).Name) << "the whole account, as the tooltip gives it";
    for (const char* Said : {"3F0 to 3F3", "floppy", "3F8 to 3FF", "COM1", "went on from 100",
                             "100 to 15F is kept whole for cards of 32 ports"})
        EXPECT_NE(Account.find(Said), std::string::npos) << Said << " in: " << Account;

    Driver.ClickControl(BaseJumpers[0]);
    EXPECT_EQ(Driver.ShownText(TextBox), Explanation) << "the verdict that follows brings the explanation back";
}

TEST_F(SuggestTest, InterruptSuggestPassesOverDriversAndDevicesPresent)
{
    TStatusBar* Status = OpenPinned(Form->IRQHighlight);
    ASSERT_NE(Status, nullptr);
    Driver.ClickControl(Form->IRQSuggest);
    // 3: closed serial ports; 4: COM1's driver; 5: the network card; 6: the floppy's fixed
    // place; 7: a parallel port without a driver line.
    EXPECT_EQ(Form->IRQBox->Text(), "IRQ9");
    EXPECT_TRUE(Form->IRQ5->Closed()) << "the jumper of interrupt 9";
    EXPECT_EQ(Status->Panel(0).Text.rfind("Suggested IRQ9: nothing known uses it", 0), 0u) << Status->Panel(0).Text;
}

TEST_F(SuggestTest, AutoOnTheCommandLineChoosesAsSuggestDoes)
{
    TBoardSettings Settings;
    Settings.AddressAuto = true;
    Settings.IrqAuto = true;
    Form->ApplySettings(Settings);
    EXPECT_EQ(Form->BaseEdit->Text(), "3A0");
    EXPECT_EQ(Form->IRQBox->Text(), "IRQ9");
    TSetupSheet Sheet = Form->SetupSheet();
    EXPECT_FALSE(Sheet.AreaOf(Form->BasePanel)->Verdicts.at(0).Collides);
}

TEST_F(SuggestTest, AutoWithNothingFreeStopsTheSheetWithTheReason)
{
    SetResourceFactsReader([] {
        TResourceFacts Facts;
        for (const int Irq : BoardInterrupts)
            Facts.Boards.push_back({"board \"Full\"", 0x100, 0x3FF, Irq});
        return Facts;
    });
    for (const bool Address : {true, false}) {
        SCOPED_TRACE(Address ? "address" : "interrupt");
        TBoardSettings Settings;
        Settings.AddressAuto = Address;
        Settings.IrqAuto = !Address;
        try {
            Form->ApplySettings(Settings);
            ADD_FAILURE() << "nothing is free, yet a setting was chosen";
        } catch (const EPageWriteError& Error) {
            EXPECT_EQ(std::string(Error.what()).rfind(Address ? "--address auto: " : "--irq auto: ", 0), 0u)
                << Error.what();
        }
    }
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "the settings stay as they were";
}

// No kernel driver knows the maker's cards: the first check asks the driver library off the
// window's thread, and its answer, when it comes, gives the verdict again.
TEST_F(SuggestTest, AMakerCardFromTheDriverCollidesOnceItsAnswerComes)
{
    UseMachine("modern");
    TFakeCardCount Count("1");
    TTrustedDirectory Library(FullDriverDirectory);
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (AccessibleView(Status).Name.find("card 0 of the maker's driver") == std::string::npos &&
           std::chrono::steady_clock::now() < Deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Driver.ElapseTimers();
    }
    EXPECT_EQ(AccessibleView(Status).Name.find("304 to 307 collides with card 0 of the maker's driver (300-31F)"), 0u)
        << AccessibleView(Status).Name;
    Driver.ClickControl(Form->BaseSuggest);
    EXPECT_EQ(Form->BaseEdit->Text(), "3A0") << "past the card's window and those kept whole for others";
}

// The plan's other boards count, named by their labels; the board's own earlier record does not.
TEST_F(SuggestTest, AnotherBoardOfThePlanCollidesAndTheBoardsOwnRecordDoesNot)
{
    UseMachine("modern");
    const TScratchPlan Scratch;
    const std::string& Plan = Scratch.Plan;
    ASSERT_TRUE(RecordStackBoard(Plan, {"KT-SOLAN Settings", "KT-SOLAN 1", 0x2A0, 0x2BF, 0, "2026-12-18 09:30"}).Done);
    ASSERT_TRUE(RecordThisBoard({"KT-VARNE Settings", "KT-VARNE 1", 0x2E0, 0x2E3, 0, "2026-12-18 09:40"}).Done);
    TBoardSettings Settings;
    for (const std::uint32_t Address : {0x2A4u, 0x2E0u}) {
        Settings.Address = Address;
        Form->ApplySettings(Settings);
        TSetupSheet Sheet = Form->SetupSheet();
        const TSheetVerdict& Verdict = Sheet.AreaOf(Form->BasePanel)->Verdicts.at(0);
        EXPECT_EQ(Verdict.Collides, Address == 0x2A4u) << Verdict.Text;
        if (Address == 0x2A4u)
            EXPECT_EQ(Verdict.Text, "2A4-2A7 collides with board \"KT-SOLAN 1\" of the stack plan (2A0-2BF)");
    }
    Settings.AddressAuto = true;
    Settings.Address.reset();
    Form->ApplySettings(Settings);
    EXPECT_EQ(Form->BaseEdit->Text(), "2E0") << "from 2E0, the board's own place counts as free";
}

}  // namespace
