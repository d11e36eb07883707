/*
 * Runs time-dependent objects on a manual clock: Advance moves the time and fires the timers that
 * are due, which makes glides and recordings repeatable. An animation moves its target to a new
 * value in timed steps and holds the target's gesture meanwhile. A history samples its source on
 * each tick and offers the samples over seconds, with 0 at the newest one and the past below it.
 * The last tests evaluate a curve or a surface at positions taken from parameters.
 */
#include "datamodel/derived/CaptureParamAnimation.h"
#include "datamodel/derived/FunctionValueParam.h"
#include "datamodel/derived/History.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureSurface.h"
#include "platform/system/Clock.h"
#include "tests/datamodel/Fixtures.h"
#include "tests/support/system/ManualTimerProvider.h"

namespace Quarx::Testing {
namespace {

struct DrivenClock : testing::Test {
    // The timer is given the address of the clock, so the clock comes first and is destroyed last.
    Platform::CManualClock clock;
    CManualTimerProvider timer{&clock};
};

struct Animation : DrivenClock {
    CCaptureParam target{Range(0, 1, 0.2)};
    CCaptureParamAnimation animation{&timer, &target};
    CEventTrace trace{target};

    // The animation is released before any time has passed, yet the target's gesture stays open
    // until the glide ends.
    void Drag(double value) {
        animation.Capture();
        animation.SetValue(value);
        animation.Release();
    }
};

TEST_F(Animation, GlidesAndThenReleasesTheTarget) {
    EXPECT_EQ(animation.GetValue(), 0.2);
    Drag(0.9);
    // A glide takes 250 ms in steps of 50 ms, which gives the five "v" below. After 100 ms it is
    // 40 % done: 0.2 + 0.4 * 0.7 = 0.48.
    timer.Advance(100);
    EXPECT_NEAR(target.GetValue(), 0.48, 1e-9);
    // The animation reads as its destination, not as the position reached so far.
    EXPECT_EQ(animation.GetValue(), 0.9);
    timer.Advance(1000);
    EXPECT_EQ(target.GetValue(), 0.9);
    EXPECT_EQ(trace.Take(), "[vvvvv]");
}

TEST_F(Animation, ReleasesATargetThatCannotReachTheEnd) {
    Drag(5);
    // The target stops at its maximum of 1 and never equals 5, so the release has to follow from
    // the elapsed time.
    timer.Advance(250);
    EXPECT_EQ(target.GetValue(), 1);
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(Animation, AnOutsideChangeEndsTheGlide) {
    Drag(1);
    timer.Advance(50);
    // One step has led to 0.36. The outside value makes the animation adopt 0.1 and let go of the
    // target, so the trace has four events: "[", two "v" and "]".
    target.SetValue(0.1);
    EXPECT_EQ(animation.GetValue(), 0.1);
    timer.Advance(1000);
    EXPECT_EQ(trace.Take().size(), 4u);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(target.GetValue(), 0.1);
}

TEST_F(Animation, ANewValueStartsAFullGlideAndANewGrabKeepsTheGesture) {
    Drag(0.7);
    timer.Advance(100);
    animation.Capture();
    // The new glide starts from the 0.4 reached so far and gets the full 250 ms, so 50 ms later it
    // has covered a fifth of the way to 0.9.
    animation.SetValue(0.9);
    timer.Advance(50);
    EXPECT_NEAR(target.GetValue(), 0.5, 1e-9);
    // The glide is over, but the animation is still grabbed, so the target stays captured until
    // the release below.
    timer.Advance(1000);
    EXPECT_TRUE(target.IsCaptured());
    animation.Release();
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(Animation, JumpsWhileDisabled) {
    animation.SetValue(0.8);
    // Disabling completes the running glide at once.
    animation.Enable(false);
    EXPECT_EQ(target.GetValue(), 0.8);
    animation.SetDuration(100);
    animation.SetValue(0);
    EXPECT_EQ(target.GetValue(), 0);

    animation.Enable(true);
    animation.SetRefreshTime(10);
    animation.SetValue(1);
    // 10 of 100 ms is a tenth of the way from 0 to 1.
    timer.Advance(10);
    EXPECT_NEAR(target.GetValue(), 0.1, 1e-9);
}

TEST_F(Animation, FollowsTheTargetsDescriptionUntilDisconnected) {
    target.GetInfo().SetMax(2);
    animation.SetValue(1);
    // Ends the glide before its first step and the link to the description, so the maximum stays
    // 2.
    animation.Disconnect();
    target.GetInfo().SetMax(3);
    timer.Advance(1000);
    EXPECT_EQ(animation.GetInfo().GetMax(), 2);
    EXPECT_EQ(trace.Take(), "");
}

using TimeLink = DrivenClock;

TEST_F(TimeLink, SurvivesLosingItsTargetWithAReleasePending) {
    CCaptureParam source(Range(0, 1)), target(Range(0, 1));
    {
        CCaptureParamTimeLink link(&timer, &source, &target);
        link.Enable(true);
        source.Capture();
        source.SetValue(1);
        source.Release();
        // The glide and the release of the target are still pending. No time has passed, so the
        // target is at 0 and must stay there.
        link.SetTarget(nullptr);
        source.SetValue(0.5);
        timer.Advance(1000);
    }
    EXPECT_EQ(target.GetValue(), 0);
    EXPECT_EQ(timer.GetTimerCount(), 0u);
}

using History = DrivenClock;

TEST_F(History, InterpolatesTheSamplesOfAParameter) {
    CCaptureParam param(Range(0, 100, 7));
    CCurveFromParamOverTime history(&param, &timer);
    CEventTrace trace(history);
    for (const double value : {10, 20}) {
        param.SetValue(value);
        timer.Advance(50);
    }
    // No samples are taken for 150 ms, but time runs on and leaves a gap between 20 and 60.
    history.SetPaused(true);
    timer.Advance(150);
    history.SetPaused(false);
    param.SetValue(60);
    timer.Advance(50);
    history.Disconnect();
    timer.Advance(50);
    history.SetSource(&param);
    EXPECT_EQ(trace.Take(), "vvv");

    // The samples 10, 20 and 60 lie at 50, 100 and 300 ms, and 0 s means the last of them. So -0.1
    // s is 200 ms, halfway from 20 to 60, and -0.225 s is 75 ms, halfway from 10 to 20. A time
    // before the first sample gives the parameter's default.
    const struct { double seconds, value; } cases[] = {{0, 60}, {-0.1, 40}, {-0.225, 15}, {-1, 7}};
    for (const auto& [seconds, value] : cases)
        EXPECT_NEAR(history.GetValue().Evaluate(seconds), value, 1e-3) << seconds;
    param.GetInfo().SetDefault(9);
    EXPECT_EQ(history.GetValue().Evaluate(-1), 9);
    EXPECT_EQ(history.GetInfo().GetYInfo().GetDefault(), 9);
}

TEST_F(History, IsSizedByItsLengthAndPeriod) {
    CCurveFromParamOverTime history(nullptr, &timer);
    // The capacity is a power of two that holds the length divided by the period: 5000 / 50 = 100
    // needs 128. A period of 0 is sized like 1 ms, so 1000 needs 1024. A negative length counts as
    // none and leaves one slot.
    const struct {
        int length, period, capacity;
        double start;
    } cases[] = {{5000, 50, 128, -5}, {1000, 0, 1024, -1}, {-5000, 50, 1, 0}};
    for (const auto& [length, period, capacity, start] : cases) {
        history.SetHistoryLength(length);
        history.SetRefreshTime(period);
        EXPECT_EQ(dynamic_cast<const Math::CSweptValues&>(history.GetValue()).GetCapacity(), capacity);
        EXPECT_DOUBLE_EQ(history.GetInfo().GetXInfo().GetMin(), start);
        EXPECT_EQ(timer.GetPeriods(), std::vector{period});
    }
}

TEST_F(History, InterpolatesTheSamplesOfACurve) {
    CCaptureCurve curve;
    curve.GetInfo().SetXInfo(Range(0, 20));
    curve.GetInfo().SetYInfo(Range(0, 30, 3));
    CCaptureSurfaceFromCurveOverTime history(&curve, &timer);
    timer.Advance(100);
    curve.SetValue(Math::CConstantFunction(0));
    timer.Advance(100);
    // The samples lie at 100 and 200 ms. Halfway between them the surface is midway between 8,
    // from the initial curve, and 0.
    EXPECT_NEAR(history.GetValue().Evaluate(-0.05, 8), 4, 1e-3);
    EXPECT_EQ(history.GetValue().Evaluate(-5, 8), 3);
    // Time takes the x axis, so the curve's x range moves to y and its y range to z.
    EXPECT_EQ(history.GetInfo().GetYInfo().GetMax(), 20);
    EXPECT_EQ(history.GetInfo().GetZInfo().GetMax(), 30);
}

TEST(CurveValueParam, IsCapturedWhileAnySourceIs) {
    CCaptureCurve curve;
    CCaptureParam x(Range(0, 10, 3));
    CCaptureCurveValueParam value(&curve, nullptr);
    curve.GetInfo().SetYInfo(Range(0, 10, 7));
    // Without a position the value is the default of the curve's y range.
    EXPECT_EQ(value.GetValue(), 7);
    value.SetX(&x);
    EXPECT_EQ(value.GetValue(), 3);

    CEventTrace trace(value);
    x.Capture();
    curve.Capture();
    x.SetValue(4);
    // The curve is still captured, so the gesture stays open until its release as well.
    x.Release();
    curve.SetValue(Math::CConstantFunction(1));
    curve.Release();
    value.Disconnect();
    x.SetValue(5);
    EXPECT_EQ(trace.Take(), "[vv]");
}

TEST(SurfaceValueParam, ReadsAsItsDefaultUntilBothPositionsAreSet) {
    CCaptureSurface surface;
    surface.GetInfo().SetZInfo(Range(0, 10, 7));
    CCaptureParam x(Range(0, 10, 2)), y(Range(0, 10, 4));
    CCaptureSurfaceValueParam value(&surface, &x, nullptr);
    EXPECT_EQ(value.GetValue(), 7);
    value.SetY(&y);
    CEventTrace trace(value);
    // The initial surface averages its two positions: (2 + 6) / 2 = 4.
    y.SetValue(6);
    EXPECT_EQ(value.GetValue(), 4);
    EXPECT_EQ(trace.Take(), "v");
}

} // namespace
} // namespace Quarx::Testing
