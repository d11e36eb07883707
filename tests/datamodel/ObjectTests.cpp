/*
 * Pins down how captured objects store values and which events they raise. Parameters clamp,
 * strings and texts differ in what counts as a change, and curves, surfaces and properties clone
 * what they are given unless they are built to borrow it. The last tests recreate a property value
 * from its class id and let a list of names supply the texts of a parameter's values. Take empties
 * a trace or counter, so an expectation covers the events since the previous one.
 */
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureCustomProperty.h"
#include "datamodel/objects/CaptureSurface.h"
#include "datamodel/objects/CaptureText.h"
#include "datamodel/objects/ConstantToCaptureParamAdapter.h"
#include "datamodel/objects/MTCaptureParam.h"
#include "datamodel/objects/ParamTextEnumValueBuilderString.h"
#include "tests/datamodel/Fixtures.h"
#include "tests/datamodel/PropertyValue.h"

#include <optional>

namespace Quarx::Testing {
namespace {

template <class Param>
class AnyParam : public testing::Test {};
using ParamClasses = testing::Types<CCaptureParam, CMTCaptureParam>;
// Each typed test runs once per class in the list, so it can use only what both classes offer.
TYPED_TEST_SUITE(AnyParam, ParamClasses);

TYPED_TEST(AnyParam, ClampsAndNotifiesOnlyOnAChange) {
    TypeParam param(Range(0, 1));
    CEventTrace trace(param);
    // The rows build on each other: setting 1 is silent because the clamped 2 already left 1
    // there. kNaN ends at the maximum, a change from the 0.5 before it.
    const struct {
        double set, stored;
        const char* events;
    } cases[] = {{2, 1, "v"}, {1, 1, ""}, {-1, 0, "v"}, {0.5, 0.5, "v"}, {kNaN, 1, "v"}};
    for (const auto& [set, stored, events] : cases) {
        param.SetValue(set);
        EXPECT_EQ(param.GetValue(), stored) << set;
        EXPECT_EQ(trace.Take(), events) << set;
    }
}

TYPED_TEST(AnyParam, GesturesDoNotNestAndAreNotCopied) {
    TypeParam param(Range(0, 1, 0.5));
    CEventTrace trace(param);
    // No gesture is open yet, so this is ignored. The second Capture adds no level either: the
    // first Release ends the gesture and the last one finds nothing to close.
    param.Release();
    param.Capture();
    param.Capture();
    // Taken in the middle of the gesture: value and range are copied, the captured state is not.
    const TypeParam copy(param);
    param.Release();
    param.Release();
    EXPECT_EQ(trace.Take(), "[]");
    EXPECT_FALSE(copy.IsCaptured());
    EXPECT_EQ(copy.GetValue(), 0.5);
    EXPECT_EQ(copy.GetInfo().GetMax(), 1);
}

TEST(CaptureParam, ReportsEverySetAndFollowsANarrowedRange) {
    CCaptureParam param(Range(0, 10, 8));
    CEventCounter changes(param.GetValueChangedEvent()), sets(param.GetValueSetEvent());
    param.SetValue(8);
    EXPECT_EQ(changes.Take(), 0);
    EXPECT_EQ(sets.Take(), 1);

    // The narrowed range pulls 8 down to 5, which is reported as a change but not as a set.
    param.GetInfo().SetMax(5);
    EXPECT_EQ(param.GetValue(), 5);
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ(sets.Take(), 0);

    CCaptureParam copy(param);
    // The copy has its own description, so narrowing it leaves the 5 of the original alone.
    copy.GetInfo().SetMax(2);
    EXPECT_EQ(copy.GetValue(), 2);
    EXPECT_EQ(param.GetValue(), 5);
    EXPECT_EQ(changes.Take(), 0);
}

TEST(CaptureString, NotifiesOnADifferenceWhereATextAlwaysDoes) {
    CCaptureString string;
    CCaptureText text;
    CEventTrace stringTrace(string), textTrace(text);
    // The string reports "abc", "Abc" and the later "bc", so its comparison respects case and
    // skips the null and the repeated text. The text reports all four calls.
    for (const char* value : {static_cast<const char*>(nullptr), "abc", "abc", "Abc"}) {
        string.SetValue(value);
        text.SetValue(value);
    }
    // The argument points into the text that GetValue returned, so the new value must be copied
    // before the old one is dropped.
    string.SetValue(string.GetValue() + 1);
    EXPECT_EQ(stringTrace.Take(), "vvv");
    EXPECT_EQ(textTrace.Take(), "vvvv");
    EXPECT_STREQ(string.GetValue(), "bc");
}

TEST(CaptureObjects, StartWithTheirInitialValueAndKeepClones) {
    CCaptureCurve curve;
    CCaptureSurface surface;
    CCaptureCustomProperty property;
    EXPECT_EQ(curve.GetValue().Evaluate(3), 3);
    EXPECT_EQ(surface.GetValue().Evaluate(2, 4), 3);
    EXPECT_TRUE(property.GetValue().IsEqual(property.GetInfo().GetDefaultValue()));

    CEventTrace trace(curve);
    // The temporary dies at the end of this statement, so the later reads succeed only on a clone.
    curve.SetValue(*std::make_unique<Math::CConstantFunction>(7));
    // Here the argument is the very object being replaced, and setting it still counts as a
    // change.
    curve.SetValue(curve.GetValue());
    surface.SetValue(*std::make_unique<Math::CConstantBinaryFunction>(8));
    property.SetValue(*std::make_unique<CNumberProperty>(9));
    EXPECT_EQ(trace.Take(), "vv");
    EXPECT_EQ(CCaptureCurve(curve).GetValue().Evaluate(0), 7);
    EXPECT_EQ(surface.GetValue().Evaluate(0, 0), 8);
    EXPECT_TRUE(property.GetValue().IsEqual(CNumberProperty(9)));
}

TEST(CaptureObjects, ReadABorrowedValueInPlace) {
    Math::CConstantFunction function(1);
    Math::CConstant constant(1);
    // With false the test keeps ownership and the object reads through the pointer, so the 2 set
    // later is visible.
    const CConstCaptureCurve curve(&function, false);
    const CConstantToCaptureParamAdapter param(&constant, false);
    // Copying takes over the constant's value of that moment, so the copy stays at 1 when the
    // original moves to 3.
    const CConstantToCaptureParamAdapter copy(param);
    function.SetValue(2);
    constant.SetValue(3);
    EXPECT_EQ(curve.GetValue().Evaluate(0), 2);
    EXPECT_EQ(param.GetValue(), 3);
    EXPECT_EQ(copy.GetValue(), 1);
    EXPECT_EQ(CConstantToCaptureParamAdapter(nullptr, false).GetValue(), 0);
}

TEST(EmptyPropertyValue, IsRecreatedFromItsClassId) {
    const char* classId = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";
    const auto value = Runtime::CreateObject<IDynamicPropertyValue>(classId);
    ASSERT_TRUE(value);
    EXPECT_STREQ(value->GetTypeId(), classId);
    EXPECT_TRUE(value->IsEqual(CEmptyDynamicPropertyValue()));
    EXPECT_FALSE(value->IsEqual(CNumberProperty(0)));
    // The id is known, but its class does not offer the requested interface, so the result is
    // null.
    EXPECT_FALSE(Runtime::CreateObject<Math::IFunction>(classId));
}

TEST(EnumValueBuilder, GivesTheParameterItsTexts) {
    CParamInfo info = Range(1, 3, 1, kParamTypeInteger);
    // The formatter serves as long as no names are set.
    CParamTextEnumValueBuilderString texts(&info, new CParamValueToText("#%.0f"));
    EXPECT_EQ(info.GetValueToText().GetText(2), "#2");
    texts.SetValue("P-Cosine;Cosine;Linear");
    EXPECT_EQ(info.GetValueToText().GetText(2), "Cosine");
    // Names are dealt out from the minimum upwards. In 1 to 3 the value 2 has the second name;
    // with a minimum of 0 it moves on to the third.
    info.SetMin(0);
    EXPECT_EQ(info.GetValueToText().GetText(2), "Linear");
    texts.SetValue("");
    EXPECT_EQ(info.GetValueToText().GetText(2), "#2");
    texts.Disconnect();
    texts.SetValue("a;b;c");
    EXPECT_EQ(info.GetValueToText().GetText(2), "#2");
}

// The sanitizer build tells whether either end touches the other after it is gone.
TEST(EnumValueBuilder, LetsGoOfTheDescriptionWhicheverGoesFirst) {
    CParamInfo info = Range(0, 3, 0, kParamTypeInteger);
    std::optional<CParamTextEnumValueBuilderString> texts(std::in_place, &info, nullptr);
    // The builder goes first, so the change that follows must no longer reach it.
    texts.reset();
    info.SetMin(1);
    EXPECT_EQ(info.GetMin(), 1);

    auto described = std::make_unique<CParamInfo>(Range(0, 3, 0, kParamTypeInteger));
    texts.emplace(described.get(), nullptr);
    // Changes the description while the builder still follows it; then the description goes first
    // and the builder has to end without it.
    described->SetMin(1);
    described.reset();
    texts.reset();
}

} // namespace
} // namespace Quarx::Testing
