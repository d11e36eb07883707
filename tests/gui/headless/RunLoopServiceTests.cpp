/*
 * Tests how commands and timers reach a thread's run loop, and what becomes of them when they are
 * refused, cancelled or outlive their owner. Tokens shared with the commands count both the runs
 * and the commands still alive, so a use count of 1 at the end means that all were deleted. Timer
 * tests move a manual clock and then drain the loop, so no test waits for real time to pass.
 * Nothing queued runs until the test's own thread turns its loop.
 */
#include "foundation/system/TimerCommandAdapter.h"
#include "gui/macos/OSXThreadInvoker.h"
#include "gui/macos/OSXTimerProvider.h"
#include "platform/system/Clock.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace Quarx::GUI {
namespace {

using Core::CLambdaCommand;
using Platform::CRunLoop;

// Turns the loop until a turn finds nothing to do. A command that kept posting another would keep
// this from ending.
void RunPending() {
    while (CRunLoop::GetCurrent()->RunOnce()) {
    }
}

/// A command that holds a share of the token, so that the token's use count tells how many are alive.
Core::ICommand* NewCommand(std::shared_ptr<int> token) {
    return new CLambdaCommand([token] { ++*token; });
}

TEST(UIThreadInvoker, WithoutATargetItRefusesAndDeletesWhatItOwns) {
    COSXThreadInvoker invoker;
    const auto runs = std::make_shared<int>();
    // The true hands the command over, even when the call fails: with no target it must be deleted
    // unrun, or the use count below would stay above 1.
    EXPECT_FALSE(invoker.Invoke(NewCommand(runs), true));
    EXPECT_FALSE(invoker.InvokeAndWait(NewCommand(runs), true));
    EXPECT_FALSE(invoker.IsInvokerThread());

    invoker.SetTargetThread(CRunLoop::GetCurrent());
    EXPECT_TRUE(invoker.Invoke(nullptr, true));
    // This thread is the target and nobody else turns its loop, so the command has to run inside
    // the call; queuing it and waiting would never end.
    EXPECT_TRUE(invoker.InvokeAndWait(NewCommand(runs), true));
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(runs.use_count(), 1);
    RunPending();
}

TEST(UIThreadInvoker, CommandsOfSeveralThreadsRunOnTheTargetInTheirOrder) {
    constexpr int kEach = 200;
    COSXThreadInvoker invoker(CRunLoop::GetCurrent());
    std::vector<int> progress(4);
    std::vector<std::jthread> workers;
    for (int& done : progress)
        workers.emplace_back([&] {
            EXPECT_FALSE(invoker.IsInvokerThread());
            // A command adds 1 only if the worker's count equals its own step, so one that is lost
            // or runs out of turn leaves the total short of 200. The counts need no lock, as the
            // commands run on the target thread alone.
            for (int step = 0; step < kEach; ++step)
                invoker.Invoke(new CLambdaCommand([&, step] { done += done == step && invoker.IsInvokerThread(); }),
                               true);
        });
    // Clearing the vector joins the threads, so every command is queued before the loop is
    // drained.
    workers.clear();
    RunPending();
    EXPECT_EQ(progress, std::vector<int>(4, kEach));
}

TEST(UIThreadInvoker, ACommandMayDestroyItsInvokerWhichCancelsTheOthers) {
    auto invoker = std::make_unique<COSXThreadInvoker>(CRunLoop::GetCurrent());
    const auto runs = std::make_shared<int>();
    // The first command destroys the invoker that is running it. The second is still queued then
    // and must be deleted without a run.
    invoker->Invoke(new CLambdaCommand([&] { invoker.reset(); }), true);
    invoker->Invoke(NewCommand(runs), true);
    RunPending();
    EXPECT_EQ(invoker, nullptr);
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(runs.use_count(), 1);
}

TEST(UIThreadInvoker, CancellingFromAnyThreadTellsEachWaiterTheTruth) {
    COSXThreadInvoker invoker(CRunLoop::GetCurrent());
    const auto runs = std::make_shared<int>();
    std::atomic<int> reportedRuns = 0;
    std::vector<std::jthread> threads;
    for (int worker = 0; worker < 3; ++worker)
        threads.emplace_back([&] {
            // InvokeAndWait answers true only for a command that ran, so the sum of the answers
            // must equal the runs that the commands counted themselves.
            while (invoker.GetTargetThread())
                reportedRuns += invoker.InvokeAndWait(NewCommand(runs), true);
        });
    threads.emplace_back([&] {
        for (int seen = 0; invoker.GetTargetThread(); std::this_thread::yield())
            if (std::exchange(seen, reportedRuns.load()) != seen)
                invoker.CancelAll();
    });
    Testing::User::RunUntil([&] { return *runs >= 300; });
    // Without a target the workers leave their loops, and CancelAll frees one still waiting for
    // its command. The join that follows would otherwise block, as this thread no longer turns the
    // loop.
    invoker.SetTargetThread(nullptr);
    invoker.CancelAll();
    threads.clear();
    RunPending();
    EXPECT_EQ(reportedRuns, *runs);
    EXPECT_EQ(runs.use_count(), 1);
}

// Under the thread sanitizer this also shows that a command which takes a lock, and a cancelling under that lock on the
// same thread, make no cycle of locks, as an editor that closes under its own lock does.
TEST(UIThreadInvoker, CancellingOnItsOwnThreadWaitsForNoLockOfACommand) {
    COSXThreadInvoker invoker(CRunLoop::GetCurrent());
    std::mutex editorLock;
    const auto runs = std::make_shared<int>();
    invoker.Invoke(new CLambdaCommand([&editorLock, runs] {
                       const std::lock_guard lock(editorLock);
                       ++*runs;
                   }),
                   true);
    RunPending();
    invoker.Invoke(NewCommand(runs), true);
    {
        // The first command took this lock while it ran; now the second is cancelled with the lock
        // held. It is deleted unrun, so the count stays at 1.
        const std::lock_guard lock(editorLock);
        invoker.CancelAll();
    }
    RunPending();
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(runs.use_count(), 1);
}

TEST(RunLoopTimers, AreReplacedSuspendedAndKilled) {
    Platform::CManualClock clock;
    COSXTimerProvider timers;
    const auto ticks = std::make_shared<int>();
    Core::ICommand* command = NewCommand(ticks);
    // Answers the ticks since the last call and sets the count back to 0, so each check stands
    // alone.
    const auto ticksAfter = [&](int milliseconds) {
        clock.Advance(milliseconds);
        RunPending();
        return std::exchange(*ticks, 0);
    };

    timers.SetTimer(10, command);
    EXPECT_EQ(ticksAfter(10), 0);
    // The 10 ms passed while there was no loop, so the timer is already due and fires without a
    // further advance.
    timers.SetRunLoop(CRunLoop::GetCurrent());
    EXPECT_EQ(ticksAfter(0), 1);
    timers.SetTimer(30, command);
    EXPECT_EQ(ticksAfter(29), 0);
    EXPECT_EQ(ticksAfter(1), 1);
    timers.SetRunLoop(nullptr);
    EXPECT_EQ(ticksAfter(30), 0);
    timers.SetRunLoop(CRunLoop::GetCurrent());
    // An interval of 0 fires once. If it repeated, RunPending would never return, since the clock
    // stands still while it drains.
    timers.SetTimer(0, command);
    EXPECT_EQ(ticksAfter(0), 1);
    EXPECT_EQ(ticksAfter(100), 0);
    timers.KillTimer(command, true);
    EXPECT_EQ(ticks.use_count(), 1);
}

TEST(RunLoopTimers, ACommandMayDestroyItsProvider) {
    Platform::CManualClock clock;
    auto timers = std::make_unique<COSXTimerProvider>(CRunLoop::GetCurrent());
    int ticks = 0;
    CLambdaCommand first([&] { ++ticks, timers.reset(); });
    CLambdaCommand second = first;
    timers->SetTimer(10, &first);
    // Both timers are due at the same moment and both commands would destroy the provider.
    // Whichever comes first must stop the other, or the count would be 2.
    timers->SetTimer(10, &second);
    clock.Advance(10);
    RunPending();
    EXPECT_EQ(ticks, 1);
}

// On a thread's own loop, as it counts turns.
void SleepThroughAnAdapterWithNothingToDoOnAThreadsOwnLoop() {
    Platform::CManualClock clock;
    CRunLoop& loop = *CRunLoop::GetCurrent();
    COSXTimerProvider timers(&loop);
    int runs = 0;
    CLambdaCommand command([&] { ++runs; });
    System::CTimerCommandAdapter adapter(&timers, &command, false);
    // Counts the turns that found work, so a timer that wakes the loop for nothing shows up even
    // if the command does not run.
    const auto turnsAfter = [&](int milliseconds) {
        clock.Advance(milliseconds);
        int turns = 0;
        while (loop.RunOnce())
            ++turns;
        return turns;
    };

    ASSERT_EQ(turnsAfter(1000), 0) << "nothing asked for";
    // The loop sleeps without a time-out, so only the request's wake-up ends the run.
    std::thread asker([&] {
        adapter.Execute();
        adapter.Execute();
    });
    loop.RunUntil([&] { return runs == 1; });
    asker.join();
    EXPECT_EQ(turnsAfter(0), 0) << "two requests, one run, at once after a sleep";

    adapter.Execute();
    adapter.Execute();
    // These requests come right after a run, so they wait for the tick 50 ms after it: nothing at
    // 40, one turn at 40 + 10 for both.
    EXPECT_EQ(turnsAfter(40), 0) << "the next wait for the next tick";
    EXPECT_EQ(turnsAfter(10), 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(turnsAfter(1000), 0);
}

TEST(RunLoopTimers, AnAdaptersTimerWakesItsLoopOnlyForARequest) {
    // A new thread has a fresh loop, where nothing left by other tests could add turns.
    std::thread(SleepThroughAnAdapterWithNothingToDoOnAThreadsOwnLoop).join();
}

} // namespace
} // namespace Quarx::GUI
