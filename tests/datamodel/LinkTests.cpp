/*
 * Exercises links that carry values and gestures one way between two captured objects, and
 * connections that carry them both ways. A test changes one end and then checks the other end's
 * value or its event trace, in which "[" is a capture, "v" a changed value and "]" a release; Take
 * also empties the trace. Enabling a link or changing its settings writes the target at once,
 * unless relative, modify-only or paused mode holds the write back, so a trace shows those writes
 * too.
 */
#include "datamodel/controls/ParamControl.h"
#include "datamodel/links/CaptureParamConnection.h"
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/links/CaptureParamToStringLink.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureString.h"
#include "tests/datamodel/Fixtures.h"

namespace Quarx::Testing {
namespace {

struct ParamLink : testing::Test {
    CCaptureParam source{Range(0, 10, 5)};
    CCaptureParam target{Range(0, 100, 40)};
    CCaptureParamLink link{&source, &target};
    CEventTrace trace{target};
};

TEST_F(ParamLink, OneDragIsOneGestureOnEveryObjectOfAChain) {
    Controls::CParamControl control(&source);
    CCaptureString text;
    CCaptureParamToStringLink toText(&target, &text);
    EXPECT_STREQ(text.GetValue(), "");
    target.GetInfo().SetUnit("%");
    link.SetNormalized(true);
    link.Enable(true);
    toText.Enable(true);

    // Enabling has already moved the target from 40 to 50, so the traces start here and hold the
    // drag alone. The two positions become 6 and 7.5 in the source, then 60 and 75 in the target.
    CEventTrace traces[] = {CEventTrace(source), CEventTrace(target), CEventTrace(text)};
    control.Capture();
    control.SetPosition(0.6);
    control.SetPosition(0.75);
    control.Release();
    for (CEventTrace& objectTrace : traces)
        EXPECT_EQ(objectTrace.Take(), "[vv]");
    EXPECT_STREQ(text.GetValue(), "75.00 %");
}

TEST_F(ParamLink, MapsTheValue) {
    // The curve applies before the reversal: in the last row 5 of 10 is 0.5, its square 0.25,
    // reversed 0.75, hence 75, where the other order would give 25. Without normalizing, the raw 5
    // is squared to 25, or reversed within the target's range to 100 - 5 = 95.
    const struct {
        bool normalized, reverse;
        int curve;
        double value;
    } cases[] = {{false, false, kCurveLinear, 5},
                 {false, true, kCurveLinear, 95},
                 {false, false, kCurveSquare, 25},
                 {true, false, kCurveLinear, 50},
                 {true, true, kCurveSquare, 75}};
    link.Enable(true);
    for (const auto& [normalized, reverse, curve, value] : cases) {
        link.SetNormalized(normalized);
        link.SetReverse(reverse);
        link.SetResponseCurve(curve);
        EXPECT_EQ(target.GetValue(), value);
    }
    // No source event is needed: the link reapplies 0.75 to the new range.
    target.GetInfo().SetMax(200);
    EXPECT_EQ(target.GetValue(), 150);
    link.SetResponseCurve(new Math::CConstantFunction(1), true);
    EXPECT_EQ(target.GetValue(), 0);
}

TEST_F(ParamLink, SwitchingAndResumingBringTheGestureInLine) {
    source.Capture();
    EXPECT_EQ(trace.Take(), "");
    // The first Enable joins the running gesture and moves 40 to 5, and Enable(false) closes the
    // gesture on the target. The second Enable opens it again but finds 5 already there, hence no
    // second "v".
    link.Enable(true);
    link.Enable(false);
    link.Enable(true);
    EXPECT_EQ(trace.Take(), "[v][");

    link.SetPaused(true);
    source.SetValue(7);
    source.Release();
    EXPECT_EQ(trace.Take(), "");
    // The release missed during the pause arrives before the missed value.
    link.SetPaused(false);
    EXPECT_EQ(trace.Take(), "]v");

    source.Capture();
    link.Disconnect();
    source.SetValue(1);
    source.Release();
    EXPECT_EQ(trace.Take(), "[");
}

TEST_F(ParamLink, RelativeModeCarriesOnlyTheChangesThatItSaw) {
    link.SetRelative(true);
    link.Enable(true);
    source.SetValue(8);
    EXPECT_EQ(target.GetValue(), 43);
    link.SetPaused(true);
    source.SetValue(1);
    link.SetPaused(false);
    // The step from 8 to 1 fell into the pause and is lost; the step from 1 to 2 counts, so 43 + 1
    // = 44.
    source.SetValue(2);
    EXPECT_EQ(target.GetValue(), 44);
    link.SetRelative(false);
    EXPECT_EQ(target.GetValue(), 2);
}

TEST_F(ParamLink, ModifyOnlyWaitsForAChangeOfTheSource) {
    link.SetModifyOnly(true);
    link.Enable(true);
    link.SetNormalized(true);
    link.SetTarget(&target);
    // 40 still fits the narrower range, so there is no clamping event either. The later 1 of 10
    // then maps to 5 of 50.
    target.GetInfo().SetMax(50);
    EXPECT_EQ(trace.Take(), "");
    source.SetValue(1);
    EXPECT_EQ(target.GetValue(), 5);
}

TEST(CurveLink, FollowsEndsThatAreSetLater) {
    CCaptureCurve first, second, target;
    first.SetValue(Math::CConstantFunction(1));
    CCaptureCurveLink link;
    link.Enable(true);
    link.SetSource(&first);
    link.SetTarget(&target);
    EXPECT_EQ(target.GetValue().Evaluate(9), 1);
    // second still has its initial curve, which returns its argument, so 9 shows that the 2 given
    // to first no longer arrives.
    link.SetSource(&second);
    first.SetValue(Math::CConstantFunction(2));
    EXPECT_EQ(target.GetValue().Evaluate(9), 9);
}

struct ParamConnection : testing::Test {
    CCaptureParam first{Range(0, 200)};
    CCaptureParam second{Range(0, 100)};
    CCaptureParamConnection connection{&second, &first};
};

TEST_F(ParamConnection, TheConstraintPushesBackWhatTheOtherSideRefuses) {
    connection.Enable(true);
    second.SetValue(70);
    EXPECT_EQ(first.GetValue(), 70);
    first.SetValue(150);
    EXPECT_EQ(first.GetValue(), 150);

    connection.SetConstraint(true);
    for (const double secondBefore : {100.0, 20.0}) {
        // Starting at 100, second does not change when it clamps 160, yet first must still be
        // pulled back. Starting at 20, second does change.
        second.SetValue(secondBefore);
        first.SetValue(160);
        EXPECT_EQ(first.GetValue(), 100) << secondBefore;
        EXPECT_EQ(second.GetValue(), 100) << secondBefore;
    }
}

TEST_F(ParamConnection, ACurveIsUndoneOnTheWayBackAndKeepsTheValueThatWasSet) {
    connection.SetConstraint(true);
    connection.SetResponseCurve(kCurveSquare);
    connection.Enable(true);
    const struct {
        bool normalized, reverse;
        double firstValue, secondValue;
    } cases[] = {{false, false, 0.3, 0.09}, {false, true, 3, 91}, {true, false, 100, 25}, {true, true, 20, 99}};
    for (const auto& [normalized, reverse, firstValue, secondValue] : cases) {
        connection.SetNormalized(normalized);
        connection.SetReverse(reverse);
        CEventCounter changes(first.GetValueChangedEvent());
        // Squaring and taking the root again could round 0.3, so the side that was set must keep
        // its exact value and change just once.
        first.SetValue(firstValue);
        EXPECT_EQ(changes.Take(), 1);
        EXPECT_EQ(first.GetValue(), firstValue);
        EXPECT_DOUBLE_EQ(second.GetValue(), secondValue);
        first.SetValue(1);
        // Runs the mapping backwards: 91 is reversed to 9, whose root is 3. first was moved to 1
        // beforehand, so an unchanged value cannot pass.
        second.SetValue(secondValue);
        EXPECT_NEAR(first.GetValue(), firstValue, 1e-9);
    }
}

TEST_F(ParamConnection, RelativeModeKeepsTheDistance) {
    first.SetValue(50);
    connection.SetRelative(true);
    connection.SetConstraint(true);
    connection.Enable(true);
    // Enabling left second at 0, 50 below first. This step lifts second to 10, and its own step of
    // 5 then lifts first from 60 to 65.
    first.SetValue(60);
    second.SetValue(second.GetValue() + 5);
    EXPECT_EQ(first.GetValue(), 65);
    EXPECT_EQ(second.GetValue(), 15);
}

TEST_F(ParamConnection, PassesGesturesAlsoWhilePaused) {
    CEventTrace trace(first);
    second.Capture();
    connection.Enable(true);
    connection.SetPaused(true);
    second.SetValue(30);
    second.Release();
    EXPECT_EQ(trace.Take(), "[]");
    // On resuming, the 0 of first wins over the 30 that second was given during the pause.
    connection.SetPaused(false);
    EXPECT_EQ(second.GetValue(), 0);

    second.Capture();
    // Closes the gesture on first although second is still held, and the reversal afterwards moves
    // nothing.
    connection.Disconnect();
    connection.SetReverse(true);
    EXPECT_EQ(trace.Take(), "[]");
}

} // namespace
} // namespace Quarx::Testing
