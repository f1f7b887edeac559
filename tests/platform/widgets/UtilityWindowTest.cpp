// Hidden utility windows and their window timers: which ticks arrive, when timers end, what a
// system out of timers does, and that a window may end itself, or fail, inside its own tick.
// The driver elapses timers on demand; one test lets a real tick come through the event loop.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/UtilityWindow.h"

namespace {

// Long enough that no period ends on its own while a test runs; only the driver ends them.
constexpr unsigned LongPeriod = 600000;

// A component's side of a utility window: it records the timer ids it is told of, and may be
// told what to do on a tick.
class TTickReceiver {
public:
    // Binds the window's messages to this very object, so the receiver must stay at its address
    // for as long as the window exists.
    TTickReceiver() : Window(AllocateHWnd(TWndMethod(this, &TTickReceiver::WndProc))) {}
    // A test that ends the window itself first sets Window to null, so the old handle is not
    // passed here again; by then its address may belong to another window.
    ~TTickReceiver() { DeallocateHWnd(Window); }
    // A copy would hold the same handle and deallocate it a second time, while the messages still
    // went to the first object.
    TTickReceiver(const TTickReceiver&) = delete;
    TTickReceiver& operator=(const TTickReceiver&) = delete;

    // Keeps timer ticks for the test and passes other messages to the default handling, whose
    // answer becomes the message's result.
    void WndProc(TMessage& Message)
    {
        if (Message.Msg != WM_TIMER) {
            Message.Result = DefWindowProc(Window, Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        // Recorded before OnTick runs, so the tick is kept even when OnTick throws or ends the
        // window. Nothing after OnTick uses the window, which may be gone by then.
        Ticks.push_back(Message.WParam);
        if (OnTick)
            OnTick(Message.WParam);
    }
    // Takes the ticks seen since the last call.
    std::vector<std::uintptr_t> Take() { return std::exchange(Ticks, {}); }

    HWND Window;
    std::vector<std::uintptr_t> Ticks;
    // Empty unless a test sets it. It runs inside WndProc, in the middle of a tick.
    std::function<void(std::uintptr_t Id)> OnTick;
};

using TIds = std::vector<std::uintptr_t>;

// Members are destroyed in reverse order, so both receivers give up their windows while the driver
// still exists.
class UtilityWindowTest : public testing::Test {
protected:
    TTestDriver Driver;
    TTickReceiver First;
    TTickReceiver Second;
};

}  // namespace

TEST_F(UtilityWindowTest, EachElapseDeliversOneTickToEveryRunningTimerWithItsId)
{
    // SetTimer answers with the timer's id when it starts and with 0 when it does not.
    EXPECT_EQ(SetTimer(First.Window, 1, LongPeriod), 1u);
    EXPECT_EQ(SetTimer(First.Window, 7, LongPeriod), 7u);
    EXPECT_EQ(SetTimer(Second.Window, 1, LongPeriod), 1u);
    Driver.Pump();
    EXPECT_EQ(First.Take(), TIds{}) << "nothing before a period ends";
    for (int Round = 0; Round < 3; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        // Ends one period of each running timer at once, without waiting, so each timer ticks once
        // a round.
        Driver.ElapseTimers();
        EXPECT_EQ(First.Take(), (TIds{1, 7}));
        EXPECT_EQ(Second.Take(), (TIds{1})) << "the same id on another window is another timer";
    }
}

TEST_F(UtilityWindowTest, KillTimerEndsOnlyThatTimerAndSaysWhetherItRan)
{
    SetTimer(First.Window, 1, LongPeriod);
    SetTimer(First.Window, 2, LongPeriod);
    SetTimer(Second.Window, 1, LongPeriod);
    // Takes away one of three timers. The other id on the same window and the same id on the other
    // window must both go on.
    EXPECT_TRUE(KillTimer(First.Window, 1));
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{2}));
    EXPECT_EQ(Second.Take(), (TIds{1}));
    EXPECT_FALSE(KillTimer(First.Window, 1)) << "already ended";
    EXPECT_FALSE(KillTimer(First.Window, 99)) << "never started";
    EXPECT_TRUE(KillTimer(First.Window, 2));
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), TIds{});
    EXPECT_EQ(SetTimer(First.Window, 1, LongPeriod), 1u) << "an ended timer starts again";
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{1}));
}

