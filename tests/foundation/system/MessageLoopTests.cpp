/*
 * Tests the command loop, its queue, its timers and the holder that shares one loop thread. Most
 * tests post lambdas that record into local variables; Drain then queues one more command and
 * waits for it, after which the test may read what the loop's thread wrote. The timer table is
 * tested without a loop: a manual clock is moved by hand and RunDueTimers runs what has fallen
 * due. Commands made with `new` are passed with `true`, which gives them away; those on the stack
 * go with `false` and have to outlive their use.
 */
#include "foundation/system/CriticalSection.h"
#include "foundation/system/MessageLoop.h"
#include "foundation/system/SingletonInstance.h"
#include "platform/system/Clock.h"
#include "tests/foundation/system/Probe.h"

#include <gtest/gtest.h>

#include <future>
#include <numeric>
#include <optional>
#include <thread>

using namespace Quarx::Core;
using namespace Quarx::System;
using Quarx::Platform::CManualClock;
using Quarx::Testing::CProbe;

namespace {

void Post(CMessageLoop& loop, std::function<void()> function) {
    loop.Invoke(new CLambdaCommand(std::move(function)), true);
}

/// Returns when all that was queued has run.
void Drain(CMessageLoop& loop) {
    // The queued command holds a reference to this local event, so the wait has to be endless: a
    // return on a time-out would leave the command with an event that is gone.
    CEvent drained;
    Post(loop, [&] { drained.Set(); });
    drained.Wait(kInfinite);
}

void RunDueTimers(CTimerTable& timers) {
    timers.CollectDue();
    while (timers.RunNextDue()) {
    }
}

} // namespace

TEST(MessageLoop, CommandsOfSeveralThreadsRunOnItsThreadInTheOrderPosted) {
    CMessageLoopThread loop;
    std::vector<int> received[4];
    {
        // The inner scope joins the senders, so their 800 commands are queued before Drain adds
        // its own. The vectors need no lock, as they are filled on the loop's thread.
        std::vector<std::jthread> senders;
        for (auto& numbers : received) {
            senders.emplace_back([&] {
                for (int number = 0; number < 200; ++number)
                    Post(loop, [&, number] { numbers.push_back(loop.IsInvokerThread() ? number : -1); });
            });
        }
    }
    Drain(loop);
    std::vector<int> expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    for (const auto& numbers : received)
        EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(loop.IsInvokerThread());
}

TEST(CommandQueue, AnAwaitedCommandGoesFirst) {
    std::string order;
    CCommandQueue queue;
    CEvent queued;
    CLambdaCommand signalQueued([&] { queued.Set(); });
    queue.Post(new CLambdaCommand([&] { order += 'A'; }), true);
    queue.Post(new CLambdaCommand([&] { order += 'B'; }), true);
    auto awaited = std::async(std::launch::async, [&] {
        return queue.PostFirstAndWait(new CLambdaCommand([&] { order += 'C'; }), true, signalQueued);
    });
    // Without this wait the loop below could empty the queue of A and B before C is in it. The
    // second thread is needed because PostFirstAndWait blocks until this one runs C.
    queued.Wait(kInfinite);
    while (queue.RunNext()) {
    }
    EXPECT_TRUE(awaited.get());
    EXPECT_EQ(order, "CAB");
}

// Q is queued first, yet N runs before it, inside the outer command; Q waits until that returns,
// hence N, E, Q. Were N queued too, the loop's thread would wait for itself for ever.
TEST(MessageLoop, InvokeAndWaitOnItsOwnThreadRunsAtOnce) {
    CMessageLoopThread loop;
    std::string order;
    CLambdaCommand outer([&] {
        Post(loop, [&] { order += 'Q'; });
        loop.InvokeAndWait(new CLambdaCommand([&] { order += 'N'; }), true);
        order += 'E';
    });
    EXPECT_TRUE(loop.InvokeAndWait(&outer, false));
    Drain(loop);
    EXPECT_EQ(order, "NEQ");
}

