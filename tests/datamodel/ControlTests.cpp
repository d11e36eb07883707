/*
 * Checks the path between a parameter and what a user sees of it, in both directions. The
 * configuration tests turn values into positions and back under scales, response curves, steps,
 * reversal and zoom. The viewer and control tests connect to a live parameter and count the events
 * that come back. The text tests do the same with typed text and also read the sentence that
 * explains a refusal. Some tables run all their rows against one parameter, so a row can rely on
 * the value left by the row before it.
 */
#include "datamodel/controls/ParamControl.h"
#include "datamodel/controls/ParamTextControl.h"
#include "datamodel/info/EnumToText.h"
#include "datamodel/info/PanningValueToText.h"
#include "tests/datamodel/Fixtures.h"

#include <bit>
#include <cmath>
#include <vector>

namespace Quarx::Testing {
namespace {

using namespace Controls;

// Maps without clamping, so a limit cannot hide an error at either end of 20 to 20000. The
// tolerance grows with the value, from 2e-8 at 20 to 2e-5 at 20000.
void ExpectRoundTrips(const CParamViewerConfig& config) {
    for (const double value : {20.0, 21.0, 440.0, 12345.0, 20000.0})
        EXPECT_NEAR(config.PositionToValue(config.ValueToPosition(value, false)), value, value * 1e-9);
}

TEST(ParamViewerConfig, ValuesSurviveTheRoundTripUnderEveryCurve) {
    const CParamInfo linear = Range(20, 20000);
    const CParamInfo logarithmic(kParamTypeReal, 20, 20000, 20, "", "", "", nullptr,
                                 new CLogPositionMapper(kParamTypeReal, 20, 20000));
    for (const CParamInfo* info : {&linear, &logarithmic}) {
        for (int code = 0; code < kCurveCount; ++code) {
            SCOPED_TRACE(code);
            CParamViewerConfig config(*info);
            config.SetResponseCurve(code);
            ExpectRoundTrips(config);
            // The curve set above stays in force, so this pass has to undo both the reversal and
            // the curve, in the opposite order from the one they were applied in.
            config.SetReverse(true);
            ExpectRoundTrips(config);
        }
    }
}

// Mapping many values has to match mapping one to the last bit, whatever scale, curve, steps or
// zoom is set. A change made to one path and not to the other shows up here.
TEST(ParamViewerConfig, MapsManyValuesAsItMapsEachAlone) {
    const CParamInfo logarithmic(kParamTypeReal, 20, 20000, 20, "", "", "", nullptr,
                                 new CLogPositionMapper(kParamTypeReal, 20, 20000));
    // Whole numbers, which the mapper snaps before it maps them.
    const CParamInfo linear(kParamTypeInteger, 20, 20000, 20, "", "", "", nullptr,
                            new CLinearPositionMapper(kParamTypeInteger, 20, 20000));
    // Reals, which the mapper takes as they are.
    const CParamInfo real(kParamTypeReal, -1.25, 1.25, 0, "", "", "", nullptr,
                          new CLinearPositionMapper(kParamTypeReal, -1.25, 1.25));
    // Holds values below, at, inside and above 20 to 20000, fractions that an integer type has to
    // snap, and NaN. Zero and -5 have no logarithm, so they try the edge of the logarithmic scale.
    const std::vector<double> values = {-5, 0, 20, 21.5, 440, 19999.9, 20000, 1e9, std::nan("")};
    const auto expectSame = [&](const CParamViewerConfig& config) {
        for (const bool clamp : {false, true}) {
            // Starts as a copy of the values because the call replaces each value with its
            // position in place.
            std::vector<double> positions = values;
            config.ValuesToPositions(positions, clamp);
            // Compares bits, because NaN equals nothing, not even itself, and because 0 and -0
            // would pass as equal numbers.
            for (size_t index = 0; index < values.size(); ++index)
                EXPECT_EQ(std::bit_cast<uint64_t>(positions[index]),
                          std::bit_cast<uint64_t>(config.ValueToPosition(values[index], clamp)))
                    << values[index] << " clamp " << clamp;
        }
    };
    const CParamInfo* const infos[] = {&logarithmic, &linear, &real};
    // Walks all pairs of description and curve in one loop: the quotient picks the description and
    // the remainder the curve, so code kCurveCount is the second description with curve 0.
    for (int code = 0; code < kCurveCount * 3; ++code) {
        SCOPED_TRACE(code);
        CParamViewerConfig config(*infos[code / kCurveCount]);
        config.SetResponseCurve(code % kCurveCount);
        expectSame(config);
        // Settings pile up from here on: each later check still has the ones before it in force,
        // so their order decides which combinations are tried.
        config.SetUsePositionMapper(false);
        expectSame(config);
        config.SetLogScale(true);
        expectSame(config);
        config.SetReverse(true);
        config.SetStepsCount(7);
        config.SetZoom(2.5);
        config.SetZoomOffset(0.3);
        expectSame(config);
        // A single step leaves no interval between steps, so a mapping that divides by the count
        // less one would divide by zero.
        config.SetStepsCount(1);
        expectSame(config);
    }
}

// The mapper's range, 1 to 10000, differs on purpose from the description's, 1 to 100, so the
// middle position tells the scales apart. The mapper gives sqrt(1 * 10000) = 100, the linear scale
// 1 + 0.5 * 99 = 50.5, and the logarithmic scale sqrt(1 * 100) = 10.
TEST(ParamViewerConfig, ChoosesAmongThreeScales) {
    const CParamInfo info(kParamTypeReal, 1, 100, 1, "", "", "", nullptr,
                          new CLogPositionMapper(kParamTypeReal, 1, 10000));
    CParamViewerConfig config(info);
    EXPECT_DOUBLE_EQ(config.PositionToValue(0.5), 100);
    config.SetUsePositionMapper(false);
    EXPECT_DOUBLE_EQ(config.PositionToValue(0.5), 50.5);
    config.SetLogScale(true);
    EXPECT_DOUBLE_EQ(config.PositionToValue(0.5), 10);
    EXPECT_DOUBLE_EQ(config.ValueToPosition(10, false), 0.5);
    // A negative value has no logarithm on this scale; clamped, it lands on the lower end.
    EXPECT_EQ(config.ValueToPosition(-1, true), 0);
}

TEST(ParamViewerConfig, TheTypeLimitsStepsAndValues) {
    // Over the range 0 to 4, a count of -1 means no steps, so position 0.6 gives 0.6 * 4 = 2.4.
    // Three steps snap 0.6 to 0.5, which is 2; one step leaves just the minimum. An integer type
    // has five steps and a boolean two, whatever is asked. The unknown type 4 ignores the asked
    // count and stays continuous.
    const struct {
        int type, asked, steps;
        double valueAt06;
    } cases[] = {{kParamTypeReal, -5, -1, 2.4},
                 {kParamTypeReal, 0, 1, 0},
                 {kParamTypeReal, 3, 3, 2},
                 {kParamTypeInteger, 9, 5, 2},
                 {kParamTypeInteger, -1, 5, 2},
                 {kParamTypeBoolean, 9, 2, 4},
                 {4, 3, -1, 2.4}};
    for (const auto& [type, asked, steps, valueAt06] : cases) {
        const CParamInfo info = Range(0, 4, 0, type);
        CParamViewerConfig config(info);
        config.SetStepsCount(asked);
        EXPECT_EQ(config.GetStepsCount(), steps) << type << " " << asked;
        EXPECT_DOUBLE_EQ(config.PositionToValue(0.6), valueAt06) << type << " " << asked;
    }
}

// The description is changed after the configuration was built from it, and the configuration has
// to follow.
TEST(ParamViewerConfig, FollowsItsDescription) {
    CParamInfo info = Range(0, 4);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.GetStepsCount(), kContinuousSteps);
    info.SetType(kParamTypeInteger);
    // Going back to real does not bring back the continuous state: the five steps that the integer
    // type set for 0 to 4 remain.
    info.SetType(kParamTypeReal);
    EXPECT_EQ(config.GetStepsCount(), 5);
    info.SetType(kParamTypeInteger);
    // The range now has more whole values than an int can count, so the count stops at the largest
    // int instead of overflowing.
    info.SetMax(1e12);
    EXPECT_EQ(config.GetZoomedStepsCount(), std::numeric_limits<int>::max());
}

// At zoom 2 half of the range is visible. Offset 0.5 is a share of the hidden half, so the window
// starts at 0.5 * 0.5 = 0.25, which is the value 25. The top of the range then lies at (1 - 0.25)
// * 2 = 1.5, beyond the visible end unless it is clamped.
TEST(ParamViewerConfig, ZoomShowsAWindowAndDividesTheSteps) {
    const CParamInfo info = Range(0, 100);
    CParamViewerConfig config(info);
    config.SetZoom(2);
    config.SetZoomOffset(0.5);
    EXPECT_DOUBLE_EQ(config.PositionToValue(0), 25);
    EXPECT_DOUBLE_EQ(config.GetMaxPosition(false), 1.5);
    EXPECT_DOUBLE_EQ(config.GetMaxPosition(true), 1);

    config.SetStepsCount(11);
    config.SetZoomSteps(true);
    // Eleven steps are ten intervals, which get multiplied by a whole factor. Base 1 takes the
    // whole part of the zoom, so 3.7 gives 10 * 3 + 1 = 31; base 2 takes the largest power of two
    // that fits, giving 21. A maximum of 2 caps the factor, -1 sets no cap, and the factor does
    // not fall below 1.
    const struct {
        double zoom;
        int base, maximum, steps;
    } cases[] = {{3.7, 1, -1, 31}, {3.7, 2, -1, 21},      {3.7, 1, 2, 21},
                 {3.7, 1, 0, 11},  {1000, 10, -1, 10001}, {0.5, 1, -1, 11}};
    for (const auto& [zoom, base, maximum, steps] : cases) {
        config.SetZoom(zoom);
        config.SetZoomStepsBase(base);
        config.SetZoomStepsMax(maximum);
        EXPECT_EQ(config.GetZoomedStepsCount(), steps) << zoom << " " << base << " " << maximum;
        // Reads the zoom back from the configuration instead of using the row's number. At 3.7
        // with 31 steps, 30 / 3.7 + 1 is about 9.1 visible steps.
        EXPECT_DOUBLE_EQ(config.GetVisibleStepsCount(), (steps - 1) / config.GetZoom() + 1);
    }
}

TEST(ParamViewer, FollowsOnlyTheConnectedParameter) {
    CCaptureParam first(Range(0, 10, 5)), second(Range(0, 100, 50));
    CParamViewer viewer(&first);
    CEventCounter moves(viewer.GetPositionChangedEvent());
    // Connecting to another parameter has to drop the first one, whose next change must raise
    // nothing.
    viewer.Connect(&second);
    first.SetValue(1);
    EXPECT_EQ(moves.Take(), 0);

    // The capture moves nothing; the new value and the reversal raise one event each. 25 of 100 is
    // 0.25, reversed 0.75.
    second.Capture();
    second.SetValue(25);
    viewer.SetReverse(true);
    EXPECT_EQ(moves.Take(), 2);
    EXPECT_EQ(viewer.GetPosition(), 0.75);
    // The parameter was captured directly, not through the viewer, so the two states differ.
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
    EXPECT_FALSE(viewer.IsCaptured());
}

TEST(ParamControl, HasItsInterfaceRecord) {
    EXPECT_STREQ(Runtime::TypeName<IParamControl>(), "IParamControl");
    EXPECT_STREQ(Runtime::TypeId<IParamControl>(), "{CFD9D9EA-536D-46e0-A7C0-5064F1699180}");
}

TEST(ParamControl, DisablingBlocksWritesButNotGestures) {
    CCaptureParam param(Range(0, 10, 2));
    CParamControl control(&param);
    // A position beyond 1 is clamped on the way in, so the parameter gets its maximum.
    control.SetPosition(1.7);
    EXPECT_EQ(param.GetValue(), 10);

    // Built after the first write, so that write is not in the trace. Capture and release still
    // pass while disabled, which keeps a gesture paired even if the control is disabled in the
    // middle of it.
    CEventTrace trace(param);
    control.Enable(false);
    control.Capture();
    control.SetPosition(0.5);
    control.ResetToDefault();
    control.Release();
    EXPECT_EQ(trace.Take(), "[]");
    control.Enable(true);
    control.ResetToDefault();
    EXPECT_DOUBLE_EQ(control.GetPosition(), 0.2);
}

// Fine mode multiplies the intervals, not the steps: 11 steps are 10 intervals, so the default
// factor gives 10 * 10 + 1 = 101 and a factor of 4 gives 41.
TEST(ParamControl, FineModeDividesStepsWhereTheTypeAllows) {
    CCaptureParam real(Range(0, 4)), whole(Range(0, 4, 0, kParamTypeInteger));
    CParamControl control(&real);
    control.SetStepsCount(11);
    control.SetFineMode(true);
    EXPECT_EQ(control.GetStepsCount(), 101);
    control.SetFineFactor(4);
    EXPECT_EQ(control.GetStepsCount(), 41);
    control.SetFineMode(false);
    EXPECT_EQ(control.GetStepsCount(), 11);

    control.Connect(&whole);
    // An integer parameter has nothing between its whole values, so the request is not taken up
    // and the count stays at five.
    control.SetFineMode(true);
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(control.GetStepsCount(), 5);
}

TEST(ParamTextViewer, NotifiesWhenTheTextChanges) {
    CCaptureParam param(Range(-10, 10, -3));
    CParamTextViewer viewer(&param);
    CEventTrace trace(viewer);
    param.GetInfo().SetUnit("dB");
    EXPECT_STREQ(viewer.GetValue(), "-3.00 dB");
    // -3.001 still reads "-3.00 dB", so no event comes; the two in the trace are for the unit and
    // the template.
    param.SetValue(-3.001);
    viewer.GetConverter().SetTemplate("{value}");
    EXPECT_STREQ(viewer.GetValue(), "-3.0");
    EXPECT_EQ(trace.Take(), "vv");
}

TEST(ParamTextControl, TypedTextReachesTheParameterAndComesBackFormatted) {
    CCaptureParam param(CParamInfo(kParamTypeReal, 0, 10, 0, "", "dB"));
    CParamTextControl control(&param);
    // The rows share one parameter. "3.0" repeats the value already there and still has to show as
    // "3.00 dB", 99 is clamped to 10, and null leaves that 10 alone.
    const struct {
        const char* typed;
        double value;
        const char* shown;
    } cases[] = {{"3", 3, "3.00 dB"}, {"3.0", 3, "3.00 dB"}, {"99", 10, "10.00 dB"}, {nullptr, 10, "10.00 dB"}};
    for (const auto& [typed, value, shown] : cases) {
        control.SetValue(typed);
        EXPECT_EQ(param.GetValue(), value);
        EXPECT_STREQ(control.GetValue(), shown);
    }

    // Follows the control, not the parameter. Text that is no number still raises two value
    // changes, so a listener cannot take such an event as proof of a new value.
    CEventTrace trace(control);
    control.Capture();
    EXPECT_TRUE(param.IsCaptured() && control.IsCaptured());
    control.SetValue("abc");
    control.Release();
    EXPECT_EQ(trace.Take(), "[vv]");
}

// A value without a unit ends where its number does; what the control shows, typed back, gives the same value.
TEST(ParamTextControl, ShowsTheUnitOnlyWhereThereIsOneAndTakesWhatItShows) {
    const struct {
        const char* unit;
        const char* shown;
    } cases[] = {{"dB", "3.25 dB"}, {"", "3.25"}};
    for (const auto& [unit, shown] : cases) {
        // 3.25 has an exact binary form, so the comparisons below can ask for equality.
        CCaptureParam param(CParamInfo(kParamTypeReal, 0, 10, 3.25, "Level", unit));
        CParamTextControl control(&param);
        EXPECT_STREQ(control.GetValue(), shown) << unit;
        // So is the text as it once was shown, with a blank after it.
        for (const std::string& typed : {std::string(shown), std::string(shown) + ' '}) {
            // Moves the parameter away first; otherwise a text that was not taken would go
            // unnoticed.
            param.SetValue(0);
            control.SetValue(typed.c_str());
            EXPECT_EQ(param.GetValue(), 3.25) << '"' << typed << '"';
            EXPECT_EQ(control.GetRefusal(), "") << '"' << typed << '"';
        }
    }
}

TEST(ParamTextControl, TakesTheParametersOwnUnitOrNoneAndSaysWhyItRefusesTheRest) {
    // The refusal quotes at most 32 characters and then an ellipsis. The 200 letters are far
    // beyond that; the 33 accents are one character beyond it and take two bytes each in UTF-8, so
    // a cut that counted bytes would show only 16.
    std::string letters;
    for (int index = 0; index < 200; ++index)
        letters += char('a' + index % 26);
    std::string accents;
    for (int index = 0; index < 33; ++index)
        accents += "\u00e9";
    CCaptureParam gain(CParamInfo(kParamTypeReal, -40, 40, 0, "Gain", "dB"));
    CCaptureParam pan(CParamInfo(kParamTypeReal, -1, 1, 0, "Pan", "", "", new CPanningValueToText(1)));
    CCaptureParam law(
        CParamInfo(kParamTypeInteger, 0, 2, 0, "Pan Law", "", "", new CEnumToText("P-Cosine;Cosine;Linear", 0)));
    // Few enough to list, but numbers: described as a range, as the host program describes it.
    CCaptureParam slot(CParamInfo(kParamTypeInteger, 1, 8, 1, "Slot"));
    // Rows for the same parameter build on each other: "2DB" sets 2, and the refused rows after it
    // expect that 2 to stay. The case of the unit does not matter, a foreign unit is refused, and
    // a number outside the range is clamped without a refusal.
    const struct {
        CCaptureParam* param;
        const char* typed;
        double value;
        const char* refusal;
    } cases[] = {
        {&gain, "-3.5", -3.5, ""},
        {&gain, "-3.5 dB", -3.5, ""},
        {&gain, "2DB", 2, ""},
        {&gain, "0.5 s", 2, "Gain takes a number from -40.00 dB to 40.00 dB, not \"0.5 s\"."},
        {&gain, "loud", 2, "Gain takes a number from -40.00 dB to 40.00 dB, not \"loud\"."},
        {&gain, "nan", 2, "Gain takes a number from -40.00 dB to 40.00 dB, not \"nan\"."},
        {&gain, "99 dB", 40, ""},
        {&pan, "30% L", -0.3, ""},
        {&pan, "20 % R", 0.2, ""},
        {&pan, "20 Hz", 0.2, "Pan takes a number from 100% L to 100% R, not \"20 Hz\"."},
        {&law, "linear", 2, ""},
        {&law, "Sine", 2, "Pan Law takes one of P-Cosine, Cosine, Linear, not \"Sine\"."},
        {&slot, "blue", 1, "Slot takes a number from 1 to 8, not \"blue\"."},
        {&law, letters.c_str(), 2,
         "Pan Law takes one of P-Cosine, Cosine, Linear, not \"abcdefghijklmnopqrstuvwxyzabcdef\u2026\"."},
        {&law, accents.c_str(), 2,
         "Pan Law takes one of P-Cosine, Cosine, Linear, not "
         "\"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9"
         "\u00e9\u00e9\u2026\"."},
    };
    for (const auto& [param, typed, value, refusal] : cases) {
        CParamTextControl control(param);
        // A fresh control for each row starts without an earlier refusal, and the counter expects
        // exactly one event where a refusal text is given and none otherwise.
        CEventCounter refused(control.GetRefusedEvent());
        control.SetValue(typed);
        EXPECT_DOUBLE_EQ(param->GetValue(), value) << typed;
        EXPECT_EQ(control.GetRefusal(), refusal) << typed;
        EXPECT_EQ(refused.Take(), *refusal ? 1 : 0) << typed;
    }
}

} // namespace
} // namespace Quarx::Testing