TEST_F(UtilityWindowTest, SettingARunningTimerAgainRestartsItAndStillTicksOncePerPeriod)
{
    // Window and id together name a timer, so the three calls leave one timer, the last with a
    // different period. Were they three timers, the elapse below would deliver three ticks.
    for (unsigned Period : {LongPeriod, LongPeriod, LongPeriod / 2})
        EXPECT_EQ(SetTimer(First.Window, 3, Period), 3u);
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{3}));
    EXPECT_TRUE(KillTimer(First.Window, 3)) << "one timer, ended by one kill";
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), TIds{});
}

TEST_F(UtilityWindowTest, ARefusingSystemStartsNoTimerAndLeavesRunningOnesAlone)
{
    SetTimer(First.Window, 1, LongPeriod);
    Driver.RefuseTimers(true);
    EXPECT_EQ(SetTimer(First.Window, 2, LongPeriod), 0u);
    // A refused restart answers 0 yet leaves the earlier timer running, so 0 here does not mean
    // that timer 1 has stopped.
    EXPECT_EQ(SetTimer(First.Window, 1, LongPeriod), 0u);
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{1})) << "the refused one does not tick; the running one still does";
    Driver.RefuseTimers(false);
    EXPECT_EQ(SetTimer(First.Window, 2, LongPeriod), 2u);
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{1, 2}));
}

// Uses no fixture, because the test needs two drivers one after the other, and a receiver that
// outlives the first.
TEST(UtilityWindow, ADriverGoingAwayGivesTimersBack)
{
    TTickReceiver Receiver;
    {
        TTestDriver Refusing;
        // Never withdrawn by a call; only the destruction of this driver ends the refusal.
        Refusing.RefuseTimers(true);
        ASSERT_EQ(SetTimer(Receiver.Window, 4, LongPeriod), 0u);
    }
    TTestDriver Driver;
    EXPECT_EQ(SetTimer(Receiver.Window, 4, LongPeriod), 4u);
}

TEST_F(UtilityWindowTest, ADeallocatedWindowsTimersEnd)
{
    SetTimer(First.Window, 1, LongPeriod);
    SetTimer(First.Window, 2, LongPeriod);
    SetTimer(Second.Window, 1, LongPeriod);
    // Leaves null in the receiver, so its destructor does not repeat the deallocation, while Gone
    // keeps the old handle for the calls below that must do nothing with it.
    HWND Gone = std::exchange(First.Window, nullptr);
    DeallocateHWnd(Gone);
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), TIds{});
    EXPECT_EQ(Second.Take(), (TIds{1})) << "other windows' timers go on";
    EXPECT_FALSE(KillTimer(Gone, 1));
    EXPECT_EQ(SetTimer(Gone, 1, LongPeriod), 0u) << "no timer for a window that is gone";
    DeallocateHWnd(Gone);  // a second time does nothing
}

TEST_F(UtilityWindowTest, AWindowMayDeallocateItselfInsideItsOwnTick)
{
    SetTimer(First.Window, 1, LongPeriod);
    SetTimer(First.Window, 2, LongPeriod);
    SetTimer(Second.Window, 5, LongPeriod);
    // Timers 1 and 2 are both due when this runs for 1. Ending the window there must cancel the
    // tick of 2, already due, but not that of the second window.
    First.OnTick = [this](std::uintptr_t) {
        DeallocateHWnd(First.Window);
        First.Window = nullptr;
    };
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{1})) << "its other timer, due in the same elapse, ended with it";
    EXPECT_EQ(Second.Take(), (TIds{5}));
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), TIds{});
    EXPECT_EQ(Second.Take(), (TIds{5}));
}