TEST(MessageLoop, RestartsAfterStoppingItselfAndRunsWhatWasQueued) {
    CMessageLoop loop;
    CEvent stopped;
    CProbe later;
    Post(loop, [&] {
        loop.Stop();
        stopped.Set();
    });
    loop.Invoke(&later, false);
    ASSERT_TRUE(loop.Start());
    stopped.Wait(kInfinite);
    EXPECT_EQ(later.runs, 0);

    CThread::Id threads[2] = {};
    for (auto& thread : threads) {
        // The first round restarts the loop, perhaps while the stopped thread is still finishing
        // its command. The second calls Start on a running loop, which has to answer true and keep
        // the thread.
        ASSERT_TRUE(loop.Start());
        Post(loop, [&] { thread = CThread::GetCurrentThreadId(); });
        Drain(loop);
    }
    EXPECT_EQ(later.runs, 1);
    EXPECT_EQ(threads[0], threads[1]);
}

TEST(MessageLoop, WakeRequestsBeforeARunOfTheirCommandMakeOneRunOnTheLoopsThread) {
    CMessageLoop loop;
    std::atomic<int> runs = 0;
    std::atomic<bool> onLoop = true;
    CLambdaCommand wake([&] {
        onLoop = onLoop && loop.IsInvokerThread();
        ++runs;
    });
    loop.SetWakeCommand(&wake);
    for (int request = 0; request < 3; ++request)
        loop.RequestWakeCommand();
    loop.Start();
    Drain(loop);
    EXPECT_EQ(runs, 1);

    // From another thread while the loop sleeps without a time-out: it wakes for it.
    std::thread([&] { loop.RequestWakeCommand(); }).join();
    while (runs < 2)
        Drain(loop);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(onLoop);
    // `wake` and its counters are declared after the loop and so destroyed before it; the loop is
    // stopped while they still exist.
    loop.Stop();
}

TEST(MessageLoop, RunServesOnTheCallingThread) {
    CMessageLoop loop;
    const auto caller = std::this_thread::get_id();
    Post(loop, [&] {
        EXPECT_TRUE(loop.IsInvokerThread());
        EXPECT_EQ(std::this_thread::get_id(), caller);
        loop.RequestStop();
    });
    loop.Run();
    EXPECT_FALSE(loop.IsInvokerThread());
}

TEST(MessageLoop, ClearingReleasesAWaiterWithFalse) {
    CMessageLoop loop;
    int deletions = 0;
    auto waiter = std::async(std::launch::async, [&] { return loop.InvokeAndWait(new CProbe(&deletions), true); });
    // The loop is not started, so the waiter depends on Clear. When the other thread has queued
    // its command is unknown, so clearing goes on until the probe reports its deletion.
    while (deletions == 0) {
        loop.Clear();
        std::this_thread::yield();
    }
    EXPECT_FALSE(waiter.get());
}

TEST(MessageLoop, KillTimerWaitsForAnExecutionThatSetsTimersItself) {
    CMessageLoopThread loop;
    CEvent entered;
    CEvent killing;
    CProbe other;
    bool inside = false;
    int runs = 0;
    CLambdaCommand command([&] {
        inside = true;
        ++runs;
        entered.Set();
        killing.Wait(kInfinite);
        // The rounds keep the execution going while KillTimer waits for it on the other thread.
        // They would hang if KillTimer, while waiting, kept a lock that SetTimer needs.
        for (int round = 0; round < 2000; ++round) {
            loop.SetTimer(0, &command);
            loop.SetTimer(1000, &other);
            loop.KillTimer(&other, false);
        }
        inside = false;
    });
    loop.SetTimer(0, &command);
    entered.Wait(kInfinite);
    killing.Set();
    loop.KillTimer(&command, false);
    EXPECT_FALSE(inside);

    const int runsAtKill = runs;
    CEvent timersRan;
    CLambdaCommand last([&] { timersRan.Set(); });
    loop.SetTimer(1, &last);
    timersRan.Wait(kInfinite);
    loop.Stop();
    EXPECT_EQ(runs, runsAtKill);
}

TEST(MessageLoop, ATimerOfItsSerializerMayKillItself) {
    CMessageLoopThread loop;
    CEvent done;
    int runs = 0;
    CLambdaCommand command([&] {
        if (++runs == 3) {
            loop.GetTimerSerializer().KillTimer(&command, false);
            done.Set();
        }
    });
    Post(loop, [&] { loop.GetTimerSerializer().SetTimer(1, &command); });
    done.Wait(kInfinite);
    loop.Stop();
    EXPECT_EQ(runs, 3);
}

