/*
 * Drives proxies that repeat a source's value and gesture at another pace or on another thread.
 * The timer proxy catches up when its timer ticks; the thread proxies receive commands that the
 * test runs with Pump, or fetch changes when read if they have no invoker for that side. Tests
 * change the source, tick, pump or read, and then compare the proxy and its trace. Until that step
 * the proxy shows its former state, apart from values written through a parameter proxy itself,
 * which show at once.
 */
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureString.h"
#include "datamodel/objects/MTCaptureParam.h"
#include "datamodel/proxies/CaptureParamTimerProxy.h"
#include "datamodel/proxies/MTProxy.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "foundation/system/MessageLoop.h"
#include "math/tables/LUTFunction.h"
#include "tests/datamodel/Fixtures.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/system/ManualThreadInvoker.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <algorithm>
#include <map>
#include <thread>

namespace Quarx::Testing {
namespace {

constexpr int kChangeCount = 5000;

/// Remembers the flag of each flag timer, as a provider that sleeps through them would, and counts the wake-ups.
class CFlagTimerProvider : public CManualTimerProvider {
public:
    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override {
        CManualTimerProvider::SetTimer(periodMilliseconds, command);
        // Null marks a timer without a flag, which WantsTicks counts as always waking.
        m_flags[command] = nullptr;
    }
    // The base class gets an ordinary timer, so Tick runs the command whatever the flag says; the
    // flag matters to WantsTicks alone. Only its address is kept, so the flag must live until the
    // timer is killed or set again.
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override {
        CManualTimerProvider::SetTimer(periodMilliseconds, command);
        m_flags[command] = &flag;
    }
    void KillTimer(Core::ICommand* command, bool deleteCommand) override {
        // The entry goes first because the base call can delete the command that serves as its
        // key.
        m_flags.erase(command);
        CManualTimerProvider::KillTimer(command, deleteCommand);
    }
    void WakeForFlags() override { ++m_wakes; }

    /// Whether any timer would wake the thread: one without a flag always does.
    bool WantsTicks() const {
        return std::ranges::any_of(m_flags, [](const auto& entry) { return !entry.second || *entry.second; });
    }
    // Reading and resetting in one step loses no wake-up that another thread adds meanwhile.
    int TakeWakes() { return m_wakes.exchange(0); }

private:
    std::map<Core::ICommand*, const std::atomic<bool>*> m_flags;
    // Atomic because the tests resume the proxy from other threads, and the wake-up can come from
    // there.
    std::atomic<int> m_wakes = 0;
};

struct TimerProxy : testing::Test {
    // Declared before the proxy, so that timer and source outlive it.
    CFlagTimerProvider timer;
    CMTCaptureParam source{Range(0, kChangeCount)};
    CCaptureParamTimerProxy proxy{&source, &timer};
    CEventTrace trace{proxy};

