/*
 * Tests locks, events, threads, the event provider that several threads may use, and the watchdog.
 * Where two threads share a plain variable, a join or a signal orders their accesses; the rest is
 * atomic. Several tests prove their point by finishing at all, since a lost signal or a wrong wait
 * would block them for ever.
 */
#include "foundation/core/Connection.h"
#include "foundation/system/Event.h"
#include "foundation/system/MTEventProvider.h"
#include "foundation/system/Thread.h"
#include "foundation/system/Watchdog.h"
#include "tests/foundation/system/Probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace Quarx::Core;
using namespace Quarx::System;
using Quarx::Testing::CProbe;

namespace {

bool IsFreeForOthers(CCriticalSection& section) {
    const auto attempt = [&] {
        const bool taken = section.TryLock();
        if (taken)
            section.Unlock();
        return taken;
    };
    // The attempt needs a thread of its own: the section lets its owner lock again, so a try on
    // the calling thread would succeed while that thread holds it. The launch policy rules out a
    // deferred call, which would run right here.
    return std::async(std::launch::async, attempt).get();
}

} // namespace

TEST(CriticalSection, IsFreeOnlyAfterTheOutermostUnlock) {
    CCriticalSection section;
    {
        const CAutoLock outer(section);
        ASSERT_TRUE(section.TryLock());
        section.Unlock();
        EXPECT_FALSE(IsFreeForOthers(section));
    }
    EXPECT_TRUE(IsFreeForOthers(section));
}

TEST(Event, ReleasesEveryWaiterAndAnswersTrueOnATimeOutToo) {
    CEvent event;
    EXPECT_TRUE(event.Wait(1));
    const auto wait = [&] { return event.Wait(kInfinite); };
    auto first = std::async(std::launch::async, wait);
    auto second = std::async(std::launch::async, wait);
    event.Set();
    // The last call waits after the event was set, so the event has to stay set. As a time-out
    // answers true as well, the proof is that these endless waits return.
    EXPECT_TRUE(first.get() && second.get() && wait());
}

TEST(Event, EachSignalIsConsumedByOneWait) {
    CWaitableEvent ping;
    CWaitableEvent pong;
    int ball = 0;
    const std::jthread partner([&] {
        for (int round = 0; round < 100 && ping.Wait(kInfinite); ++round) {
            ++ball;
            pong.Signal();
        }
    });
    for (int round = 1; round <= 100; ++round) {
        // A signal given before the partner waits has to be kept, or both sides would block. It
        // also has to be used up by one wait, or the partner would run ahead and `ball` would pass
        // `round`.
        ping.Signal();
        pong.Wait(kInfinite);
        EXPECT_EQ(ball, round);
    }
}

TEST(Thread, KnowsItselfFromItsFirstInstruction) {
    bool current = false;
    // The command refers to the thread object while that is still being constructed, so it must
    // not run before Start. By then the object has to know its thread, even if Start has not yet
    // returned here.
    CCommandThread thread(new CLambdaCommand([&] { current = thread.IsCurrentThread(); }), true, false);
    ASSERT_EQ(thread.Start(), 0);
    EXPECT_FALSE(thread.IsCurrentThread());
    thread.Join(kInfinite);
    EXPECT_TRUE(current);
    EXPECT_TRUE(CThread::SetThreadPriority(CThread::GetCurrentThreadId(), 0));
}

TEST(Thread, OnlyAnEndlessJoinWaitsAndAnOwnedCommandIsDeleted) {
    CEvent mayEnd;
    int deletions = 0;
    auto* command = new CLambdaCommand([&] { mayEnd.Wait(kInfinite); });
    CThread thread(&CThread::ExecuteOwnedCommand, new TOwnership<ICommand>(command, true), true);
    // The thread cannot end before `mayEnd` is set below, so a join that waited for its end in
    // spite of the time limit would hang here.
    thread.Join(100);
    mayEnd.Set();
    thread.Join(kInfinite);

    CThread::ExecuteOwnedCommand(new TOwnership<ICommand>(new CProbe(&deletions), true));
    EXPECT_EQ(deletions, 1);
}

