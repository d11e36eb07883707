/*
 * Checks the host's view of an Audio Unit's parameters: their descriptions, their conversion to
 * and from text, and their change and gesture events. Values are written and read at once, but
 * listeners hear of them when the main run loop runs, so the tests call RunMainLoop before they
 * expect an event in the journal. In the journal a number is a changed value, and brackets are the
 * start and end of a gesture.
 */
#include "hosting/au/AUAudioProcessor.h"
#include "tests/hosting/au/bundles/TestBundles.h"
#include "tests/support/Journal.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;
using DataModel::Objects::IParamValueToText;

/// By position in the unit's list.
enum EIndex { kGainIndex, kModeIndex, kSwitchIndex, kCutoffIndex, kLengthIndex, kControlIndex, kOddIndex };

// The converter hands over an array that the caller must free with delete[], so the text is copied
// first. A converter that sets nothing shows up as "(null)" instead of crashing the test.
std::string ToText(const IParamValueToText& converter, double value) {
    char* text = nullptr;
    converter.ToText(value, &text);
    const std::string result = text ? text : "(null)";
    delete[] text;
    return result;
}

class AUParameters : public testing::Test {
protected:
    // Takes the position in the unit's list, not the identifier by which the unit knows the
    // parameter.
    DataModel::ICaptureParam& Param(int index) { return open.Processor().GetParams()[index]; }
    const DataModel::Objects::IConstParamInfo& Info(int index) { return Param(index).GetInfo(); }

    // Each test gets a newly opened unit, so values and gestures do not carry over from one to the
    // next.
    COpenUnit open{kGainUnit};
};

TEST_F(AUParameters, DescribeTheUnitsParametersWithTheirUnitsAndTypes) {
    using namespace DataModel::Objects;
    const struct {
        int index;
        const char* name;
        const char* unit;
        int type;
        double minimum;
        double maximum;
    } cases[] = {
        {kGainIndex, "Gain", "Gain", kParamTypeReal, 0, 2},
        {kModeIndex, "Mode", "", kParamTypeInteger, 0, 2},
        {kSwitchIndex, "Switch", "", kParamTypeBoolean, 0, 1},
        {kCutoffIndex, "Cutoff frequency", "Hz", kParamTypeReal, 20, 20000},
        {kLengthIndex, "Length", "furlongs", kParamTypeReal, 0, 10},
        {kControlIndex, "Controller", "MIDI", kParamTypeInteger, 0, 127},
        {kOddIndex, "Odd", "", kParamTypeReal, 0, 1},
    };
    // Must hold before the loop, which uses the positions as indices, and it also shows that the
    // unit has no parameter beyond those in the table.
    ASSERT_EQ(open.Processor().GetParams().GetCount(), static_cast<int>(std::size(cases)));
    for (const auto& [index, name, unit, type, minimum, maximum] : cases) {
        const IConstParamInfo& info = Info(index);
        EXPECT_STREQ(info.GetName(), name);
        EXPECT_STREQ(info.GetUnit(), unit) << name;
        EXPECT_EQ(info.GetType(), type) << name;
        EXPECT_EQ(info.GetMin(), minimum) << name;
        EXPECT_EQ(info.GetMax(), maximum) << name;
    }
    EXPECT_EQ(ToText(Info(kControlIndex).GetValueToText(), 64), "64");
    // A logarithmic mapper puts the geometric middle of the range at the middle position.
    EXPECT_NEAR(Info(kCutoffIndex).GetPositionMapper().ValueToPosition(632.456), 0.5, 1e-4);
    // Gain is mapped linearly, so 0.5 in a range of 0 to 2 is a quarter of the way. For the cutoff
    // above, the middle is the square root of 20 times 20000, about 632.456.
    EXPECT_NEAR(Info(kGainIndex).GetPositionMapper().ValueToPosition(0.5), 0.25, 1e-9);
}

