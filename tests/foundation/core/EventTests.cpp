#include "foundation/core/Capture.h"
#include "foundation/core/Connection.h"
#include "foundation/core/Enable.h"
#include "foundation/core/ObjectInfo.h"
#include "foundation/core/OnDemandEvent.h"
#include "foundation/core/Value.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quarx::Core {
namespace {

/// An event with three listeners that log their letter and then do, once, what the test has asked for.
class Events : public testing::Test {
protected:
    Events() {
        for (ICommand* listener : {&a, &b, &c})
            event->AddListener(listener);
    }

    CLambdaCommand MakeListener(char letter, std::function<void()>& action) {
        return CLambdaCommand([this, letter, &action] {
            log += letter;
            if (action)
                std::exchange(action, nullptr)();
        });
    }

    std::string Notify() {
        event->Notify();
        return std::exchange(log, "");
    }

    void Remove(ICommand* listener) { event->RemoveListener(listener, false); }

    std::unique_ptr<CEventProvider> event = std::make_unique<CEventProvider>();
    std::string log;
    std::function<void()> inA, inB, inC;
    CLambdaCommand a = MakeListener('A', inA), b = MakeListener('B', inB), c = MakeListener('C', inC);
};

TEST_F(Events, RemovingTakesOneEntryAndPurgingTakesAll) {
    event->AddListener(&a);
    event->AddListenerRef(&b);
    EXPECT_EQ(Notify(), "ABCAB");
    Remove(&a);
    event->PurgeListener(&b);
    EXPECT_EQ(Notify(), "CA");
}

TEST_F(Events, DestroyingAListenerRemovesAllItsEntries) {
    ICommand* twice = new CLambdaCommand(a);
    event->AddListener(twice);
    event->AddListener(twice);
    event->RemoveListener(twice, true);
    EXPECT_EQ(twice, nullptr);
    EXPECT_EQ(Notify(), "ABC");
}

TEST_F(Events, AListenerMayRemoveItselfOrTheNextOne) {
    inA = [this] { Remove(&a); };
    inB = [this] { event->PurgeListener(&c); };
    EXPECT_EQ(Notify(), "AB");
    EXPECT_EQ(Notify(), "B");
}

TEST_F(Events, ARunningListenerStaysSkippedWhenOneBeforeItIsRemoved) {
    inB = [this] {
        Remove(&a);
        event->Notify();
    };
    EXPECT_EQ(Notify(), "ABC");
    EXPECT_EQ(Notify(), "BC");
}

TEST_F(Events, ANestedNotificationSkipsTheRunningListenerAndEndsTheOuterWalk) {
    inB = [this] { event->Notify(); };
    EXPECT_EQ(Notify(), "ABAC");
    EXPECT_EQ(Notify(), "ABC");
}

TEST_F(Events, ANestedWalkMayRemoveTheListenerThatStartedIt) {
    inB = [this] { event->Notify(); };
    inC = [this] { Remove(&b); };
    EXPECT_EQ(Notify(), "ABAC");
    EXPECT_EQ(Notify(), "AC");
}

TEST_F(Events, AnEntryAddedDuringAWalkIsReachedUnlessTheLastListenerAddedIt) {
    inC = [this] { event->AddListener(&a); };
    EXPECT_EQ(Notify(), "ABC");
    inB = [this] { event->AddListener(&c); };
    EXPECT_EQ(Notify(), "ABCAC");
}

TEST_F(Events, AListenerMayDestroyTheEventFromANestedWalk) {
    inA = [this] { event->Notify(); };
    inB = [this] { event.reset(); };
    EXPECT_EQ(Notify(), "AB");
}

TEST_F(Events, NotificationsWhileDisabledAreCountedAndNeverReplayed) {
    event->Enable(false);
    EXPECT_EQ(Notify() + Notify(), "");
    EXPECT_EQ(event->GetPendingCount(), 2);
    event->Enable(true);
    EXPECT_EQ(event->GetPendingCount(), 0);
    EXPECT_EQ(Notify(), "ABC");
}

TEST_F(Events, NotifyingAllocatesNothing) {
    const CConnection connection(*event, [this] { log += 'D'; });
    const Testing::CAllocationCounter allocations;
    event->Notify();
    EXPECT_EQ(allocations.Count(), 0U);
    EXPECT_EQ(log, "ABCD");
}

/// What connecting one more function to an event that has a connection already costs.
template <class Function>
size_t CountAllocationsOfConnecting(Function function) {
    CEventProvider event;
    const CConnection first(event, [] {});
    const Testing::CAllocationCounter allocations;
    const CConnection second(event, std::move(function));
    return allocations.Count();
}

TEST(EventMemory, AnEventThatNobodyWatchesTakesNoHeapAndAConnectionTakesTheSameWhateverItsFunctionHolds) {
    const Testing::CAllocationCounter allocations;
    CEventProvider event;
    event.Notify();
    EXPECT_EQ(allocations.Count(), 0U);

    std::string log;
    const size_t small = CountAllocationsOfConnecting([&log] { log += 's'; });
    const size_t large = CountAllocationsOfConnecting([&log, text = std::string(40, 'l')] { log += text; });
    EXPECT_EQ(large, small);
}

TEST_F(Events, ConnectionsEndWithTheirOwnerAndMayOutliveTheEvent) {
    std::vector<CConnection> connections;
    for (const char letter : {'x', 'y', 'z'})
        connections.emplace_back(*event, [this, letter] { log += letter; });
    auto helper = std::make_unique<CoreUtilities::CCallbackHelper>(event.get(), &a);
    EXPECT_EQ(Notify(), "ABCxyzA");

    connections.erase(connections.begin());
    helper = std::make_unique<CoreUtilities::CCallbackHelper>(event.get(), &b);
    EXPECT_EQ(Notify(), "BCyzB");

    event.reset();
    EXPECT_FALSE(connections.front().IsConnected());
}

/// Events that cannot take one more listener.
class CFullEvent : public CEventProvider {
public:
    void AddListener(ICommand*) override { throw std::bad_alloc(); }
};

class CFullArgEvent : public TArgEventProvider<int> {
public:
    void AddListener(TIArgCommand<int>*) override { throw std::bad_alloc(); }
};

/// Holds its token, and refuses to be moved.
struct SUnmovable {
    SUnmovable(std::shared_ptr<int> held) : token(std::move(held)) {}
    SUnmovable(const SUnmovable&) = default;
    SUnmovable(SUnmovable&&) { throw std::bad_alloc(); }
    void operator()() const {}

