/*
 * Checks message sending through classes that change at run time, and the order and dates at which
 * a run loop calls timers and queued actions. The runtime tests allocate a class, add methods,
 * register it, send to a view and then dispose of the class. Most loop tests replace time with a
 * manual clock, advance it in milliseconds and turn the loop until RunOnce returns false. Those
 * that count turns run on a new thread, whose loop is its own. Timers are removed at the end
 * because their callbacks refer to locals of the test.
 */
#include "platform/system/Clock.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/View.h"
#include "platform/ui/runtime/NotificationCenter.h"
#include "tests/support/gui/User.h"

#include <cstring>
#include <glib.h>
#include <gtest/gtest.h>
#include <thread>

namespace Quarx::Platform {
namespace {

constexpr TMessage<int, int> kCompute{"compute:"};

int Double(CObject*, Selector, int value) {
    return 2 * value;
}

int Triple(CObject*, Selector, int value) {
    return 3 * value;
}

// Passes itself to SendSuper, so the lookup goes on above the class that holds this method. Over
// Double, the value 5 gives 2 * 5 + 1 = 11.
int AddOneToSuper(CObject* self, Selector, int value) {
    return kCompute.SendSuper(AddOneToSuper, self, value) + 1;
}

TEST(ObjectRuntime, MessagesFollowTheClassOfTheMoment) {
    CClass* base = CClass::Allocate("Doubler", CClass::Find("NSView"));
    EXPECT_TRUE(kCompute.AddTo(base, Double));
    // The class already has a method for this message, so the second is refused and Double stays,
    // as the 10 below shows.
    EXPECT_FALSE(kCompute.AddTo(base, AddOneToSuper));
    base->AddVariable("data");
    EXPECT_EQ(CClass::Find("Doubler"), nullptr);
    base->Register();
    CClass* derived = CClass::Allocate("Adder", base);
    kCompute.AddTo(derived, AddOneToSuper);
    derived->Register();

    const auto view = Make<CView>(CClass::Find("Doubler"));
    EXPECT_EQ(kCompute.Send(view.Get(), 5), 10);
    // SetClass returns the class that the object had before. The same view now goes through
    // AddOneToSuper to Double.
    EXPECT_EQ(view->SetClass(derived), base);
    EXPECT_EQ(kCompute.Send(view.Get(), 5), 11);
    EXPECT_TRUE(view->SetVariable("data", base));
    EXPECT_FALSE(view->SetVariable("undeclared", base));
    EXPECT_EQ(view->GetVariable("data"), base);
    EXPECT_EQ(kCompute.Send(nullptr, 5), 0);

    // The subclass is disposed of while an instance of it still lives. The view falls back to
    // Doubler and answers 10 again, no longer 11.
    derived->Dispose();
    EXPECT_EQ(CClass::Find("Adder"), nullptr);
    EXPECT_EQ(kCompute.Send(view.Get(), 5), 10) << "an instance outlives its class as one of the superclass";
    base->Dispose();
}

TEST(ObjectRuntime, MethodsFoundBeforeGiveWayToLaterChanges) {
    CClass* base = CClass::Allocate("Tripler", CClass::Find("NSView"));
    kCompute.AddTo(base, Triple);
    base->Register();
    CClass* derived = CClass::Allocate("Inheritor", base);
    derived->Register();
    const auto view = Make<CView>(CClass::Find("Inheritor"));
    EXPECT_EQ(kCompute.Send(view.Get(), 5), 15);

    // A writable array, so that one address can hold two selector texts in turn. The first send
    // gives 3 * 2 = 6; after the copy no method matches and the result is 0. A lookup remembered
    // by address alone would still give 6.
    char name[] = "compute:";
    const TMessage<int, int> reused{name};
    EXPECT_EQ(reused.Send(view.Get(), 2), 6);
    std::strcpy(name, "absent:");
    EXPECT_EQ(reused.Send(view.Get(), 2), 0) << "a selector is its text, wherever it lies";

    // The send above has already found Triple through Inheritor, so disposing of the base must
    // also drop what was found for its subclass.
    base->Dispose();
    EXPECT_EQ(kCompute.Send(view.Get(), 5), 0) << "an inherited method goes with its class";
    derived->Dispose();
}

// Lives outside the test because the observer's method is a lambda without captures.
int notifications = 0;

TEST(ObjectRuntime, APoolKeepsAnObserverAliveAndItsEndSilencesIt) {
    constexpr ObjectMessage kNotice{"notice:"};
    CClass* observerClass = CClass::Allocate("Observer", CObject::StaticClass());
    kNotice.AddTo(observerClass, [](CObject*, Selector, CObject*) { ++notifications; });
    observerClass->Register();
    const auto view = Make<CView>();
    {
        const CAutoreleasePool pool;
        CObject* observer = observerClass->CreateInstance();
        CNotificationCenter::GetDefault().AddObserver(*observer, kNotice, kViewFrameDidChangeNotification, *view);
        // Hands the observer to the pool, which keeps it until the closing brace. The first resize
        // is therefore counted and the second, after the pool, is not.
        observer->Autorelease();
        view->SetFrameSize({1, 1});
    }
    view->SetFrameSize({2, 2});
    EXPECT_EQ(notifications, 1);
    observerClass->Dispose();
}

TEST(RunLoop, TimersKeepTheirModesAndSkipMissedDates) {
    CManualClock clock;
    CRunLoop& loop = *CRunLoop::GetCurrent();
    int periodic = 0;
    int single = 0;
    const auto periodicTimer = CRunLoopTimer::Create(0.01, 0.01, [&] { ++periodic; });
    const auto singleTimer = CRunLoopTimer::Create(0.01, 0, [&] { ++single; });
    loop.AddTimer(*periodicTimer, ERunLoopMode::Default);
    loop.AddTimer(*singleTimer, ERunLoopMode::Default);
    loop.AddTimer(*singleTimer, ERunLoopMode::ModalPanel);

    // Passes the periodic dates 10, 20 and 30 ms. Turning the loop in ModalPanel fires just the
    // single timer, as the periodic one was added to Default alone.
    clock.Advance(35);
    loop.RunUntil([&] { return single == 1; }, ERunLoopMode::ModalPanel);
    EXPECT_EQ(periodic, 0);
    // At 35 ms the three missed dates give one call, at 39 ms nothing is due, and at 40 ms the
    // next regular date comes.
    for (const auto& [step, expected] : {std::pair{0, 1}, {4, 1}, {1, 2}}) {
        clock.Advance(step);
        while (loop.RunOnce()) {
        }
        EXPECT_EQ(periodic, expected);
    }
    EXPECT_EQ(single, 1);
    for (const ERunLoopMode mode : kAllRunLoopModes) {
        loop.RemoveTimer(*periodicTimer, mode);
        loop.RemoveTimer(*singleTimer, mode);
    }
}

TEST(RunLoop, ATimerSetAgainFromItsCallKeepsToItsDatesThoughTheLoopIsLate) {
    CManualClock clock;
    CRunLoop& loop = *CRunLoop::GetCurrent();
    const uint64_t start = GetMonotonicTime();
    std::vector<uint64_t> calls;
    // Each call sets the next interval, as a serializer that wakes for its next entry does: 40, 10, 30, 20 ms.
    const double intervals[] = {0.01, 0.03, 0.02, 0.04};
    // Declared before it is created, since the callback reaches the timer through this variable.
    TRef<CRunLoopTimer> timer;
    timer = CRunLoopTimer::Create(0.04, 0.04, [&] {
        calls.push_back((GetMonotonicTime() - start) / kNanosecondsPerMillisecond);
        // The current call is already in the list, so the first takes intervals[0] and the fifth
        // starts over with it.
        timer->Reschedule(intervals[(calls.size() - 1) % 4]);
    });
    loop.AddTimer(*timer, ERunLoopMode::Default);
    // The loop gets to the first date 3 ms late, and to the others on time.
    for (const double step : {43, 7, 30, 20, 40, 10}) {
        clock.Advance(step);
        while (loop.RunOnce()) {
        }
    }
    // The first call comes at 43 ms for the date 40, and the next interval counts from the date:
    // 40 + 10 = 50, not 53. Then follow 80, 100, 140 and 150.
    EXPECT_EQ(calls, (std::vector<uint64_t>{43, 50, 80, 100, 140, 150}));
    // The call at 150 ms set the next date to 180. This replaces it with 170, so 169 ms brings
    // nothing and 170 ms the seventh call.
    timer->Reschedule(0.02);
    clock.Advance(19);
    while (loop.RunOnce()) {
    }
    EXPECT_EQ(calls.size(), 6u);
    clock.Advance(1);
    while (loop.RunOnce()) {
    }
    EXPECT_EQ(calls.size(), 7u);
    loop.RemoveTimer(*timer, ERunLoopMode::Default);
}

// Counts the turns of a loop, so it takes a thread's own: the main loop also serves the display, whose events,
// such as those of windows that earlier tests closed, come in turns of their own.
void FireTimersOfWholeStepsOnAThreadsOwnLoop() {
    CManualClock clock;
    CRunLoop& loop = *CRunLoop::GetCurrent();
    std::string fired;
    const auto fast = CRunLoopTimer::Create(0.01, 0.01, [&] { fired += 'f'; });
    loop.AddTimer(*fast, ERunLoopMode::Default);
    // Takes the clock off the fast timer's 10 ms steps before the others are made, so their own
    // first dates are 53, 53 and 18 ms.
    clock.Advance(3);
    const auto slow = CRunLoopTimer::Create(0.05, 0.05, [&] { fired += 's'; });
    const auto single = CRunLoopTimer::Create(0.05, 0, [&] { fired += '1'; });
    const auto odd = CRunLoopTimer::Create(0.015, 0.015, [&] { fired += 'o'; });
    for (CRunLoopTimer* timer : {slow.Get(), single.Get(), odd.Get()})
        loop.AddTimer(*timer, ERunLoopMode::Default);

    // Each step gives the turns of the loop that it takes, each turn what fired in it.
    const struct {
        double step;
        std::vector<std::string> turns;
    } cases[] = {{7, {"f"}}, {8, {"o"}}, {2, {"f"}}, {10, {"f"}}, {3, {"o"}},   {7, {"f"}},
                 {8, {"o"}}, {2, {"f"}}, {3, {"1"}}, {7, {"fs"}}, {50, {"fso"}}};
    // The steps lead to 10, 18, 20, 30, 33, 40, 48, 50, 53, 60 and 110 ms. The single timer fires
    // at its 53 ms, but the repeating 50 ms one waits until 60 and shares the fast timer's turn.
    // The 15 ms one keeps to 18, 33 and 48. After the jump to 110 each repeating timer fires once,
    // all in one turn.
    for (const auto& [step, turns] : cases) {
        clock.Advance(step);
        std::vector<std::string> seen;
        for (fired.clear(); loop.RunOnce(); fired.clear())
            seen.push_back(fired);
        EXPECT_EQ(seen, turns) << "after " << step << " ms more";
    }
    for (CRunLoopTimer* timer : {fast.Get(), slow.Get(), single.Get(), odd.Get()})
        loop.RemoveTimer(*timer, ERunLoopMode::Default);
}

TEST(RunLoop, RepeatingTimersOfWholeStepsShareTheirWakeUps) {
    std::thread(FireTimersOfWholeStepsOnAThreadsOwnLoop).join();
}

// On a thread's own loop, as it counts turns.
void FollowAllSourcesOfATurnOnAThreadsOwnLoop() {
    CManualClock clock;
    CRunLoop& loop = *CRunLoop::GetCurrent();
    std::string order;
    const auto first = CRunLoopTimer::Create(0.01, 0.01, [&] {
        order += 'a';
        loop.PerformAtEndOfTurn([&] {
            order += 'e';
            loop.PerformAtEndOfTurn([&] { order += 'n'; });
        });
    });
    const auto second = CRunLoopTimer::Create(0.01, 0.01, [&] { order += 'b'; });
    for (CRunLoopTimer* timer : {first.Get(), second.Get()})
        loop.AddTimer(*timer, ERunLoopMode::Default);
    clock.Advance(10);
    // The action queued by the first timer waits for the second, hence "abe". What that action
    // queues in its turn is left to the next turn, which has no timer due.
    EXPECT_TRUE(loop.RunOnce());
    EXPECT_EQ(order, "abe");
    EXPECT_TRUE(loop.RunOnce());
    EXPECT_EQ(order, "aben");
    for (CRunLoopTimer* timer : {first.Get(), second.Get()})
        loop.RemoveTimer(*timer, ERunLoopMode::Default);
}

TEST(RunLoop, ActionsAtTheEndOfATurnFollowAllOfItsSources) {
    std::thread(FollowAllSourcesOfATurnOnAThreadsOwnLoop).join();

    // Where something else turns the main loop, as GTK's own waits do, the action comes in one of those turns.
    bool done = false;
    CRunLoop::GetMain()->PerformAtEndOfTurn([&] { done = true; });
    // The bound and the non-blocking iterations end the test with a failure, not a hang, if the
    // action never comes.
    for (int turn = 0; turn < 1000 && !done; ++turn)
        g_main_context_iteration(nullptr, false);
    EXPECT_TRUE(done);
}

TEST(RunLoop, RequestsKeepTheirOrderThroughANestedRun) {
    std::string order;
    Testing::User::Later([&] {
        order += 'a';
        // Runs inside the first request and returns only when the two requests behind it have
        // added their letters, so 'd' has to come last.
        Testing::User::RunUntil([&] { return order.size() == 3; });
        order += 'd';
    });
    Testing::User::Later([&] { order += 'b'; });
    Testing::User::Later([&] { order += 'c'; });
    Testing::User::RunUntil([&] { return order.size() == 4; });
    EXPECT_EQ(order, "abcd");
}

} // namespace
} // namespace Quarx::Platform
