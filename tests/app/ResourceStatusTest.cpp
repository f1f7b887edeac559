// The resource check in the running program: the base-address and interrupt popups' status
// bars show the verdict for what the jumpers give, follow every typed character and every
// clicked jumper, carry the full sentence as tooltip and accessible name, and announce it.
// The facts come from the fixture of a legacy PC/104 machine, read only when a popup shows, and
// the sheet records the same verdicts, a collision marked to stand out. A pinned popup's
// verdicts follow the stack plan, changed by this program or another.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/ComCtrls.h"
#include "setupctrls/plan/StackPlanText.h"
#include "setupctrls/sheet/StackPlanForm.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "tests/DesktopKeys.h"
#include "tests/MenuItems.h"
#include "tests/NamedRows.h"
#include "tests/ScratchPlan.h"
#include "tests/app/RunningProgram.h"

namespace {

class ResourceStatusTest : public RunningProgram {
protected:
    void SetUp() override
    {
        const std::string Dir = RESOURCE_FIXTURES;
        SetResourceFactsReader([this, Dir] {
            ++Reads;
            return ReadResourceFacts(Dir + "/legacy");
        });
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        SetResourceFactsReader({});
        RunningProgram::TearDown();
    }

    TStatusBar* OpenPinned(TBoardHighlight* Circle)
    {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        TPopupForm* Popup = PopupOf(Circle);
        return Popup != nullptr ? Popup->PopupStatus : nullptr;
    }

    // What the status bar shows, and what a screen reader and the tooltip give of it.
    struct TShown {
        std::string Short;
        std::string Spoken;
        std::string Role;
    };
    static TShown Shown(TStatusBar* Status)
    {
        const TAccessibleView View = AccessibleView(Status);
        return {Status->Panel(0).Text, View.Name, View.Role};
    }

    int Reads{0};
};

const char* const NeAt304 =
    "304 to 307 is in use on this computer by network card (ne) at 300 to 31F. Choose another address.";

struct TAddressStep {
    const char* Name;
    const char* Keys;     // typed into the edit, or empty
    int JumperBit;        // clicked, or 0
    const char* Short;
    const char* Spoken;
};

// From 304 on the legacy machine: typing 2A0 over the selection, a character at a time, then a
// jumper clicked each way and one onto a sound card's range. An address the board cannot take
// is refused in the command line's words, and the jumpers stay where they were.
const TAddressStep AddressSteps[] = {
    {"typed 2", "2", 0, "2 is not a multiple of 4; the board takes four ports from its base",
     "2 is not a multiple of 4; the board takes four ports from its base; the jumpers stay set for 304."},
    {"typed 2A", "A", 0, "2A is not a multiple of 4; the board takes four ports from its base",
     "2A is not a multiple of 4; the board takes four ports from its base; the jumpers stay set for 304."},
    {"typed 2A0", "0", 0, "No driver or device uses it",
     "No driver on this computer uses 2A0 to 2A3, and no device here normally does."},
    {"jumper 9 closed", "", 9, "A0 belongs to the system board's own chips; choose an address from 100 to 3FC",
     "A0 belongs to the system board's own chips; choose an address from 100 to 3FC; the jumpers stay set for A0."},
    {"jumper 9 opened", "", 9, "No driver or device uses it",
     "No driver on this computer uses 2A0 to 2A3, and no device here normally does."},
    {"jumper 7 closed", "", 7, "In use: sound card (220-22F)",
     "220 to 223 is in use on this computer by sound card (soundblaster) at 220 to 22F. Choose another address."},
};

}  // namespace

TEST_F(ResourceStatusTest, NothingIsReadUntilAPopupShows)
{
    EXPECT_EQ(Reads, 0) << "start-up reads no map";
    OpenPinned(Form->FilterHighlight);
    EXPECT_EQ(Reads, 0) << "the filters need no check";
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    EXPECT_EQ(Reads, 1);
    Driver.ClickControl(dynamic_cast<TControl*>(PopupOf(Form->BaseHighlight)->FindComponent("DoneButton")));
    OpenPinned(Form->BaseHighlight);
    EXPECT_EQ(Reads, 2) << "read afresh at every showing";
}

