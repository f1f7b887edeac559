// The resource check in the running program: the base-address and interrupt popups' status
// bars show the verdict for what the jumpers give, follow every typed character and every
// clicked jumper, carry the full sentence as tooltip and accessible name, and announce it.
// The maps come from the fixtures of a legacy PC/104 machine, read only when a popup shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/AccessibleProbe.h"
#include "platform/widgets/ComCtrls.h"
#include "setupctrls/ResourceStatus.h"
#include "tests/DesktopKeys.h"
#include "tests/app/RunningProgram.h"

namespace {

class ResourceStatusTest : public RunningProgram {
protected:
    void SetUp() override
    {
        const std::string Dir = RESOURCE_FIXTURES;
        SetResourceMapsReader([this, Dir] {
            ++Reads;
            return ReadResourceMaps(Dir + "/legacy/proc/ioports", Dir + "/legacy/proc/interrupts");
        });
        RunningProgram::SetUp();
    }
    void TearDown() override
    {
        SetResourceMapsReader({});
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

const char* const NeAt304 = "304 to 307 is in use on this computer by ne (300 to 31F). Choose another address.";

struct TAddressStep {
    const char* Name;
    const char* Keys;     // typed into the edit, or empty
    int JumperBit;        // clicked, or 0
    const char* Short;
    const char* Spoken;
};

// From 304 on the legacy machine: typing 2A0 over the selection, a character at a time, then a
// jumper clicked each way and one onto a sound card's range.
const TAddressStep AddressSteps[] = {
    {"typed 2", "2", 0, "2 gives 0 (bits 2-9)",
     "The board decodes only address bits 2 to 9, so 2 sets the jumpers to 0. Addresses below 100 are reserved for "
     "the system board (the first DMA controller on a standard PC). Choose an address from 100 to 3FC."},
    {"typed 2A", "A", 0, "2A gives 28 (bits 2-9)",
     "The board decodes only address bits 2 to 9, so 2A sets the jumpers to 28. Addresses below 100 are reserved for "
     "the system board (the first interrupt controller on a standard PC). Choose an address from 100 to 3FC."},
    {"typed 2A0", "0", 0, "Free on this computer", "2A0 to 2A3 is free on this computer."},
    {"jumper 9 closed", "", 9, "Reserved for the system board",
     "Addresses below 100 are reserved for the system board (the second interrupt controller on a standard PC). "
     "Choose an address from 100 to 3FC."},
    {"jumper 9 opened", "", 9, "Free on this computer", "2A0 to 2A3 is free on this computer."},
    {"jumper 7 closed", "", 7, "In use: soundblaster (220-22F)",
     "220 to 223 is in use on this computer by soundblaster (220 to 22F). Choose another address."},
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
    EXPECT_EQ(First.Short, "In use: ne (300-31F)");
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

TEST_F(ResourceStatusTest, AddressBeyondTheBoardShowsWhatTheJumpersGive)
{
    TStatusBar* Status = OpenPinned(Form->BaseHighlight);
    ASSERT_NE(Status, nullptr);
    Driver.ClickControl(Form->BaseEdit);
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.Type("1");
    EXPECT_EQ(Form->BaseEdit->Text(), "1304");
    EXPECT_EQ(Shown(Status).Short, "1304 gives 304 (bits 2-9)");
    EXPECT_EQ(Shown(Status).Spoken,
              std::string("The board decodes only address bits 2 to 9, so 1304 sets the jumpers to 304. ") + NeAt304);
    Driver.PressKey(DesktopKey::Return, "\r", kmNone);
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(Shown(Status).Short, "In use: ne (300-31F)");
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
        {"IRQ5 taken by the network card", Form->IRQ2, "In use: ne",
         "Interrupt 5 is in use on this computer by ne. Choose another interrupt."},
        {"IRQ7 free here", Form->IRQ4, "Free here, usually LPT1",
         "Interrupt 7 is free on this computer; on a standard PC it usually belongs to parallel port 1 (LPT1)."},
        {"IRQ10 free", Form->IRQ6, "Free on this computer", "Interrupt 10 is free on this computer."},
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