// Mode has the strings Off, Low and High for 0 to 2. The value is cut and not rounded, so 1.9 is
// still "Low", and values outside the list, 3 and -1, are written as plain numbers. Gain is
// formatted by the unit itself, and Length falls back to two decimals.
TEST_F(AUParameters, TurnValuesIntoTextThroughValueStringsTheUnitOrTheirType) {
    const IParamValueToText& mode = Info(kModeIndex).GetValueToText();
    const IParamValueToText& gain = Info(kGainIndex).GetValueToText();
    const struct {
        const IParamValueToText& converter;
        double value;
        const char* text;
    } cases[] = {{mode, 1.0, "Low"},
                 {mode, 1.9, "Low"},
                 {mode, 0, "Off"},
                 {mode, 3.0, "3"},
                 {mode, -1.0, "-1"},
                 {gain, 1.5, "x1.50"},
                 {Info(kLengthIndex).GetValueToText(), 0.5, "0.50"}};
    for (const auto& [converter, value, text] : cases)
        EXPECT_EQ(ToText(converter, value), text) << value;

    // The caller owns the clone, which must bring the value strings along to answer "High".
    const std::unique_ptr<IParamValueToText> clone(mode.Clone());
    EXPECT_EQ(ToText(*clone, 2), "High");
}

TEST_F(AUParameters, ReadTextThroughTheUnitAndOtherwiseByType) {
    const IParamValueToText& gain = Info(kGainIndex).GetValueToText();
    double value = 0;
    // The "x" form is the unit's own notation, while a plain number is read by the parameter's
    // type. Null text is refused.
    EXPECT_TRUE(gain.FromText("x0.5", &value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_TRUE(gain.FromText("0.75", &value));
    EXPECT_DOUBLE_EQ(value, 0.75);
    EXPECT_FALSE(gain.FromText(nullptr, &value));
}

TEST_F(AUParameters, TellTheirChangesLaterOnTheMainRunLoopAndOnlyForRealChanges) {
    DataModel::ICaptureParam& gain = Param(kGainIndex);
    Testing::CJournal journal(gain);
    gain.SetValue(1); // what the unit holds already
    RunMainLoop();
    EXPECT_EQ(journal.Take(), "");

    // Two writes before the loop runs are told as one change with the last value, though GetValue
    // answers 0.5 straight away.
    gain.SetValue(0.25);
    gain.SetValue(0.5);
    EXPECT_EQ(journal.Take(), "");
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
    RunMainLoop();
    EXPECT_EQ(journal.Take(), "0.5");
}

TEST_F(AUParameters, BracketGesturesOnceEachWay) {
    DataModel::ICaptureParam& gain = Param(kGainIndex);
    Testing::CJournal journal(gain);
    // A release without a capture leaves no trace. Captures are not counted: after two of them a
    // single release ends the gesture, which gives one pair of brackets.
    gain.Release();
    gain.Capture();
    gain.Capture();
    EXPECT_TRUE(gain.IsCaptured());
    gain.Release();
    RunMainLoop();
    EXPECT_EQ(journal.Take(), "[ ]");
}

TEST_F(AUParameters, FollowAGestureThatTheUnitsOwnEditorBegins) {
    DataModel::ICaptureParam& mode = Param(kModeIndex);
    Testing::CJournal journal(mode);
    // The unit is addressed by its own identifier, kMode, and not by the position kModeIndex used
    // above.
    const UInt32 gesture[] = {kMode, kAudioUnitEvent_BeginParameterChangeGesture};
    AudioUnitSetProperty(open.Unit(), kTestProperty_Notify, kAudioUnitScope_Global, 0, gesture, sizeof gesture);
    EXPECT_FALSE(mode.IsCaptured());
    RunMainLoop();
    EXPECT_TRUE(mode.IsCaptured());
    EXPECT_EQ(journal.Take(), "[");
}

TEST(AUParameterAdapter, AnswersZeroAndFormatsByTypeWhileDetached) {
    CAUHostParamAdapter parameter;
    // Without a unit there is nowhere to keep the 3, so the value stays 0, and the text takes the
    // two-decimal form of a real number.
    parameter.SetValue(3);
    EXPECT_EQ(parameter.GetValue(), 0);
    EXPECT_EQ(ToText(parameter.GetInfo().GetValueToText(), 0.5), "0.50");
    EXPECT_EQ(parameter.GetInfo().GetPositionMapper().ValueToPosition(0), 0);
}

} // namespace
} // namespace Quarx::Audio::AUHost