TEST_F(ResourceStatusTest, BaseStatusFollowsTypedAddressesAndClickedJumpers)
{
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    const TShown First = Shown(Status);
    EXPECT_EQ(First.Short, "In use: network card (300-31F)");
    EXPECT_EQ(First.Spoken, NeAt304);
    EXPECT_EQ(First.Role, "status bar");
    EXPECT_EQ(Driver.RestPointerOn(Status), NeAt304) << "the tooltip is the full sentence";

    TAccessibleStateLog Log;
    Driver.ClickControl(Form->BaseEdit);
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.PressKey(DesktopKey::End, "", kmShift);
    for (const TAddressStep& Step : AddressSteps) {
        SCOPED_TRACE(Step.Name);
        Log.Clear();
        if (Step.JumperBit != 0)
            Driver.ClickControl(BaseJumpers[std::size_t(Step.JumperBit - 2)]);
        else
            Driver.Type(Step.Keys);
        const TShown Now = Shown(Status);
        EXPECT_EQ(Now.Short, Step.Short);
        EXPECT_EQ(Now.Spoken, Step.Spoken);
        EXPECT_EQ(Log.NameChanges(), std::vector<std::string>{Step.Spoken}) << "announced once";
        EXPECT_EQ(Driver.RestPointerOn(Status), Step.Spoken);
    }
}

TEST_F(ResourceStatusTest, AddressBeyondTheBoardIsRefusedAndTheJumpersStay)
{
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    Driver.ClickControl(Form->BaseEdit);
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.Type("1");
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "no fourth digit";
    EXPECT_EQ(Shown(Status).Short, "In use: network card (300-31F)");
    Driver.PressKey(DesktopKey::End, "", kmShift);
    Driver.Type("400");
    EXPECT_EQ(Form->BaseEdit->Text(), "400");
    const std::string Beyond = "400 is beyond 3FC, the highest address the jumpers can give";
    EXPECT_EQ(Shown(Status).Short, Beyond) << "not the verdict on 0, which the jumpers would give";
    EXPECT_EQ(Shown(Status).Spoken, Beyond + "; the jumpers stay set for 304.");
    Driver.PressKey(DesktopKey::Return, "\r", kmNone);
    EXPECT_EQ(Form->BaseEdit->Text(), "400") << "refused, not masked";
    EXPECT_EQ(Shown(Status).Short, Beyond);
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    Driver.Type("04");
    EXPECT_EQ(Form->BaseEdit->Text(), "404");
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.PressKey(DesktopKey::Delete, "\x7f", kmNone);
    Driver.Type("3");
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(Shown(Status).Short, "In use: network card (300-31F)");
    EXPECT_EQ(Shown(Status).Spoken, NeAt304);
}

TEST_F(ResourceStatusTest, InterruptStatusFollowsTheChosenInterrupt)
{
    TStatusBar* Status = OpenPinned(Form->IRQHighlight);
    ASSERT_NE(Status, nullptr);
    EXPECT_EQ(Shown(Status).Short, "") << "None needs no check";
    EXPECT_EQ(Driver.RestPointerOn(Status), "");

    struct TIrqStep {
        const char* Name;
        TTwoJumper* Clicked;
        const char* Short;
        const char* Spoken;
    };
    const TIrqStep Steps[] = {
        {"IRQ5 taken by the network card", Form->IRQ2, "In use: network card",
         "Interrupt 5 is in use on this computer by network card (ne). Choose another interrupt."},
        {"IRQ3 kept by closed serial ports", Form->IRQ0, "Device here: serial port COM2",
         "No driver on this computer uses interrupt 3 now, but a device here normally does: serial port COM2 (ttyS1) "
         "and serial port COM4 (ttyS3). Choose another interrupt."},
        {"IRQ7 kept by a parallel port without a driver line", Form->IRQ4, "Device here: parallel port LPT1",
         "No driver on this computer uses interrupt 7 now, but a device here normally does: parallel port LPT1 "
         "(parport0). Choose another interrupt."},
        {"IRQ10 unused", Form->IRQ6, "No driver or device uses it",
         "No driver on this computer uses interrupt 10, and no device here normally does."},
        {"back to None", Form->IRQ6, "", ""},
    };
    for (const TIrqStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Driver.ClickControl(Step.Clicked);
        EXPECT_EQ(Shown(Status).Short, Step.Short);
        EXPECT_EQ(Shown(Status).Spoken, Step.Spoken);
        EXPECT_EQ(Driver.RestPointerOn(Status), Step.Spoken);
    }
}

// The printed sheet takes the verdicts' record sentences, and marks what something known uses so
// that it stands out; a free interrupt is recorded plainly.
TEST_F(ResourceStatusTest, SheetRecordsTheVerdictsAndMarksCollisions)
{
    TBoardSettings Settings;
    Settings.Address = 0x304;
    Settings.Irq = 10;
    Form->ApplySettings(Settings);
    TSetupSheet Sheet = Form->SetupSheet();
    const std::vector<TSheetVerdict>& Base = Sheet.AreaOf(Form->BasePanel)->Verdicts;
    ASSERT_EQ(Base.size(), 1u);
    EXPECT_EQ(Base[0].Text, "304-307 is in use by network card (ne) at 300-31F");
    EXPECT_TRUE(Base[0].Collides);
    const std::vector<TSheetVerdict>& Irq = Sheet.AreaOf(Form->IRQPanel)->Verdicts;
    ASSERT_EQ(Irq.size(), 1u);
    EXPECT_EQ(Irq[0].Text, "Interrupt 10: no driver on this computer uses it, and no device here normally does");
    EXPECT_FALSE(Irq[0].Collides);
    Settings.Irq = 7;
    Form->ApplySettings(Settings);
    Sheet = Form->SetupSheet();
    EXPECT_TRUE(Sheet.AreaOf(Form->IRQPanel)->Verdicts.at(0).Collides) << "a device here normally uses 7";
}