TEST_F(UtilityWindowTest, ATickThatReplacesItsWindowLeavesTheNewWindowsTimersAlone)
{
    // Ending a window and making a new one may give the new one the old one's address; the
    // old window's due ticks must still not reach it.
    SetTimer(First.Window, 1, LongPeriod);
    SetTimer(First.Window, 2, LongPeriod);
    HWND Replacement = nullptr;
    std::vector<std::uintptr_t> ReplacementTicks;
    First.OnTick = [&](std::uintptr_t) {
        DeallocateHWnd(First.Window);
        First.Window = nullptr;
        // The new window has no receiver, only this lambda, which writes to a local of the test.
        Replacement = AllocateHWnd(TWndMethod::FromCallable([&](TMessage& Message) {
            if (Message.Msg == WM_TIMER)
                ReplacementTicks.push_back(Message.WParam);
        }));
        // Started in the middle of an elapse, so it is not among the timers due now and first
        // ticks in the next one.
        SetTimer(Replacement, 3, LongPeriod);
    };
    EXPECT_NO_THROW(Driver.ElapseTimers());
    EXPECT_EQ(First.Take(), (TIds{1}));
    EXPECT_EQ(ReplacementTicks, TIds{}) << "its timer was not running when the periods ended";
    Driver.ElapseTimers();
    EXPECT_EQ(ReplacementTicks, (TIds{3}));
    // Nothing else owns this window, and its handler refers to ReplacementTicks, so it has to go
    // before that local does.
    DeallocateHWnd(Replacement);
}

TEST_F(UtilityWindowTest, AFailingTickShowsTheErrorBoxAndTimersGoOn)
{
    SetTimer(First.Window, 1, LongPeriod);
    SetTimer(First.Window, 2, LongPeriod);
    SetTimer(Second.Window, 1, LongPeriod);
    First.OnTick = [](std::uintptr_t Id) {
        if (Id == 1)
            throw Exception("the card did not answer");
    };
    Driver.ElapseTimers();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, "the card did not answer");
    // Masked, because the flags may carry other bits besides the icon.
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(First.Take(), (TIds{1, 2})) << "the failure stops no other tick";
    EXPECT_EQ(Second.Take(), (TIds{1}));
    // Throws for both timers of the first window and is of a type outside the program's own
    // Exception, so this elapse adds two boxes to the one before: three in all.
    First.OnTick = [](std::uintptr_t) { throw std::runtime_error("not one of ours"); };
    Driver.ElapseTimers();
    EXPECT_EQ(First.Take(), (TIds{1, 2})) << "the failing timer still runs";
    EXPECT_EQ(Driver.MessageBoxes().size(), 3u);
}

TEST_F(UtilityWindowTest, ARealTickArrivesThroughTheEventLoopAndMayEndItsWindow)
{
    First.OnTick = [this](std::uintptr_t) {
        DeallocateHWnd(First.Window);
        First.Window = nullptr;
    };
    // Lets periods end by the clock instead of on demand, so the 1 ms timer set next can tick
    // while the loop pumps.
    Driver.LetTimersTick();
    ASSERT_EQ(SetTimer(First.Window, 9, 1), 9u);
    // Pump until the 1 ms period has ended, with a generous bound for a loaded machine.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (First.Ticks.empty() && std::chrono::steady_clock::now() < Deadline) {
        Driver.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(First.Take(), (TIds{9}));
    // Waits at least 10 ms over five rounds, several periods of the 1 ms timer, so a timer that
    // had outlived its window would have shown up.
    for (int Round = 0; Round < 5; ++Round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Driver.Pump();
    }
    EXPECT_EQ(First.Take(), TIds{}) << "the window ended in its tick, and its timer with it";
}