TEST(MTEventProvider, ListenersComeAndGoWhileAnotherThreadNotifies) {
    CMTEventProvider event;
    int notifications = 0;
    const CConnection counter(event, [&] { ++notifications; });
    std::thread notifier([&] {
        for (int round = 0; round < 1000; ++round)
            event.Notify();
    });
    for (int round = 0; round < 1000; ++round) {
        ICommand* listener = new CProbe;
        event.AddListenerRef(listener);
        // Removal with `true` deletes the listener, so a notification running on the other thread
        // must not touch it afterwards. Nor may these changes make a round skip `counter`, which
        // has to see each of the 1000.
        event.RemoveListener(listener, true);
    }
    notifier.join();
    EXPECT_EQ(notifications, 1000);
}

TEST(MTEventProvider, AListenerMayDestroyTheEvent) {
    auto event = std::make_unique<CMTEventProvider>();
    // The event dies inside its own Notify, which must not use its members after this listener
    // returns. The connection outlives the event and has to notice that it is gone.
    const CConnection connection(*event, [&] { event.reset(); });
    event->Notify();
    EXPECT_FALSE(connection.IsConnected());
}

// The inner notification runs only the second listener, which ends both runs.
TEST(MTEventProvider, AListenerOfANestedNotificationMayDestroyTheEvent) {
    auto event = std::make_unique<CMTEventProvider>();
    const CConnection renotify(*event, [&] { event->Notify(); });
    const CConnection destroy(*event, [&] { event.reset(); });
    event->Notify();
    EXPECT_FALSE(destroy.IsConnected());
    CMTEventProvider other;
    other.Notify();
}

TEST(MTEventProvider, RunsWhoeverListensAtTheTimeAndCountsWhileDisabled) {
    CMTEventProvider event;
    CProbe probe;
    ICommand* listener = &probe;
    event.AddListener(listener);
    event.RemoveListener(listener, false);
    event.Notify();
    event.AddListener(listener);
    event.Notify();
    EXPECT_EQ(probe.runs, 1);

    event.PurgeListener(listener);
    event.Enable(false);
    event.Notify();
    // The pending count covers just the notification made while disabled; the two earlier ones,
    // made while enabled, do not add to it.
    EXPECT_EQ(event.GetPendingCount(), 1);
    EXPECT_EQ(probe.runs, 1);
}

// With no rest, the thread goes to rest after every watch, so that each start has to wake it, as it may be about to
// rest; each watch is still interrupted, and none once its stop has returned.
TEST(Watchdog, EveryWatchIsInterruptedAndNoneAfterItsStop) {
    struct SWork {
        std::atomic<int> interrupts = 0;
        std::atomic<bool> stopped = true;
        std::atomic<int> late = 0;
    } work;
    const auto interrupt = +[](void* watched) {
        auto& work = *static_cast<SWork*>(watched);
        work.late += work.stopped ? 1 : 0;
        ++work.interrupts;
    };
    CWatchdog watchdog(std::chrono::microseconds(100), {interrupt, &work}, std::chrono::nanoseconds(0));
    constexpr int kWatches = 200;
    for (int watch = 0; watch < kWatches; ++watch) {
        const int before = work.interrupts;
        // The mark is lowered before Start, as an interrupt may follow at once, and raised again
        // after Stop has returned, as one that comes while Stop is still at work does not count as
        // late.
        work.stopped = false;
        watchdog.Start();
        // A lost wake would leave the watch unseen for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (work.interrupts == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GT(work.interrupts, before) << "watch " << watch;
        watchdog.Stop();
        work.stopped = true;
        // Ever longer pauses, so that the next start finds the thread awake, about to rest or at rest.
        for (int pause = 0; pause < watch * 20; ++pause)
            std::this_thread::yield();
    }
    EXPECT_EQ(work.late, 0);
}