TEST(TimerTable, APeriodCountsFromTheStartOfTheLastExecution) {
    CManualClock clock;
    CTimerTable timers;
    EXPECT_EQ(timers.CollectDue(), kInfinite);
    CLambdaCommand slow([&] { clock.Advance(30); });
    timers.Set(100, &slow);
    clock.Advance(120);
    EXPECT_EQ(timers.CollectDue(), 0);
    RunDueTimers(timers);
    // Started at 120 ms, the command took until 150 ms. The next run is due at 220 ms, so 70 ms
    // remain, given in nanoseconds.
    EXPECT_EQ(timers.CollectDue(), 70'000'000);
}

TEST(TimerTable, SettingATimerAgainWithdrawsItsDueExecution) {
    CManualClock clock;
    CTimerTable timers;
    CProbe probe;
    timers.Set(10, &probe);
    clock.Advance(10);
    timers.CollectDue();
    // Set again at 10 ms, the timer is now due at 60 ms: nothing runs at 59 ms, although the first
    // period had already been collected.
    timers.Set(50, &probe);
    clock.Advance(49);
    RunDueTimers(timers);
    EXPECT_EQ(probe.runs, 0);
    clock.Advance(1);
    RunDueTimers(timers);
    EXPECT_EQ(probe.runs, 1);
}

TEST(TimerTable, ATimerOfAFlagIsLinedUpOnlyWhileTheFlagIsUp) {
    CManualClock clock;
    CTimerTable timers;
    std::atomic<bool> raised = false;
    CProbe probe;
    timers.Set(10, &probe, &raised);
    clock.Advance(100);
    EXPECT_EQ(timers.CollectDue(), kInfinite) << "nothing to wait for";
    RunDueTimers(timers);
    EXPECT_EQ(probe.runs, 0);
    // Raised after its period, it runs at once.
    raised = true;
    EXPECT_EQ(timers.CollectDue(), 0);
    RunDueTimers(timers);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(timers.CollectDue(), 10'000'000);
}

TEST(MessageLoop, ATimerOfAFlagThroughItsSerializerRunsOnceTheFlagIsRaisedFromAnotherThread) {
    // Time passes only where the test says, so that what has not run could not have run later either.
    CManualClock clock;
    CMessageLoopThread loop;
    std::atomic<bool> raised = false;
    std::atomic<int> runs = 0;
    CEvent ran;
    CLambdaCommand tick([&] {
        raised = false;
        ++runs;
        ran.Set();
    });
    Post(loop, [&] { loop.GetTimerSerializer().SetFlagTimer(10, &tick, raised); });
    Drain(loop);
    clock.Advance(60);
    Drain(loop);
    EXPECT_EQ(runs, 0);
    // The flag goes up before the wake: a loop woken first could find it down and go back to
    // sleep. The period passed long ago, so the command runs with the clock standing still.
    raised = true;
    loop.GetTimerSerializer().WakeForFlags();
    EXPECT_TRUE(ran.Wait(10'000));
    Drain(loop);
    EXPECT_EQ(runs, 1);
    Post(loop, [&] { loop.GetTimerSerializer().KillTimer(&tick, false); });
    Drain(loop);
}

TEST(SingletonInstance, HoldersShareOneModelThreadThatEndsWithTheLast) {
    using Holder = TSingletonInstance<CMessageLoopThread, CCriticalSection>;
    std::optional<Holder> first(std::in_place);
    std::optional<Holder> second(std::in_place);
    // This holder does not call Acquire, so it does not keep the thread alive although it outlives
    // the other two.
    const Holder idle;
    ASSERT_EQ(first->Acquire(), second->Acquire());
    int endedThreads = 0;
    // The probe is built on the loop's thread and destroyed when that thread ends, so its count
    // tells whether the thread is gone by the time a reset returns.
    Post(*first->Acquire(), [&] { thread_local const CProbe endsWithThread(&endedThreads); });

    first.reset();
    Drain(*second->Acquire());
    EXPECT_EQ(endedThreads, 0);
    second.reset();
    EXPECT_EQ(endedThreads, 1);
}