    std::shared_ptr<int> token;
};

// Whichever step fails, the function and its link are gone by the time the exception arrives.
TEST(Connection, LeavesNothingBehindWhenAStepThrows) {
    const auto token = std::make_shared<int>();
    CFullEvent full;
    CFullArgEvent fullArg;
    CEventProvider open;
    const struct {
        const char* step;
        std::function<void()> connect;
    } cases[] = {
        {"adding a function in a holder", [&] { CConnection(full, std::function<void()>([token] {})); }},
        {"adding a large function", [&] { CConnection(full, [token, text = std::string(40, 'l')] {}); }},
        {"adding a function of an argument", [&] { CConnection(fullArg, [token](int) {}); }},
        {"moving the function", [&] { CConnection(open, SUnmovable(token)); }},
    };
    for (const auto& [step, connect] : cases) {
        EXPECT_THROW(connect(), std::bad_alloc) << step;
        EXPECT_EQ(token.use_count(), 1) << step;
    }
    EXPECT_FALSE(open.HasListeners());
}

TEST(OnDemandEvent, IsMadeOnlyWhenAskedForAndACopyStartsWithoutIt) {
    COnDemandEvent event;
    {
        const Testing::CAllocationCounter allocations;
        event.Notify();
        EXPECT_EQ(allocations.Count(), 0U);
    }
    int heard = 0;
    const CConnection connection(event.Get(), [&heard] { ++heard; });
    EXPECT_EQ(&event.Get(), &event.Get());
    event.Notify();
    const COnDemandEvent copy(event);
    copy.Notify();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(copy.Get().HasListeners());
}

// Most events are never connected to, and so must not pay for the token that tells their connections they are gone.
TEST(Lifetime, TakesNoHeapUntilWatchedAndEndsForEveryWatcher) {
    std::optional<CEventProvider> event;
    {
        const Testing::CAllocationCounter allocations;
        event.emplace();
        EXPECT_EQ(allocations.Count(), 0U);
    }
    std::vector<CLifetime::Watcher> watchers(8);
    {
        std::vector<std::jthread> threads;
        for (CLifetime::Watcher& watcher : watchers)
            threads.emplace_back([&] { watcher = event->WatchLifetime(); });
    }
    const CEventProvider copy(*event);
    const CLifetime::Watcher ofTheCopy = copy.WatchLifetime();
    for (const CLifetime::Watcher& watcher : watchers)
        EXPECT_FALSE(watcher.expired());
    CLifetime::Watcher copied = watchers.front();
    CLifetime::Watcher letGo = watchers.back();
    letGo.reset();
    EXPECT_TRUE(letGo.expired());
    EXPECT_TRUE(CLifetime::Watcher().expired());

    event.reset();
    for (const CLifetime::Watcher& watcher : watchers)
        EXPECT_TRUE(watcher.expired());
    EXPECT_TRUE(copied.expired());
    EXPECT_FALSE(ofTheCopy.expired());
}

TEST(ArgEvents, TheOuterWalkGoesOnAfterANestedOneAndSurvivesRemovals) {
    TArgEventProvider<int> event;
    std::string log;
    CConnection first, second;
    first = CConnection(event, [&, name = std::string(40, 'a')](int depth) {
        event.Notify(depth + 1);
        first.Disconnect();
        second.Disconnect();
        log += name.front() + std::to_string(depth);
    });
    second = CConnection(event, [&](int depth) { log += "b" + std::to_string(depth); });
    const CConnection third(event, [&](int depth) { log += "c" + std::to_string(depth); });
    event.Notify(0);
    EXPECT_EQ(log, "b1c1a0c0");
}

TEST(Capture, OnlyAChangeOfStateIsNotified) {
    CCapture gesture;
    CEnable enable;
    std::string log;
    const CConnection captured(gesture.GetCaptureEvent(), [&] { log += gesture.IsCaptured() ? "[" : "?"; });
    const CConnection released(gesture.GetReleaseEvent(), [&] { log += gesture.IsCaptured() ? "?" : "]"; });
    const CConnection switched(enable.GetEnabledChangedEvent(), [&] { log += enable.IsEnabled() ? "+" : "-"; });
    gesture.Release();
    gesture.Capture();
    gesture.Capture();
    gesture.Release();
    for (const bool state : {true, false, false, true})
        enable.Enable(state);
    EXPECT_EQ(log, "[]-+");
}

template <class T>
int CountChanges(TValue<T>& value, std::initializer_list<std::remove_cvref_t<T>> values) {
    int changes = 0;
    const CConnection connection(value.GetValueChangedEvent(), [&] { ++changes; });
    for (const auto& next : values)
        value.SetValue(next);
    return changes;
}

TEST(Value, NumbersAndTextsNotifyOnAChangeAndObjectsAlways) {
    TValue<double> number(1);
    EXPECT_EQ(CountChanges(number, {1, 2, 2, 1}), 2);

    TValue<const char*> text;
    EXPECT_EQ(CountChanges(text, {nullptr, "", std::string("a").c_str(), "a"}), 2);
    EXPECT_STREQ(text.GetValue(), "a");

    struct Shape {
        Shape* Clone() const { return new Shape(*this); }
        int corners;
    };
    TValue<const Shape&> shape;
    EXPECT_EQ(CountChanges(shape, {Shape{3}, Shape{3}}), 2);
    shape.SetValue(shape.GetValue());
    EXPECT_EQ(shape.GetValue().corners, 3);
}

TEST(ObjectInfo, EverySetterNotifiesOnceAndACopyHasNoListeners) {
    DataModel::CObjectInfo info("in", nullptr);
    std::string log;
    const CConnection connection(info.GetChangeEventProvider(),
                                 [&] { log += std::string(info.GetName()) + "/" + info.GetDescription() + " "; });
    DataModel::CObjectInfo copy = info;
    copy.SetName("out");
    copy.SetDescription("left");
    EXPECT_FALSE(info.IsEqual(copy));
    info.SetName("in");
    info = copy;
    EXPECT_EQ(log, "in/ out/left ");
    EXPECT_TRUE(info.IsEqual(copy));
}

} // namespace
} // namespace Quarx::Core
