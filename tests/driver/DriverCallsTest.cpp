// The driver-call runner: an answer within the limit, a call past the limit said to be overdue
// until its late answer, calls made one at a time in turn, queued calls dropped, and a runner
// that goes at once while a call hangs, leaving it behind until it returns. Plain callables
// stand in for the driver, held by a gate until the test lets them through.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "driver/DriverCalls.h"

namespace {

using namespace std::chrono_literals;

// Far longer than any answer takes.
constexpr auto Patience = 10s;

// What the calls share with the test, as a call's answer is shared with a window: each call
// records its number on entering, waits until let through and records it again on answering.
class TGate {
public:
    // The driver call: it waits until let through; Stop tells whether the runner had gone by
    // then.
    void Pass(int Number, const std::stop_token& Stop)
    {
        std::unique_lock Guard(FLock);
        FEntered.push_back(Number);
        FChanged.notify_all();
        FChanged.wait(Guard, [this] { return FPassed > 0; });
        --FPassed;
        FAnswered.push_back(Number);
        FStopped = Stop.stop_requested();
    }
    void LetThrough(int Calls)
    {
        std::lock_guard Guard(FLock);
        FPassed += Calls;
        FChanged.notify_all();
    }
    bool AwaitEntered(std::size_t Count)
    {
        std::unique_lock Guard(FLock);
        return FChanged.wait_for(Guard, Patience, [&] { return FEntered.size() >= Count; });
    }
    std::vector<int> Entered()
    {
        std::lock_guard Guard(FLock);
        return FEntered;
    }
    std::vector<int> Answered()
    {
        std::lock_guard Guard(FLock);
        return FAnswered;
    }
    bool Stopped()
    {
        std::lock_guard Guard(FLock);
        return FStopped;
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    int FPassed{0};
    std::vector<int> FEntered;
    std::vector<int> FAnswered;
    bool FStopped{false};
};

TDriverCalls::TCall Through(const std::shared_ptr<TGate>& Gate, int Number)
{
    return [Gate, Number](std::stop_token Stop) { Gate->Pass(Number, Stop); };
}

// Waits until every call left behind has returned, as the program's end never does.
bool AwaitNoneLeftBehind()
{
    for (auto Until = std::chrono::steady_clock::now() + Patience;
         TDriverCalls::CallsLeftBehind() && std::chrono::steady_clock::now() < Until;)
        std::this_thread::sleep_for(1ms);
    return !TDriverCalls::CallsLeftBehind();
}

}  // namespace

TEST(DriverCalls, TheLimitIsThreeSecondsUnlessSetWhereTheCallIsMade)
{
    EXPECT_EQ(DriverCallLimit, 3s);
    EXPECT_EQ(TDriverCalls().Limit(), DriverCallLimit);
    EXPECT_EQ(TDriverCalls(250ms).Limit(), 250ms);
}

TEST(DriverCalls, AnAnswerWithinTheLimitIsNeverOverdue)
{
    auto Gate = std::make_shared<TGate>();
    TDriverCalls Calls(1h);
    EXPECT_FALSE(Calls.Busy()) << "idle";
    EXPECT_FALSE(Calls.Waiting());
    Calls.Make(Through(Gate, 1));
    EXPECT_TRUE(Calls.Busy());
    ASSERT_TRUE(Gate->AwaitEntered(1));
    EXPECT_TRUE(Calls.Waiting());
    EXPECT_FALSE(Calls.Overdue()) << "within the limit";

    Gate->LetThrough(1);
    ASSERT_TRUE(Calls.WaitIdle(Patience));
    EXPECT_EQ(Gate->Answered(), std::vector<int>{1});
    EXPECT_FALSE(Calls.Busy());
    EXPECT_FALSE(Calls.Waiting());
    EXPECT_FALSE(Calls.Overdue());
    EXPECT_FALSE(Gate->Stopped()) << "the runner still lives";
}

// Past its limit a call is overdue, however it ends; an answer that comes later still comes,
// and ends the overdue state.
TEST(DriverCalls, ACallPastTheLimitIsOverdueUntilItsLateAnswer)
{
    auto Gate = std::make_shared<TGate>();
    TDriverCalls Calls(20ms);
    Calls.Make(Through(Gate, 1));
    ASSERT_TRUE(Gate->AwaitEntered(1));
    EXPECT_FALSE(Calls.WaitIdle(20ms));
    EXPECT_TRUE(Calls.Overdue());
    EXPECT_GE(*Calls.Waiting(), 20ms);

    Gate->LetThrough(1);
    ASSERT_TRUE(Calls.WaitIdle(Patience));
    EXPECT_EQ(Gate->Answered(), std::vector<int>{1}) << "the late answer";
    EXPECT_FALSE(Calls.Overdue());
}

// The limit set anew holds for the call already under way.
TEST(DriverCalls, ANewLimitHoldsForTheCallUnderWay)
{
    auto Gate = std::make_shared<TGate>();
    TDriverCalls Calls(1h);
    Calls.Make(Through(Gate, 1));
    ASSERT_TRUE(Gate->AwaitEntered(1));
    EXPECT_FALSE(Calls.Overdue());
    Calls.SetLimit(0ms);
    EXPECT_TRUE(Calls.Overdue());
    Gate->LetThrough(1);
    ASSERT_TRUE(Calls.WaitIdle(Patience));
}

// One call at a time, in the order they were made; the wait for the next answer counts from
// the last one. Dropped calls are never made, and the call under way goes on.
TEST(DriverCalls, CallsAreMadeOneAtATimeInTurnAndQueuedOnesCanBeDropped)
{
    auto Gate = std::make_shared<TGate>();
    TDriverCalls Calls(1h);
    for (int Number = 1; Number <= 3; ++Number)
        Calls.Make(Through(Gate, Number));
    ASSERT_TRUE(Gate->AwaitEntered(1));
    EXPECT_EQ(Gate->Entered(), std::vector<int>{1}) << "no second call while one is out";

    Gate->LetThrough(1);
    ASSERT_TRUE(Gate->AwaitEntered(2));
    EXPECT_EQ(Gate->Entered(), (std::vector<int>{1, 2}));
    Calls.DropQueued();
    EXPECT_TRUE(Calls.Busy()) << "the call under way goes on";

    Calls.Make(Through(Gate, 4));
    Gate->LetThrough(2);
    ASSERT_TRUE(Calls.WaitIdle(Patience));
    EXPECT_EQ(Gate->Answered(), (std::vector<int>{1, 2, 4})) << "call 3 was dropped";
}

// What waits to begin waits behind a call under way: a call made on an idle runner has begun by
// the time Make returns, and dropping the queue right after drops only what was queued behind
// it, however often.
TEST(DriverCalls, ACallMadeOnAnIdleRunnerIsUnderWayAtOnce)
{
    auto Gate = std::make_shared<TGate>();
    TDriverCalls Calls(1h);
    std::vector<int> Begun;
    for (int Round = 1; Round <= 50; ++Round) {
        Calls.Make(Through(Gate, 2 * Round - 1));
        // One queued behind it, to be dropped.
        Calls.Make(Through(Gate, 2 * Round));
        Calls.DropQueued();
        Gate->LetThrough(1);
        ASSERT_TRUE(Calls.WaitIdle(Patience));
        Begun.push_back(2 * Round - 1);
    }
    EXPECT_EQ(Gate->Answered(), Begun) << "each first call was under way, each second one dropped";
}

// The program's end destroys the runner: a call that does not return must not hold it up. The
// call left behind is told the runner has gone, and counts itself out when it returns; the
// calls queued behind it are never made.
TEST(DriverCalls, GoesAtOnceWhileACallHangs)
{
    auto Gate = std::make_shared<TGate>();
    {
        TDriverCalls Calls;
        Calls.Make(Through(Gate, 1));
        Calls.Make(Through(Gate, 2));
        ASSERT_TRUE(Gate->AwaitEntered(1));
    }
    EXPECT_TRUE(TDriverCalls::CallsLeftBehind()) << "the program's end must not wait for the loader";
    EXPECT_EQ(Gate.use_count(), 2) << "only the call under way still holds what it shares";

    Gate->LetThrough(2);
    EXPECT_TRUE(AwaitNoneLeftBehind());
    for (auto Until = std::chrono::steady_clock::now() + Patience;
         Gate.use_count() > 1 && std::chrono::steady_clock::now() < Until;)
        std::this_thread::yield();
    EXPECT_EQ(Gate.use_count(), 1) << "the thread let go of its call";
    EXPECT_EQ(Gate->Answered(), std::vector<int>{1}) << "nothing more was asked after the runner went";
    EXPECT_TRUE(Gate->Stopped()) << "the call heard that the runner had gone";
}

// A runner that goes between calls ends its thread there and leaves nothing behind.
TEST(DriverCalls, AnIdleRunnerLeavesNothingBehind)
{
    auto Gate = std::make_shared<TGate>();
    {
        TDriverCalls Calls;
        Calls.Make(Through(Gate, 1));
        Gate->LetThrough(1);
        ASSERT_TRUE(Calls.WaitIdle(Patience));
    }
    EXPECT_FALSE(TDriverCalls::CallsLeftBehind());
    EXPECT_EQ(Gate.use_count(), 1);
}
