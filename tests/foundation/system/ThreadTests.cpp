#include "foundation/core/Connection.h"
#include "foundation/system/Event.h"
#include "foundation/system/MTEventProvider.h"
#include "foundation/system/Thread.h"
#include "tests/foundation/system/Probe.h"

#include <gtest/gtest.h>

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
        ping.Signal();
        pong.Wait(kInfinite);
        EXPECT_EQ(ball, round);
    }
}

TEST(Thread, KnowsItselfFromItsFirstInstruction) {
    bool current = false;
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
        event.RemoveListener(listener, true);
    }
    notifier.join();
    EXPECT_EQ(notifications, 1000);
}

TEST(MTEventProvider, AListenerMayDestroyTheEvent) {
    auto event = std::make_unique<CMTEventProvider>();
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
    EXPECT_EQ(event.GetPendingCount(), 1);
    EXPECT_EQ(probe.runs, 1);
}
