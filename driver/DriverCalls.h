// DriverCalls.h: driver calls made one at a time on a thread of their own, under a time limit,
// so that a driver that is slow or never answers holds up no window. A call that never returns
// is left behind on its thread, and the program still ends at once (Finish).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// How long a driver call may go unanswered before the program says the driver has not
// answered, unless the caller sets another limit.
inline constexpr std::chrono::milliseconds DriverCallLimit{std::chrono::seconds(3)};

// "The driver library has not answered for 3 seconds": how the programs speak of a driver silent
// for Limit, in the cards window, a calibration's report and the installation test alike.
std::string DriverSilence(std::chrono::milliseconds Limit);

// Runs the calls it is given in turn, each once the one before it has returned, on the thread
// it starts at its creation. It is asked from one thread (the window's) whether a call is under
// way and whether the driver has been silent past the limit; a call's answer goes wherever the
// call writes it, under a lock of the caller's. A call that answers past the limit still
// answers: the runner is no longer overdue from then on.
class TDriverCalls {
public:
    using TDuration = std::chrono::steady_clock::duration;
    // One call, run with none of the runner's locks held. Stop is requested when the runner
    // goes, so that a call made of several driver calls makes no further one. A call reaches
    // nothing of its caller's but what they share (a shared_ptr), since a call that never
    // returns outlives the runner and its caller; it must not throw.
    using TCall = std::function<void(std::stop_token Stop)>;

    explicit TDriverCalls(TDuration Limit = DriverCallLimit);
    // Drops the calls not yet begun and ends the thread. A call under way is not waited for: its
    // thread is left to end by itself if the call ever returns, touching nothing but what it
    // shares with no one, and counts among the calls left behind until then.
    ~TDriverCalls();
    TDriverCalls(const TDriverCalls&) = delete;
    TDriverCalls& operator=(const TDriverCalls&) = delete;

    // Queues Call behind the calls not yet answered. On an idle runner it is under way by the
    // time Make returns: calls wait to begin only behind another.
    void Make(TCall Call);
    // Drops the calls queued behind the one under way, which goes on.
    void DropQueued();

    // How long the driver may go unanswered, for the call under way as for those after it.
    TDuration Limit() const;
    void SetLimit(TDuration Value);
    // A call is under way or queued.
    bool Busy() const;
    // How long the driver's next answer has been awaited: since the runner was last idle or
    // since the driver's last answer, whichever is later. Nothing while idle.
    std::optional<TDuration> Waiting() const;
    // The next answer has been awaited for the limit or longer.
    bool Overdue() const;
    // Blocks until the runner is idle or Limit has passed; whether it is idle.
    bool WaitIdle(TDuration Limit) const;

    // Whether a runner has gone leaving a call that has not returned yet. A library that never
    // finishes loading holds the system loader's lock, which the ordinary exit of the process
    // takes to unload the libraries: a program then ends without that teardown.
    static bool CallsLeftBehind();
    // What a program's main returns with Code: it ends the process at once, with Code and its
    // output flushed, when a call was left behind, so that the end never waits on that lock.
    static int Finish(int Code);

private:
    struct TShared;
    static void Work(const std::shared_ptr<TShared>& Shared);

    std::shared_ptr<TShared> FShared;
    std::thread FThread;
};