    // Returns the events since the last Take, including those raised before this tick.
    std::string Tick() {
        timer.Tick();
        return trace.Take();
    }
};

TEST_F(TimerProxy, ObserversOfABusySourceRunOncePerTickOnTheTimersThread) {
    const Core::CConnection listener(proxy.GetValueChangedEvent(), [timerThread = std::this_thread::get_id()] {
        EXPECT_EQ(std::this_thread::get_id(), timerThread);
    });
    std::atomic<bool> done = false;
    const std::jthread writer([&] {
        for (int value = 1; value <= kChangeCount; ++value)
            source.SetValue(value);
        // Set after the last value, so the Tick behind the loop is sure to find the final 5000.
        done = true;
    });
    while (!done)
        EXPECT_LE(Tick().size(), 1u);
    Tick();
    EXPECT_EQ(proxy.GetValue(), kChangeCount);
    EXPECT_EQ(Tick(), "");
}

TEST_F(TimerProxy, AGestureEnclosesTheValuesOfItsTicks) {
    source.SetValue(1);
    source.Capture();
    EXPECT_EQ(Tick(), "[v");
    source.Release();
    // Although set after the release, the value is shown before the closing bracket, because the
    // tick ends the gesture last.
    source.SetValue(2);
    EXPECT_EQ(Tick(), "v]");
    // A gesture that starts and ends between two ticks leaves no trace.
    source.Capture();
    source.Release();
    EXPECT_EQ(Tick(), "");
}

TEST_F(TimerProxy, HeldBackChangesArriveLater) {
    proxy.SetPaused(true);
    proxy.EnableUpdate(false);
    source.Capture();
    source.SetValue(1);
    EXPECT_EQ(Tick(), "");
    // Ending the pause lets the gesture through, while the value still waits for EnableUpdate.
    proxy.SetPaused(false);
    EXPECT_EQ(Tick(), "[");
    proxy.EnableUpdate(true);
    // The new period replaces the timer instead of adding a second one.
    proxy.SetRefreshTime(20);
    EXPECT_EQ(timer.GetPeriods(), std::vector{20});
    EXPECT_EQ(Tick(), "v");
}

TEST_F(TimerProxy, APausedProxyLetsItsThreadSleepAndAResumedOneShowsTheLatestValue) {
    ASSERT_TRUE(timer.WantsTicks());
    std::jthread([this] { proxy.SetPaused(true); }).join();
    // Sets the timer again during the pause. The new registration must carry the flag too, or the
    // thread would be woken for nothing.
    proxy.SetRefreshTime(20);
    EXPECT_FALSE(timer.WantsTicks());
    source.SetValue(1);
    source.SetValue(2);
    EXPECT_EQ(Tick(), "");

    // The second resume changes nothing and must not wake the thread again, hence a single
    // wake-up.
    for (int resumes = 0; resumes < 2; ++resumes)
        std::jthread([this] { proxy.SetPaused(false); }).join();
    EXPECT_TRUE(timer.WantsTicks());
    EXPECT_EQ(timer.TakeWakes(), 1);
    EXPECT_EQ(Tick(), "v");
    EXPECT_EQ(proxy.GetValue(), 2);
    EXPECT_EQ(timer.TakeWakes(), 0);
}

TEST_F(TimerProxy, WritesShowAtOnceAndAreCorrectedWhenTheSourceClamps) {
    proxy.Capture();
    // The source takes this value unchanged, so the tick below adds no second "v".
    proxy.SetValue(kChangeCount);
    EXPECT_TRUE(source.IsCaptured());
    proxy.Release();
    EXPECT_EQ(Tick(), "[v]");

    // Both inputs end at the maximum that the source already holds, so it has no change to
    // announce. The tick must still bring the proxy back from the refused value.
    for (const double refused : {1e9, kNaN}) {
        proxy.SetValue(refused);
        trace.Take();
        EXPECT_EQ(Tick(), "v");
        EXPECT_EQ(proxy.GetValue(), kChangeCount);
    }
}

TEST_F(TimerProxy, PollingFindsChangesThatNobodyAnnounced) {
    double value = 1;
    // The wrapper reads the variable on demand and nothing announces a new value, so just a
    // comparison on each tick can find it.
    CConstParamWrapper silent([&] { return value; });
    CConstCaptureParamTimerProxy polling(&silent, &timer);
    polling.SetPolling(true);
    CEventTrace pollingTrace(polling);
    timer.Tick();
    value = 2;
    timer.Tick();
    // Finds 2 again and stays silent.
    timer.Tick();
    EXPECT_EQ(pollingTrace.Take(), "v");
    EXPECT_EQ(polling.GetValue(), 2);
}

struct MTProxy : testing::Test {
    CCaptureParam source{Range(0, 10, 10)};
    CManualThreadInvoker here;
    // Declared last, so the thread object is destroyed before the source and the invoker that its
    // commands use.
    System::CMessageLoopThread there;

