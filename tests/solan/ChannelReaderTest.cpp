// The channel reader: one driver call at a time off the window's thread, readings kept as they
// arrive, late answers to a forgotten request dropped, and a reader that can go while a call
// hangs. A gate stands in for the driver, so each call returns exactly when the test says.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "solan/ChannelReader.h"

namespace {

constexpr auto Patience = std::chrono::seconds(10);

// Holds each call until the test lets one through; records the channels asked for.
class TGate {
public:
    std::uint16_t Call(std::uint8_t Channel)
    {
        std::unique_lock Guard(FLock);
        FAsked.push_back(Channel);
        FChanged.notify_all();
        const std::size_t Call = FAsked.size();
        FChanged.wait(Guard, [this] { return FPassed > 0; });
        --FPassed;
        // The call's number in the hundreds, the channel in the units.
        return std::uint16_t(100 * Call + Channel);
    }
    void LetThrough(int Calls)
    {
        std::lock_guard Guard(FLock);
        FPassed += Calls;
        FChanged.notify_all();
    }
    // Waits until Count calls have been made.
    bool AwaitCalls(std::size_t Count)
    {
        std::unique_lock Guard(FLock);
        return FChanged.wait_for(Guard, Patience, [&] { return FAsked.size() >= Count; });
    }
    std::vector<std::uint8_t> Asked()
    {
        std::lock_guard Guard(FLock);
        return FAsked;
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    int FPassed{0};
    std::vector<std::uint8_t> FAsked;
};

TChannelReader::TReadChannel Through(const std::shared_ptr<TGate>& Gate)
{
    return [Gate](std::uint8_t Channel) { return Gate->Call(Channel); };
}

}  // namespace

TEST(ChannelReader, ReadsOneChannelAtATimeAndKeepsEachAnswerAsItComes)
{
    auto Gate = std::make_shared<TGate>();
    TChannelReader Reader;
    EXPECT_FALSE(Reader.Waiting()) << "idle";
    Reader.Sweep(Through(Gate), 3);
    ASSERT_TRUE(Gate->AwaitCalls(1));
    EXPECT_TRUE(Reader.Waiting());
    Reader.Sweep(Through(Gate), 3);
    EXPECT_EQ(Gate->Asked(), std::vector<std::uint8_t>{0}) << "no second request while one is out";
    EXPECT_FALSE(Reader.Reading(0));

    Gate->LetThrough(1);
    ASSERT_TRUE(Gate->AwaitCalls(2));
    EXPECT_EQ(Reader.Reading(0), 100);
    EXPECT_FALSE(Reader.Reading(1)) << "shown as it arrives, not at the end of the sweep";

    Gate->LetThrough(2);
    ASSERT_TRUE(Reader.WaitIdle(Patience));
    EXPECT_EQ(Gate->Asked(), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(Reader.Reading(2), 302);
    EXPECT_FALSE(Reader.Waiting());
}

// A run started anew forgets the last one's sweep: the call under way is the last it makes,
// its answer is dropped, and the new run's sweep follows it.
TEST(ChannelReader, AForgottenSweepEndsWithItsCallAndTheNewOneFollows)
{
    auto Gate = std::make_shared<TGate>();
    TChannelReader Reader;
    Reader.Sweep(Through(Gate), 2);
    ASSERT_TRUE(Gate->AwaitCalls(1));
    Reader.Forget();
    Reader.Sweep(Through(Gate), 2);
    EXPECT_TRUE(Reader.Waiting()) << "the forgotten call is still out";
    Gate->LetThrough(3);
    ASSERT_TRUE(Reader.WaitIdle(Patience));
    EXPECT_EQ(Gate->Asked(), (std::vector<std::uint8_t>{0, 0, 1})) << "the forgotten sweep's channel 1 is not asked";
    EXPECT_EQ(Reader.Reading(0), 200) << "the new sweep's answer, not the forgotten one";
    EXPECT_EQ(Reader.Reading(1), 301);
}

// A driver call that never returns must not keep the window from closing: the reader goes at
// once, and its thread ends by itself when the call comes back at last.
TEST(ChannelReader, GoesAtOnceWhileACallHangs)
{
    auto Gate = std::make_shared<TGate>();
    {
        TChannelReader Reader;
        Reader.Sweep(Through(Gate), 2);
        ASSERT_TRUE(Gate->AwaitCalls(1));
    }
    Gate->LetThrough(1);
    // The thread holds the gate until it ends; once it has let go, no further call was made.
    for (auto Until = std::chrono::steady_clock::now() + Patience;
         Gate.use_count() > 1 && std::chrono::steady_clock::now() < Until;)
        std::this_thread::yield();
    EXPECT_EQ(Gate.use_count(), 1) << "the thread ended";
    EXPECT_EQ(Gate->Asked(), std::vector<std::uint8_t>{0}) << "nothing more was asked after the reader went";
}
