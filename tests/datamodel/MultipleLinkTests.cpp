/*
 * Checks links that merge their sources into one value and write it to their targets: parameters
 * through a mux function, curves through an operation applied point by point, strings joined with
 * a separator. The tests add ends, choose modes and enable the link, then change a source and read
 * the targets. A source can be a target as well, and the expected values there show that a write
 * made by the link starts no further round.
 */
#include "datamodel/links/MultipleCaptureCurveLink.h"
#include "datamodel/links/MultipleCaptureParamLink.h"
#include "datamodel/links/MultipleCaptureStringLink.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureString.h"
#include "math/FunctionsLibrary.h"
#include "tests/datamodel/Fixtures.h"

#include <optional>

namespace Quarx::Testing {
namespace {

TEST(MuxFunction, CombinesByName) {
    // A leading minus negates the result, and a null name acts as the mean. Comparisons look at
    // neighbouring pairs: {3, 2, 3} fails ">=" at its last pair although the ends are equal, and a
    // single value passes because there is no pair to fail.
    const struct {
        const char* name;
        std::vector<double> values;
        double result;
    } cases[] = {{"max", {2, 7, 3}, 7}, {"min", {7, 2, 3}, 2}, {"mean", {2, 7, 3}, 4}, {"-max", {2, 7}, -7},
                 {"-min", {2, 7}, -2},  {"-mean", {2, 4}, -3}, {nullptr, {2, 4}, 3},   {"max", {}, 0},
                 {"<", {1, 2, 3}, 1},   {"<", {1, 2, 2}, 0},   {"<=", {1, 2, 2}, 1},   {"<=", {1, 2, 1}, 0},
                 {">", {3, 2, 1}, 1},   {">", {3, 2, 2}, 0},   {">=", {3, 2, 2}, 1},   {">=", {3, 2, 3}, 0},
                 {"=", {2, 2}, 1},      {"=", {2, 2, 3}, 0},   {">", {5}, 1},          {"<", {1, kNaN}, 1},
                 {">=", {1, kNaN}, 0}};
    for (const auto& [name, values, result] : cases)
        EXPECT_EQ(GetMuxFunction(name)(values), result) << name << " " << testing::PrintToString(values);
}

struct MultipleParamLink : testing::Test {
    MultipleParamLink() {
        link.AddSource(&first);
        link.AddSource(&second);
        link.AddTarget(&target);
    }

    CCaptureParam first{Range(0, 10, 2)};
    CCaptureParam second{Range(0, 100, 4)};
    CCaptureParam target{Range(-100, 100)};
    // Declared last and therefore destroyed first, while the parameters it joins still exist.
    CMultipleCaptureParamLink link;
};

TEST_F(MultipleParamLink, ShapesTheCombinedValue) {
    link.Enable(true);
    EXPECT_EQ(target.GetValue(), 4);
    // Without normalizing, the maximum is subtracted from 1, so 4 becomes -3.
    link.SetReverse(true);
    EXPECT_EQ(target.GetValue(), -3);
    link.SetNormalized(true);
    // The shares are now 0.5 and 0.04. The larger one is squared to 0.25 and reversed to 0.75,
    // which is -100 + 0.75 * 200 = 50.
    first.SetValue(5);
    link.SetResponseCurve(kCurveSquare);
    EXPECT_EQ(target.GetValue(), 50);
}

TEST_F(MultipleParamLink, ATargetThatIsAlsoASourceSettles) {
    link.SetMuxFunction(GetMuxFunction("mean"));
    link.AddTarget(&second);
    link.SetModifyOnly(true);
    link.Enable(true);
    CEventTrace trace(second);
    first.Capture();
    // The mean of 10 and 4 is 7. Writing it into second must not count as a new source change, or
    // the mean would move on to 8.5 with another "v".
    first.SetValue(10);
    first.Release();
    EXPECT_EQ(trace.Take(), "[v]");
    EXPECT_EQ(second.GetValue(), 7);

    // The source that changed keeps its 50; the mean of 10 and 50 goes to the other target.
    second.SetValue(50);
    EXPECT_EQ(second.GetValue(), 50);
    EXPECT_EQ(target.GetValue(), 30);
}

TEST_F(MultipleParamLink, TriggersLimitWhichChangesCount) {
    link.SetTriggerMin(5);
    link.SetTriggerMax(8);
    link.EnableTriggerMin(true);
    link.EnableTriggerMax(true);
    target.SetValue(6);
    link.Enable(true);
    // Both limits belong to the accepted range. A 3 leaves the maximum at the 4 of second, below
    // 5, so the target keeps its 6, and 8.1 is dropped above 8.
    const struct { double source, target; } cases[] = {{3, 6}, {5, 5}, {8, 8}, {8.1, 8}};
    for (const auto& step : cases) {
        first.SetValue(step.source);
        EXPECT_EQ(target.GetValue(), step.target) << step.source;
    }
}

TEST_F(MultipleParamLink, ResumingCatchesUpAndDisconnectingEndsIt) {
    link.Enable(true);
    CEventTrace trace(target);
    link.SetPaused(true);
    second.Capture();
    second.SetValue(9);
    EXPECT_EQ(trace.Take(), "");
    // Resuming delivers the missed capture first and then the 9.
    link.SetPaused(false);
    link.Disconnect();
    second.SetValue(20);
    EXPECT_EQ(trace.Take(), "[v");
}

TEST(MultipleLink, EndsSwitchedOff) {
    CCaptureParam source{Range(0, 10)}, target{Range(0, 10)};
    // An optional lets the counter attach inside the block and outlive the link, whose destruction
    // raises the event to be counted.
    std::optional<CEventCounter> switches;
    {
        CMultipleCaptureParamLink link;
        link.AddSource(&source);
        link.AddTarget(&target);
        link.Enable(true);
        switches.emplace(link.GetEnabledChangedEvent());
    }
    EXPECT_EQ(switches->Take(), 1);
    source.SetValue(7);
    EXPECT_EQ(target.GetValue(), 0);
}

TEST(MultipleCurveLink, CombinesPointByPoint) {
    CCaptureCurve rising, flat, target;
    flat.SetValue(Math::CConstantFunction(2));
    CMultipleCaptureCurveLink link;
    link.Enable(true);
    link.AddTarget(&target);
    // Without sources the target becomes zero; its initial curve would give 5.
    EXPECT_EQ(target.GetValue().Evaluate(5), 0);
    link.AddSource(&rising);
    link.AddSource(&flat);
    EXPECT_EQ(target.GetValue().Evaluate(5), 7);
    // The default operation added 5 and 2. A difference depends on the order in which the sources
    // were added: 5 - 2.
    link.SetOperation(Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>());
    EXPECT_EQ(target.GetValue().Evaluate(5), 3);
}

TEST(MultipleStringLink, JoinsAlsoIntoTheSourceThatChanged) {
    CCaptureString first("a"), second("b"), target;
    CMultipleCaptureStringLink link;
    link.AddSource(&first);
    link.AddSource(&second);
    link.AddTarget(&target);
    link.AddTarget(&second);
    link.SetSeparator(", ");
    link.SetModifyOnly(true);
    link.Enable(true);
    // Unlike the parameter link, this one also overwrites the source that changed. It joins once,
    // as a second round would give "a, a, c".
    second.SetValue("c");
    EXPECT_STREQ(target.GetValue(), "a, c");
    EXPECT_STREQ(second.GetValue(), "a, c");
}

} // namespace
} // namespace Quarx::Testing