    void OnSourceThread(std::function<void()> function) {
        // Waiting for the end lets the functions refer to locals of the test.
        there.InvokeAndWait(new Core::CLambdaCommand(std::move(function)), true);
    }
};

TEST_F(MTProxy, ABurstArrivesAsOneCommandWithItsLastValue) {
    TConstCaptureValueMTProxy<IConstCaptureParam> proxy(&source, &here, &there);
    CEventTrace trace(proxy);
    OnSourceThread([&] {
        source.Capture();
        source.SetValue(1);
        source.SetValue(2);
    });
    EXPECT_EQ(proxy.GetValue(), 10);
    // Three events on the source thread become two commands, one for the gesture and one for the
    // latest value; the 1 is never shown.
    EXPECT_EQ(here.Pump(), 2);
    EXPECT_EQ(trace.Take(), "[v");

    proxy.EnableUpdate(false);
    OnSourceThread([&] { source.SetValue(3); });
    here.Pump();
    EXPECT_EQ(proxy.GetValue(), 2);
    proxy.EnableUpdate(true);
    // Fetches the 3 without another pump.
    proxy.UpdateValue();
    EXPECT_EQ(proxy.GetValue(), 3);
}

TEST_F(MTProxy, AWriteThatTheSourceClampsToItsOwnValueIsCorrected) {
    TCaptureValueMTProxy<ICaptureParam> proxy(&source, &here, &there);
    CEventTrace trace(proxy), sourceTrace(source);
    proxy.Capture();
    // The proxy shows 20 until the pump. The source clamps it to the 10 it already had and raises
    // no "v", so the correction cannot rely on a change event.
    proxy.SetValue(20);
    proxy.Release();
    EXPECT_EQ(proxy.GetValue(), 20);
    here.Pump();
    EXPECT_EQ(proxy.GetValue(), 10);
    EXPECT_EQ(trace.Take(), "[v]v");
    EXPECT_EQ(sourceTrace.Take(), "[]");
}

TEST_F(MTProxy, TheLastStateArrivesWhateverTheRace) {
    TConstCaptureValueMTProxy<IConstCaptureParam> proxy(&source, &here, &there);
    std::atomic<bool> done = false;
    // Invoke does not wait, so the rounds overlap with the pumping below. Each round ends with 10
    // and a released source, the state that has to win.
    there.Invoke(new Core::CLambdaCommand([&] {
                     for (int round = 0; round < kChangeCount; ++round) {
                         source.Capture();
                         source.SetValue(5);
                         source.SetValue(10);
                         source.Release();
                     }
                     done = true;
                 }),
                 true);
    while (!done)
        here.Pump();
    // Collects what was queued between the last pump and the setting of done.
    here.Pump();
    EXPECT_EQ(proxy.GetValue(), 10);
    EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(MTProxy, CommandsQueuedForADestroyedProxyAreHarmless) {
    auto proxy = std::make_unique<TCaptureValueMTProxy<ICaptureParam>>(&source, &here, &there);
    OnSourceThread([&] {
        source.Capture();
        source.SetValue(1);
    });
    // Two commands are waiting at this point. They must run without the proxy, and the change to 2
    // must not add a third.
    proxy.reset();
    OnSourceThread([&] { source.SetValue(2); });
    EXPECT_EQ(here.Pump(), 2);
}

TEST_F(MTProxy, WithoutADestinationInvokerReadingBringsChangesOver) {
    CCaptureString text("old");
    TCaptureValueMTProxy<ICaptureString> proxy(&text, nullptr, &there);
    CEventTrace trace(proxy);
    OnSourceThread([&] {
        text.SetValue("new");
        text.Capture();
    });
    // Nothing is pumped here: reading fetches the state and raises the events.
    EXPECT_STREQ(proxy.GetValue(), "new");
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(trace.Take(), "v[");
    // The argument points into the proxy's own text. The next line reads the source directly, so
    // the write must be complete when SetValue returns.
    proxy.SetValue(proxy.GetValue() + 1);
    EXPECT_STREQ(text.GetValue(), "ew");
}

TEST_F(MTProxy, AnObjectCanBeWrittenBackAsItWasRead) {
    CCaptureCurve curve;
    curve.SetValue(Math::CConstantFunction(4));
    TObjectMTProxy<ICaptureCurve> proxy(&curve, &here, &there);
    CEventTrace trace(proxy);
    // The argument is the proxy's own object. Unlike a parameter proxy, this one reports the write
    // only after the pump.
    proxy.SetValue(proxy.GetValue());
    EXPECT_EQ(trace.Take(), "");
    here.Pump();
    EXPECT_EQ(trace.Take(), "v");
    EXPECT_EQ(proxy.GetValue().Evaluate(0), 4);
    EXPECT_EQ(curve.GetValue().Evaluate(0), 4);
}

TEST_F(MTProxy, ASteadyStreamOfLikeCurvesAsksForNoMemory) {
    // The source thread takes each curve into the snapshot that the proxy let go at its last update.
    CCaptureCurve curve;
    // Without an invoker the GetValue calls below do the update, which hands the former snapshot
    // back for reuse.
    TConstObjectMTProxy<IConstCaptureCurve> proxy(&curve, nullptr, &there);
    for (int step = 0; step < 6; ++step) {
        Math::TLUTFunction<Core::TSplineTable<double>> next;
        next.GetTable().SetCount(64);
        for (int index = 0; index < 64; ++index)
            next.GetTable().SetValue(index, step + index * 0.01);
        size_t allocations = 0;
        OnSourceThread([&] {
            const CAllocationCounter counter;
            // Counts the call below alone, as the table of next was filled beforehand.
            curve.SetValue(next);
            allocations = counter.Count();
        });
        // The first curves find a copy of another class, or none.
        EXPECT_TRUE(step < 2 || allocations == 0) << step << ": " << allocations;
        // Steps of 0.125 are exact in binary, so 1 is included. Successive curves lie 1 apart, so
        // an outdated snapshot would fail.
        for (double x = 0; x <= 1; x += 0.125)
            ASSERT_EQ(proxy.GetValue().Evaluate(x), next.Evaluate(x)) << step;
    }
}

} // namespace
} // namespace Quarx::Testing