namespace {

// An earlier record of this board, at 2A0 with interrupt 10, both free on the legacy machine.
const TStackBoard EarlierRecord{"KT-VARNE Settings", "KT-VARNE 1", 0x2A0, 0x2A3, 10, "2026-12-18 09:30"};

struct TPlanChangeCase : TNamedRow {
    // Changes the plan as the row's technician does, in this program or another.
    // Pinned is a popup the keyboard may come back to.
    void (*Change)(TTestDriver& Driver, TMainForm* Form, const std::string& Plan, TCustomForm* Pinned);
    // The board the verdicts then name.
    const char* Colliding;
};

// Recorded under a new label in the Stack Plan window, the board leaves the record whose label it
// was only given, never recorded under, to stand as another board's.
void RecordUnderANewLabel(TTestDriver& Driver, TMainForm* Form, const std::string&, TCustomForm*)
{
    ItemCaptioned(Form->File1, "Stac&k Plan...")->Click();
    Driver.Pump();
    TStackPlanForm* Window = nullptr;
    for (int Index = 0; Index < Screen->FormCount(); ++Index)
        if (auto* Found = dynamic_cast<TStackPlanForm*>(Screen->Forms(Index)))
            Window = Found;
    ASSERT_NE(Window, nullptr);
    Window->LabelEdit->SetText("Right relay");
    Driver.ClickControl(Window->RecordButton);
}

// Another program replaces the plan while this one waits in the background; the keyboard then
// comes back to a popup.
void AnotherProgramRecords(TTestDriver& Driver, TMainForm*, const std::string& Plan, TCustomForm* Pinned)
{
    Driver.LeaveForAnotherProgram();
    TStackBoard Other = EarlierRecord;
    Other.Program = "KT-SOLAN Settings";
    Other.Label = "KT-SOLAN 1";
    Other.Last = 0x2BF;
    std::ofstream(Plan) << PlanText({Other});
    Driver.ComeBackTo(Pinned);
}

class PlanChangeTest : public ResourceStatusTest, public testing::WithParamInterface<TPlanChangeCase> {};

}  // namespace

TEST_P(PlanChangeTest, PinnedVerdictsFollowTheStackPlan)
{
    const TScratchPlan Scratch;
    if (GetParam().Change == RecordUnderANewLabel) {
        ASSERT_TRUE(RecordStackBoard(Scratch.Plan, EarlierRecord).Done);
        SetBoardLabel(EarlierRecord.Label);
    }
    Form->ApplySettings({0x2A0, 10, std::nullopt});
    TStatusBar* Base = OpenPinned(Form->BaseHighlight);
    TStatusBar* Irq = OpenPinned(Form->IRQHighlight);
    ASSERT_NE(Base, nullptr);
    ASSERT_NE(Irq, nullptr);
    ASSERT_EQ(Shown(Base).Short, "No driver or device uses it");
    ASSERT_EQ(Shown(Irq).Short, "No driver or device uses it");

    GetParam().Change(Driver, Form, Scratch.Plan, PopupOf(Form->IRQHighlight));
    const std::string Board = std::string("board \"") + GetParam().Colliding + "\" of the stack plan";
    EXPECT_EQ(Shown(Base).Spoken.find("2A0 to 2A3 collides with " + Board), 0u) << Shown(Base).Spoken;
    EXPECT_EQ(Shown(Irq).Spoken.find("Interrupt 10 collides with " + Board), 0u) << Shown(Irq).Spoken;
}

INSTANTIATE_TEST_SUITE_P(Changes, PlanChangeTest,
                         testing::Values(TPlanChangeCase{{"Record This Board in this program"}, RecordUnderANewLabel,
                                                         "KT-VARNE 1"},
                                         TPlanChangeCase{{"another program's record"}, AnotherProgramRecords,
                                                         "KT-SOLAN 1"}),
                         TRowName());

// A change of the plan before any popup has shown a verdict reads nothing: the next showing
// reads afresh anyway.
TEST_F(ResourceStatusTest, APlanChangeBeforeAnyVerdictReadsNothing)
{
    const TScratchPlan Scratch;
    ASSERT_TRUE(RecordStackBoard(Scratch.Plan, EarlierRecord).Done);
    Driver.LeaveForAnotherProgram();
    Driver.ComeBackTo(Form);
    EXPECT_EQ(Reads, 0);
}
