/*
 * Checks how a parameter description turns numbers into text and positions, and back. It starts
 * with snapping and parsing by type, goes on to the converters with their templates, prefixes and
 * special texts, and then to the position mappers and response curves. The tests at the end cover
 * the descriptions that own these parts: when they notify, and whether copies stand on their own.
 * Most cases are tables that trace an edge, such as a midpoint, NaN, an empty text or a range of
 * zero width.
 */
#include "datamodel/info/EnumToText.h"
#include "datamodel/info/PanningValueToText.h"
#include "datamodel/info/ParamDataToText.h"
#include "datamodel/info/ResponseCurve.h"
#include "tests/datamodel/Fixtures.h"

#include <memory>
#include <optional>

namespace Quarx::Testing {
namespace {

/// Also checks that a failure leaves the result alone.
std::optional<double> Parse(const IParamValueToText& converter, const char* text) {
    // Differs from every value the tests expect, so a converter that writes its result before it
    // fails is caught.
    constexpr double kUntouched = -12345;
    double value = kUntouched;
    if (converter.FromText(text, &value))
        return value;
    EXPECT_EQ(value, kUntouched) << text;
    return std::nullopt;
}

TEST(ParamType, SnapsByType) {
    // All rows use the range 2 to 4. A two-state type compares with the midpoint 3: exactly 3 and
    // NaN fall to the minimum, 3.01 goes to the maximum. Integers round halves away from zero and
    // are not limited to the range, so -2.5 becomes -3. Real and unknown types pass through.
    const struct {
        int type;
        double value, snapped;
    } cases[] = {{kParamTypeBoolean, 3, 2},   {kParamTypeBoolean, 3.01, 4},
                 {kParamTypeTrigger, 9, 4},   {kParamTypeBoolean, kNaN, 2},
                 {kParamTypeInteger, 2.5, 3}, {kParamTypeInteger, -2.5, -3},
                 {kParamTypeReal, 9.5, 9.5},  {7, 2.5, 2.5}};
    for (const auto& [type, value, snapped] : cases)
        EXPECT_EQ(SnapParamValue(value, 2, 4, type), snapped) << type << " " << value;
}

TEST(ParamType, ReadsTheStartOfATextByType) {
    // Words are accepted for two-state types and in lower case only, while a number is taken as it
    // stands, even 7. An integer stops at the point, so "3.7" reads as 3 and is not rounded. What
    // follows a number, such as "dB", is ignored.
    const struct {
        int type;
        const char* text;
        std::optional<double> value;
    } cases[] = {{kParamTypeBoolean, "yes", 1},   {kParamTypeTrigger, "false", 0},
                 {kParamTypeBoolean, "TRUE", {}}, {kParamTypeBoolean, "7", 7},
                 {kParamTypeInteger, "3.7", 3},   {kParamTypeInteger, "true", {}},
                 {kParamTypeReal, " 1.5dB", 1.5}, {5, "0.25", 0.25},
                 {kParamTypeReal, "", {}},        {kParamTypeReal, nullptr, {}}};
    for (const auto& [type, text, expected] : cases) {
        // The starting -1 must survive a failure, which the second check below relies on.
        double value = -1;
        EXPECT_EQ(TextToParamValue(text, &value, type), expected.has_value()) << text;
        EXPECT_EQ(value, expected.value_or(-1)) << text;
    }
}

TEST(ValueToText, FillsItsTemplate) {
    // A doubled brace stands for one plain brace, so "{{value}" is no field. An unclosed field and
    // a name this converter does not know, here the unit, are left in the text as written.
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {{"{value} dB", "2 dB"},
                 {"a{{value}", "a{value}"},
                 {"{value} and {x", "2 and {x"},
                 {"}{unit}", "}{unit}"},
                 {"", ""}};
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(CParamValueToText("%.0f", false, pattern).GetText(2), text);
}

TEST(ValueToText, ChoosesSIPrefixes) {
    CParamValueToText converter("%.2f", true, "{value}Hz");
    // The blank goes between the number and the prefix, giving "1.50 kHz", although the template
    // joins the value and "Hz" directly.
    converter.SetAddSpaceAfterValue(true);
    // Zero, infinity and negative numbers get no prefix. 999 is still below the first step up, and
    // 0.02 stays plain while 0.0005 becomes 0.50 milli. The bytes in the micro row are the sign's
    // UTF-8 form.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1500, "1.50 kHz"},        {999, "999.00 Hz"},
                 {2e6, "2.00 MHz"},         {0.0005, "0.50 mHz"},
                 {5e-7, "0.50 \xC2\xB5Hz"}, {5e-10, "0.50 nHz"},
                 {0.02, "0.02 Hz"},         {0, "0.00 Hz"},
                 {-1500, "-1500.00 Hz"},    {std::numeric_limits<double>::infinity(), "inf Hz"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(converter.GetText(value), text);
}

TEST(ValueToText, RoundsToDigitsAndDropsZeros) {
    // -1 turns the rounding to digits off, and only in those rows do trailing zeros go: 2.5000
    // becomes 2.5. With a digit count set, zeros that carry precision stay, as in "1.00". The
    // format's four decimals remain the limit, so asking for 1000 digits of 0.5 gives "0.5000".
    const struct {
        int digits;
        double value;
        const char* text;
    } cases[] = {{-1, 2.5, "2.5"},        {-1, 10, "10"},      {-1, 0, "0"},
                 {3, 1, "1.00"},          {2, 1234.5, "1200"}, {2, -0.5678, "-0.57"},
                 {3, 0.012345, "0.0123"}, {1, 0.04, "0.04"},   {1000, 0.5, "0.5000"}};
    CParamValueToText converter("%.4f");
    converter.SetDropTrailingZeros(true);
    for (const auto& [digits, value, text] : cases) {
        converter.SetSignificantDigits(digits);
        EXPECT_EQ(converter.GetText(value), text);
    }
}

TEST(ValueToText, CutsAnOverlongNumber) {
    // The format pads the number to at least 600 characters, and the text keeps 511 of them.
    EXPECT_EQ(CParamValueToText("%600f").GetText(1).size(), 511u);
}

TEST(ValueToText, ShowsAndReadsTheOffText) {
    const CParamValueToTextWithOffThreshold threshold(-60, "%.1f", "Off", false, "{value}");
    // Taken through a clone on purpose: the temporary source is gone after this statement, so the
    // clone needs its own limit and text, and must still be of the same kind.
    const std::unique_ptr<IParamValueToText> ceiling(
        CParamValueToTextWithOffCeiling(10, "%.1f", "Full", false, "{value}").Clone());
    // The limit itself already shows the special text: -60 is "Off" and 10 is "Full", while a
    // tenth inside the limit is a plain number. Read back, "Off" gives the limit.
    EXPECT_EQ(threshold.GetText(-60) + threshold.GetText(-59.9), "Off-59.9");
    EXPECT_EQ(ceiling->GetText(9.9) + ceiling->GetText(10), "9.9Full");
    EXPECT_EQ(Parse(threshold, "Off"), -60);
    EXPECT_EQ(Parse(*ceiling, "3"), 3);
}

TEST(ValueToText, ExpandsTheFieldsOfADescription) {
    CParamDataToText converter("%.0f", false, "{name} {text_value} {value} {unit} {min} {max} {default} {comment}");
    // The fields draw on the description set here. "{text_value}" uses the description's own
    // formatting and gives -3.00, while "{value}" uses this converter's format and gives -3.
    converter.SetParamInfo(CParamInfo(kParamTypeReal, -9, 9, 1, "Gain", "dB", "loud"));
    EXPECT_EQ(converter.GetText(-3), "Gain -3.00 -3 dB -9 9 1 loud");

    // Without a unit, the blank that joins it goes with it.
    const struct {
        const char* pattern;
        const char* unit;
        const char* text;
    } cases[] = {
        {"{text_value} {unit}", "dB", "-3.00 dB"},
        {"{text_value} {unit}", "", "-3.00"},
        {"{value} {unit}/s", "", "-3/s"},
        {"{value}{unit}", "", "-3"},
    };
    for (const auto& [pattern, unit, text] : cases) {
        CParamDataToText described("%.0f", false, pattern);
        described.SetParamInfo(CParamInfo(kParamTypeReal, -9, 9, 1, "Gain", unit));
        EXPECT_EQ(described.GetText(-3), text) << pattern << unit;
    }
}

TEST(EnumToText, MapsWholeValuesToEntries) {
    // Numbering starts at 1, and empty entries keep their place: Low is 1, High is 3, and the
    // final semicolon opens an empty entry 4.
    CEnumToText converter("Low;;High;", 1);
    // Values are rounded before the lookup, halves upward here: 0.5 finds entry 1 and 2.5 entry 3.
    // NaN and 1e300 fit no int, so they have to be caught before any conversion to a whole number.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, "Low"},
                 {2, ""},
                 {2.5, "High"},
                 {4, ""},
                 {5, "Out Of Bounds"},
                 {kNaN, "Out Of Bounds"},
                 {1e300, "Out Of Bounds"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(converter.GetText(value), text) << value;

    EXPECT_EQ(Parse(converter, "high"), 3);
    // Text that matches no entry is read as a number and not held to the entries, so 7 comes back
    // although there are four.
    EXPECT_EQ(Parse(converter, "7"), 7);
    converter.SetCaseSensitive(true);
    // Now "high" matches no entry and is no number either, so nothing is left to read it as.
    EXPECT_EQ(Parse(converter, "high"), std::nullopt);
}

TEST(PanningValueToText, ReadsBackItsOwnTexts) {
    // 2 is the value at full pan, so 0.5 is 0.5 / 2 = 25% to the right, and -2 is 100% to the
    // left.
    const CPanningValueToText converter(2);
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "C"}, {0.5, "25% R"}, {-2, "100% L"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(converter.GetText(value), text);
        EXPECT_EQ(Parse(converter, text), value);
    }
    // Without a side letter the sign gives the side: -50% of 2 is -1.
    EXPECT_EQ(Parse(converter, "-50%"), -1);
    EXPECT_EQ(Parse(converter, "left"), std::nullopt);
}

TEST(PositionMapper, SnapsButDoesNotClamp) {
    // 24 lies outside -12 to 12 and maps to (24 + 12) / 24 = 1.5, so any clamping is up to the
    // caller.
    EXPECT_DOUBLE_EQ(CLinearPositionMapper(kParamTypeReal, -12, 12).ValueToPosition(24), 1.5);
    EXPECT_EQ(CLinearPositionMapper(kParamTypeInteger, 0, 2).PositionToValue(0.3), 1);
    // A range of zero width is scaled as if it were 1 wide, which avoids a division by zero: 5 - 3
    // = 2.
    EXPECT_EQ(CLinearPositionMapper(kParamTypeReal, 3, 3).ValueToPosition(5), 2);
    EXPECT_DOUBLE_EQ(CLogPositionMapper(kParamTypeReal, 1, 100).PositionToValue(0.5), 10);
    // A range wholly below zero works by magnitude, with -10 halfway between -100 and -1. A range
    // that touches zero has no logarithm there, and the line after this expects 0.
    EXPECT_DOUBLE_EQ(CLogPositionMapper(kParamTypeReal, -100, -1).PositionToValue(0.5), -10);
    EXPECT_EQ(CLogPositionMapper(kParamTypeReal, 0, 1).ValueToPosition(0.5), 0);
}

// Each setter has to bring the scale up to date, not just store the limit. With 0 to 4, 1 is at
// 0.25; with 2 to 4, 3 is at 0.5; with 2 to 2 the width counts as 1, so 3 is at 1.
TEST(PositionMapper, ScalesByTheRangeAfterItChanged) {
    CLinearPositionMapper linear(kParamTypeReal, 0, 10);
    linear.SetMax(4);
    EXPECT_DOUBLE_EQ(linear.ValueToPosition(1), 0.25);
    linear.SetMin(2);
    EXPECT_DOUBLE_EQ(linear.ValueToPosition(3), 0.5);
    linear.SetMax(2);
    EXPECT_EQ(linear.ValueToPosition(3), 1);

    CLogPositionMapper logarithmic(kParamTypeReal, 1, 10);
    logarithmic.SetMax(100);
    EXPECT_DOUBLE_EQ(logarithmic.ValueToPosition(10), 0.5);
    logarithmic.SetMin(10);
    EXPECT_DOUBLE_EQ(logarithmic.ValueToPosition(100), 1);
    // The clone has to carry the changed range, 10 to 100, and not the one given at construction.
    const std::unique_ptr<IParamPositionMapper> copy(logarithmic.Clone());
    EXPECT_DOUBLE_EQ(copy->ValueToPosition(100), 1);
}

TEST(ResponseCurve, SkinNamesChooseTheirCurve) {
    // Ordered from the curve that lifts the middle most to the one that lowers it most. An unknown
    // name and null both give the straight line.
    const struct {
        const char* name;
        double atHalf;
    } cases[] = {{"log3", 0.89996}, {"log2", 0.85194}, {"log1", 0.74722}, {"square_root", 0.70711},
                 {"log", 0.58496},  {"exp", 0.41421},  {"square", 0.25},  {"exp1", 0.23166},
                 {"exp2", 0.09050}, {"exp3", 0.03064}, {"other", 0.5},    {nullptr, 0.5}};
    for (const auto& [name, atHalf] : cases)
        EXPECT_NEAR(GetResponseCurve(GetResponseCurveBySkinName(name)).curve->Evaluate(0.5), atHalf, 1e-3) << name;
    // Codes just outside the list fall back to the straight line, as do the two neutral codes. The
    // braces make every entry an int, since the list needs one type.
    for (const int code : {-1, int{kCurveLog0}, int{kCurveExp0}, int{kCurveCount}})
        EXPECT_EQ(GetResponseCurve(code).curve->Evaluate(0.3), 0.3);
}

TEST(ParamInfo, NumbersNotifyOnAChangeAndTextsAlways) {
    CParamInfo info = Range(0, 10);
    CEventCounter changes(info.GetChangedEvent());
    info.SetMin(0);
    // NaN is ignored without an event, so the maximum is still 10 when it is set to 20 below.
    info.SetMax(kNaN);
    info.SetType(kParamTypeReal);
    EXPECT_EQ(changes.Take(), 0);

    // Null is stored as an empty text and still notifies, because texts are not compared first.
    // Together with the new maximum that makes two events.
    info.SetUnit(nullptr);
    info.SetMax(20);
    EXPECT_EQ(changes.Take(), 2);
    EXPECT_STREQ(info.GetUnit(), "");
    // The default mapper follows the new maximum: halfway from 0 to 20 is 10.
    EXPECT_EQ(info.GetPositionMapper().PositionToValue(0.5), 10);
}

TEST(ParamInfo, CopiesWorkAfterTheSourceIsGone) {
    // Lives on the heap so that it can be destroyed while the copies are still used. That shows
    // whether they cloned the text converter and the mapper or merely point to them.
    auto source =
        std::make_unique<CParamInfo>(kParamTypeReal, 1, 100, 10, "Mode", "x", "note", new CEnumToText("a;b", 1),
                                     new CLogPositionMapper(kParamTypeReal, 1, 100));
    const CParamInfo constructed(*source);
    CParamInfo assigned;
    CEventCounter changes(assigned.GetChangedEvent());
    assigned = *source;
    // Assigning replaces every field but tells listeners once.
    EXPECT_EQ(changes.Take(), 1);
    source.reset();
    // Copying from itself must not clear a field before reading it.
    assigned.CopyFrom(assigned);

    // The cast makes both pointers the same type, which the list needs.
    for (const CParamInfo* copy : {&constructed, &std::as_const(assigned)}) {
        EXPECT_EQ(std::string(copy->GetName()) + copy->GetUnit() + copy->GetComment(), "Modexnote");
        EXPECT_EQ(copy->GetValueToText().GetText(2), "b");
        EXPECT_EQ(Parse(copy->GetValueToText(), "a"), 1);
        // On the logarithmic range 1 to 100 the default 10 lies at 0.5, which shows that the
        // mapper came along.
        EXPECT_DOUBLE_EQ(copy->GetPositionMapper().ValueToPosition(copy->GetDefault()), 0.5);
    }
}

// Without a function of its own, a curve takes the default of its value axis, and that link holds
// only in the object it was built in. A copy keeps the function as it was, here the constant 2,
// even when its own axis changes later.
TEST(CurveInfo, GeneratedDefaultFollowsTheValueAxisUntilItIsCopied) {
    CCurveInfo info("Curve", nullptr, Range(0, 1), Range(0, 9, 2));
    const CCurveInfo twin(info);
    CCurveInfo copy;
    CEventCounter changes(info.GetChangedEvent()), copyChanges(copy.GetChangedEvent());
    copy.CopyFrom(info);
    EXPECT_EQ(copyChanges.Take(), 1);

    info.GetYInfo().SetDefault(5);
    copy.GetYInfo().SetDefault(5);
    // A change on the inner axis reaches the curve's listeners as one event, although the default
    // function changes with it.
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ(info.GetDefaultFunction().Evaluate(0), 5);
    EXPECT_EQ(copy.GetDefaultFunction().Evaluate(0), 2);
    EXPECT_EQ(twin.GetDefaultFunction().Evaluate(0), 2);
    EXPECT_STREQ(copy.GetComment(), "");
}

// Each setter receives data that belongs to the object itself, so it has to read the argument
// fully before it releases the old text or function.
TEST(SurfaceInfo, TakesItsOwnValuesBack) {
    CSurfaceInfo info("Name", "Comment", Range(0, 1), Range(0, 1), Range(0, 9, 3));
    info.SetName(info.GetName());
    info.SetComment(info.GetComment());
    info.SetDefaultFunction(info.GetDefaultFunction());
    info.CopyFrom(info);
    EXPECT_EQ(std::string(info.GetName()) + info.GetComment(), "NameComment");
    EXPECT_EQ(info.GetDefaultFunction().Evaluate(0, 0), 3);
}

} // namespace
} // namespace Quarx::Testing
