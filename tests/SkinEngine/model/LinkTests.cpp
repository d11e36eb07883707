/*
 * Loads small skin models from XML text and checks how values, texts, curves, surfaces and
 * gestures travel along the links between their objects. The usual path is Load, a write to a
 * source through Param, and a read of the target, which must be up to date when the write returns.
 * Animated and recorded objects differ: they move when a manual clock is advanced and the timers
 * are ticked. Later tests check what broken elements report and what long lists cost. The expected
 * numbers follow from the ranges and defaults in the XML, so the two must be changed together.
 */
#include "platform/system/Clock.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/EventCounter.h"

#include <algorithm>
#include <map>

namespace Quarx::Testing {
namespace {

using namespace DataModel;

// Inheriting the test model lets a test body call Load, Param and Value directly, with a fresh
// model for each test.
struct Links : testing::Test, CTestModel {
    double SurfaceAt(const char* id, double x, double y) const {
        return Get<IConstCaptureSurface>(id).GetValue().Evaluate(x, y);
    }
};

// The range of out is wider than that of a and starts below zero, so a normalized link gives a
// different number from a plain one. The default of 50 is a value that no link below computes,
// which makes an unwritten out easy to tell.
const std::string kParams = R"(<PARAM id="a" max="10" default="2"/> <PARAM id="b" max="10" default="6"/>
                               <PARAM id="out" min="-100" max="100" default="50"/>)";

TEST_F(Links, AChainDeclaredBackwardsUpdatesWithinOneWriteAndForwardsGestures) {
    ASSERT_TRUE(Load(R"(
        <PARAM_TO_STRING_LINK from="copy" to="text" value_format=".2" content="{value} {unit}"/> <STRING id="text"/>
        <PARAM_LINK from="twice" to="copy"/> <PARAM id="copy" max="100" unit="dB"/>
        <FORMULA_PARAM id="twice" formula="gain * 2"/> <PARAM id="gain" max="10" default="1"/>
        <FORMULA_PARAM id="unused" formula="1"/>)",
                     true));
    // Nothing reads this formula and it is not exposed, so this kind of load, with true as the
    // second argument, leaves it out of the model.
    EXPECT_FALSE(Has("unused"));
    EXPECT_EQ(Text("text"), "2.00 dB");
    Param("gain").Capture();
    Param("gain").SetValue(3.25);
    EXPECT_EQ(Text("text"), "6.50 dB");
    // The gesture takes the same path as the value, through the formula and both links, and ends
    // at the text when gain is released.
    EXPECT_TRUE(String("text").IsCaptured());
    Param("gain").Release();
    EXPECT_FALSE(String("text").IsCaptured());
}

// Each case loads one link into a new model, reads out, then moves a from 2 to 4 and reads out
// again. With normalized and reverse, a = 2 is 0.2 of its range, reversed 0.8, and -100 + 0.8 *
// 200 = 60. A multi link takes the mean of its sources unless mux_function says otherwise: (2 + 6)
// / 2 = 4, then (4 + 6) / 2 = 5. Where a formula and a response curve are both given, the formula
// wins: 2 + 1 = 3, without squaring.
TEST(LinkAttributes, ShapeTheValueOnItsWay) {
    const struct {
        // Written without angle brackets, which the loop adds, so that the same text also serves
        // as the failure message.
        const char* element;
        // The value of out right after the load, with a at 2 and b at 6. A 50 means that linking
        // wrote nothing, as with a disabled link, the "modify" trigger or the "diff" mode.
        double whenLinked;
        // The "diff" mode adds the change of a to what out holds, so 50 becomes 52. The trigger
        // limits are compared with a and not with the mean: a maximum of 3 lets the first mean of
        // 4 through while a is 2, then holds back the 5 once a is 4.
        double whenAIs4;
    } cases[] = {
        {R"(PARAM_LINK from="a" to="out")", 2, 4},
        {R"(PARAM_LINK from="a" to="out" enabled="false")", 50, 50},
        {R"(PARAM_LINK from="a" to="out" trigger_condition="modify")", 50, 4},
        {R"(PARAM_LINK from="a" to="out" mode="diff")", 50, 52},
        {R"(PARAM_LINK from="a" to="out" response_curve="square")", 4, 16},
        {R"(PARAM_LINK from="a" to="out" formula="t + 1" variable="t" response_curve="square")", 3, 5},
        {R"(PARAM_LINK from="a" to="out" normalized="true" reverse="true")", 60, 20},
        {R"(PARAM_CONNECTION id1="a" id2="out" normalized="true")", -60, -20},
        {R"(PARAM_ANIMATED_LINK from="a" to="out" duration_ms="0")", 2, 4},
        {R"(PARAM_MULTI_LINK from="a;b" to="out")", 4, 5},
        {R"(PARAM_MULTI_LINK from="a;b" to="out" mux_function="-min" formula="x * 2")", -4, -8},
        {R"(PARAM_MULTI_LINK from="a;b" to="out" normalized="true" reverse="true")", 20, 0},
        {R"(PARAM_MULTI_LINK from="a;b" to="out" trigger_max="3")", 4, 4},
        {R"(PARAM_MULTI_LINK from="a;b" to="out" trigger_min="4")", 50, 5},
    };
    for (const auto& [element, whenLinked, whenAIs4] : cases) {
        // A new model for each case keeps the links of earlier cases from writing to out as well.
        CTestModel skin;
        ASSERT_TRUE(skin.Load(kParams + "<" + element + "/>", true)) << element;
        EXPECT_NEAR(skin.Value("out"), whenLinked, 1e-9) << element;
        skin.Param("a").SetValue(4);
        EXPECT_NEAR(skin.Value("out"), whenAIs4, 1e-9) << element;
    }
}

// The switches of a link that has an id are parameters of the model, and writing them changes the
// link while it runs.
TEST_F(Links, PublishTheirSwitches) {
    ASSERT_TRUE(Load(kParams + R"(<PARAM_LINK id="l" from="a" to="out"/>)"));
    // Mode 1 acts like the "diff" attribute: a goes from 2 to 3, so the 20 in out becomes 21 and
    // not 3.
    Param("l.mode").SetValue(1);
    Param("out").SetValue(20);
    Param("a").SetValue(3);
    EXPECT_EQ(Value("out"), 21);
    Param("l.mode").SetValue(0);
    // Back in mode 0, the reversed link writes out anew from the 3 that a still holds, without
    // waiting for a to change.
    Param("l.reverse").SetValue(1);
    Param("l.enabled").SetValue(0);
    Param("a").SetValue(4);
    // The -3 mirrors the earlier 3 of a. Had the disabled link passed on the 4, out would be -4.
    EXPECT_EQ(Value("out"), -3);
}

// A connection works both ways: a write to a squares it for b, and a write to b takes the square
// root for a, so 0.81 comes back as 0.9.
TEST_F(Links, ACurvedConnectionMapsBackThroughTheInverse) {
    ASSERT_TRUE(Load(R"(<PARAM id="a" max="1"/> <PARAM id="b" max="1"/>
                        <PARAM_CONNECTION id1="a" id2="b" response_curve="square"/>)"));
    Param("a").SetValue(0.5);
    EXPECT_EQ(Value("a"), 0.5);
    EXPECT_EQ(Value("b"), 0.25);
    Param("b").SetValue(0.81);
    // Compared with a small tolerance because 0.81 and 0.9 have no exact binary form, unlike the
    // 0.5 and 0.25 above.
    EXPECT_DOUBLE_EQ(Value("a"), 0.9);
}

// The curve c is reached through several steps: f is a * x, g is f + 2, ratio is g divided by f,
// and c copies ratio. The order in from="g;f" matters because the first source is the dividend.
TEST_F(Links, CarryAndCombineTextsCurvesAndSurfaces) {
    ASSERT_TRUE(Load(kParams + R"x(
        <STRING id="l" default="L"/> <STRING id="r" default="R"/> <STRING id="both"/> <STRING id="copy"/>
        <STRING_MULTI_LINK from="l;r" to="both" separator="+"/> <STRING_LINK from="both" to="copy"/>
        <FORMULA_CURVE id="f" formula="a * x"/> <FORMULA_CURVE id="g" formula="f(x) + 2"/>
        <CURVE id="ratio"/> <CURVE_MULTI_LINK from="g;f" to="ratio" mux_function="/"/>
        <CURVE id="c"/> <CURVE_LINK from="ratio" to="c"/>
        <FORMULA_SURFACE id="h" formula="c(x) * y"/> <SURFACE id="s"/> <SURFACE_LINK from="h" to="s"/>
        <PROPERTY id="p"/> <PROPERTY id="q"/> <PROPERTY_LINK from="p" to="q"/>)x"));
    String("r").SetValue("S");
    EXPECT_EQ(Text("copy"), "L+S");
    // With a at 2, c(1) = (2 + 2) / 2 = 2, and times y = 3 that makes 6. With a at 4 below, c(1) =
    // (4 + 2) / 4 = 1.5, and times y = 2 that makes 3.
    EXPECT_EQ(SurfaceAt("s", 1, 3), 6);
    Param("a").SetValue(4);
    EXPECT_EQ(SurfaceAt("s", 1, 2), 3);
    // Properties carry no value here, so the gesture is what shows that the link works.
    Get<ICaptureCustomProperty>("p").Capture();
    EXPECT_TRUE(Get<ICaptureCustomProperty>("q").IsCaptured());
}

TEST_F(Links, ObjectsNamedLikeTheDefaultVariablesAreInputsOnceTheVariablesAreRenamed) {
    // The raw string needs its own delimiter, since the formula that ends in f(5) holds a
    // parenthesis followed by a quote, which would close a plain one. Here x and y name
    // parameters, while t, u and v are the variables of the curve and the surface.
    ASSERT_TRUE(Load(R"x(<PARAM id="x" max="9" default="2"/> <PARAM id="y" max="9" default="3"/>
        <FORMULA_CURVE id="f" variable="t" formula="t * x" y_unit="dB"/>
        <FORMULA_SURFACE id="s" x_variable="u" y_variable="v" formula="u * y - v"/>
        <FORMULA_PARAM id="sum" formula="s(1, 1) + f(5)" exposed="true"/> <PARAM id="at" max="9" default="4"/>
        <CURVE_VALUE_PARAM id="onF" curve_id="f" x_param_id="at" exposed="true"/>
        <SURFACE_VALUE_PARAM id="onS" surface_id="s" x_param_id="at" y_param_id="onF" exposed="true"/>)x",
                     true));
    // Only what is marked as exposed is listed; f and s are in the model because others use them.
    EXPECT_EQ(NamesIn(model.GetExposedObjects()), (Names{"onF", "onS", "sum"}));
    // s(1, 1) = 1 * 3 - 1 = 2 and f(5) = 5 * 2 = 10.
    EXPECT_EQ(Value("sum"), 12);
    EXPECT_STREQ(Get<IConstCaptureParam>("onF").GetInfo().GetUnit(), "dB");
    // One write moves both positions of onS: onF becomes 5 * 2 = 10, and onS becomes 5 * 3 - 10 =
    // 5.
    Param("at").SetValue(5);
    EXPECT_EQ(Value("onF"), 10);
    EXPECT_EQ(Value("onS"), 5);
}

// Such a loop would have no end if it were evaluated. The first case is an object that is its own
// position, the second a loop of three in which v needs w, w needs u, and u needs v.
TEST(ValuesAtPositions, RefuseAPositionThatIsComputedFromTheValue) {
    const std::string curve = R"(<FORMULA_CURVE id="c" formula="x + 1"/> <PARAM id="h" max="10" default="3"/>)";
    const std::string refused = ": a position cannot be computed from the value that it is the position of.";
    const struct {
        const char* elements;
        std::string error;
        double value;
    } cases[] = {
        {R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="v"/>)", "v" + refused, 1},
        {R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="w"/>
            <CURVE_VALUE_PARAM id="w" curve_id="c" x_param_id="u"/>
            <SURFACE_VALUE_PARAM id="u" surface_id="s" x_param_id="h" y_param_id="v"/> <SURFACE id="s"/>)",
         "v" + refused, 2},
    };
    for (const auto& [elements, error, value] : cases) {
        CTestModel skin;
        EXPECT_FALSE(skin.Load(curve + elements));
        EXPECT_EQ(skin.Errors(), (Texts{error, kParsingFailed})) << elements;
        skin.Param("h").SetValue(4);
        // In the second case u reads the empty surface and gives 0, so w is 0 + 1 and v is 1 + 1 =
        // 2. The write to h must not disturb that.
        EXPECT_EQ(skin.Value("v"), value) << "a refused position stays the placeholder, at 0";
    }

    // A position that is itself computed is fine as long as it does not lead back: 4 + 1 = 5 for
    // w, then 5 + 1 = 6 for v.
    CTestModel chain;
    ASSERT_TRUE(chain.Load(curve + R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="w"/>
                                      <CURVE_VALUE_PARAM id="w" curve_id="c" x_param_id="h"/>)"));
    chain.Param("h").SetValue(4);
    EXPECT_EQ(chain.Value("v"), 6);
}

TEST_F(Links, AFormulaMergesGesturesAndIgnoresOneThatBeganBeforeItWasBound) {
    ASSERT_TRUE(Load(kParams));
    // The gesture begins before the formula exists. The second load adds to the same model, so the
    // formula binds to a parameter that is already held.
    Param("a").Capture();
    ASSERT_TRUE(Load(R"(<FORMULA_PARAM id="f" formula="a + b"/>)"));
    CEventCounter captures(Get<IConstCaptureParam>("f").GetCaptureEvent());
    CEventCounter releases(Get<IConstCaptureParam>("f").GetReleaseEvent());
    // This release has no matching capture in the formula; the count of zero releases checked
    // further down covers it too.
    Param("a").Release();

    Param("a").Capture();
    Param("b").Capture();
    // The formula stays captured while b is held, so two overlapping gestures on its inputs give
    // one capture and one release.
    Param("a").Release();
    EXPECT_EQ(captures.Take(), 1);
    EXPECT_EQ(releases.Take(), 0);
    Param("b").Release();
    EXPECT_EQ(releases.Take(), 1);
}

TEST(LinksOverTime, GlideAndRecordOnADrivenClock) {
    // Declared before the model so that it outlives the objects that read the time.
    Platform::CManualClock clock;
    CTestModel skin;
    // Moving the clock alone changes no value; the objects compute their new state when the timers
    // tick.
    const auto advance = [&](int milliseconds) {
        clock.Advance(milliseconds);
        skin.timers.Tick();
    };
    ASSERT_TRUE(skin.Load(R"(<PARAM id="a" max="100"/> <PARAM id="b" max="100"/> <PARAM id="c" max="100"/>
        <PARAM_ANIMATED_LINK from="a" to="b" duration_ms="400" refresh_time_ms="100"/>
        <PARAM_ANIMATOR id="smooth" param_id="c" duration_ms="800"/>
        <CURVE_FROM_PARAM_OVER_TIME id="past" param_id="b" refresh_time_ms="100"/>
        <FORMULA_CURVE id="line" formula="b * x" x_max="1"/>
        <SURFACE_FROM_CURVE_OVER_TIME id="lines" curve_id="line" duration_ms="1000" refresh_time_ms="100"/>)"));
    skin.Param("a").SetValue(100);
    skin.Param("smooth").SetValue(80);
    // A glide from 0 to 100 in 400 ms covers 25 in each step of 100 ms.
    for (const double expected : {25, 50, 75, 100}) {
        advance(100);
        EXPECT_NEAR(skin.Value("b"), expected, 1e-3);
    }
    // The animator needs 800 ms to reach 80, so after 400 ms it is halfway.
    EXPECT_NEAR(skin.Value("c"), 40, 1e-3);

    const auto& past = skin.Get<IConstCaptureCurve>("past");
    // Time runs along x in seconds, with the present at 0 and the past below it; without a
    // duration the curve reaches back five seconds.
    EXPECT_EQ(past.GetInfo().GetXInfo().GetMin(), -5);
    // The difference between two moments 0.1 s apart is one step of the glide. The surface has
    // time as x and the curve's position as y, so at y = 1 it records b itself.
    EXPECT_NEAR(past.GetValue().Evaluate(-0.1) - past.GetValue().Evaluate(-0.2), 25, 0.1);
    const auto& lines = skin.Get<IConstCaptureSurface>("lines").GetValue();
    EXPECT_NEAR(lines.Evaluate(-0.1, 1) - lines.Evaluate(-0.2, 1), 25, 0.1);

    CEventCounter samples(past.GetValueChangedEvent());
    skin.Param("past.paused").SetValue(1);
    advance(100);
    EXPECT_EQ(samples.Take(), 0);
}

// A broken element fails the load but must not take the rest of the skin with it: the sound link
// that follows each one still has to carry 7 from a to out.
TEST(BrokenElements, AreReportedAndLeaveAModelThatReloads) {
    const std::string unknown = ": Unknown identifier (object does not exist).";
    const struct {
        const char* element;
        // Messages in the order they are logged, without the closing one that the loop appends. An
        // empty list means that the load fails with that closing message alone. Several entries
        // show that checking goes on after the first error, as for the trigger with a bad formula
        // and two bad ids.
        Texts errors;
    } cases[] = {
        {R"(CURVE_LINK from="a")", {"CURVE_LINK: invalid link, missing to attribute."}},
        {R"(STRING_MULTI_LINK to="a")", {"STRING_MULTI_LINK: invalid link, missing from attribute."}},
        {R"(PARAM_CONNECTION id2="a")", {"PARAM_CONNECTION: invalid connection, missing id1 attribute."}},
        {R"(PARAM_LINK from="a" to="b" formula="(")", {"Cannot create curve for link, invalid formula."}},
        {R"(PARAM_LINK from="a" to="a.capturing")", {"a.capturing: Unknown parameter identifier (wrong object type)."}},
        {R"(PARAM_MULTI_LINK from="a;" to="no")", {unknown, "no" + unknown}},
        {R"(FORMULA_PARAM formula="1")", {"Cannot create param, id field is empty."}},
        {R"(FORMULA_SURFACE id="s")", {"Cannot create surface, invalid formula."}},
        {R"(FORMULA_PARAM id="a" formula="b")", {IdentifierTaken("a.enum_values"), IdentifierTaken("a")}},
        {R"x(FORMULA_CURVE id="f" formula="a(x)")x", {"a: Unknown read only curve identifier (wrong object type)."}},
        {R"(CURVE_VALUE_PARAM id="v" curve_id="no")", {"Cannot create curve, an id field is missing.", "no" + unknown}},
        {R"(PARAM_ANIMATOR id="p")", {"Cannot create parameter animator, id or param_id field is empty."}},
        {R"(CURVE_FROM_PARAM_OVER_TIME id="h")", {unknown}},
        {"SURFACE_FROM_CURVE_OVER_TIME", {}},
        {"TIMER", {"Cannot create timer, id field is empty."}},
        {R"(ACTION type="Script")", {"cannot create script action, id field is empty"}},
        {R"(ACTION type="script" id="x")", {"script: unkown action type"}},
        {R"(FUNCTION_INVOKE_ACTION id="x")", {"Cannot create action, 'function' field is empty."}},
        {R"(FUNCTION_INVOKE_ACTION id="x" function="Run")", {"Run: unkown function"}},
        {R"(FUNCTION_INVOKE_ACTION id="x" function="OpenUrl")", {"Cannot create action, 'arg_url' field is empty."}},
        {R"(ACTION_TRIGGER script="")", {"Cannot create action trigger: empty 'action_id' and 'script' attributes."}},
        {R"(ACTION_TRIGGER action_id="x")", {"Cannot create action trigger: 'event_id' field is empty."}},
        {R"(ACTION_TRIGGER action_id="x" event_id="a" condition_formula="(")",
         {"Cannot create action trigger, invalid condition formula.", "x" + unknown,
          "a: Unknown event identifier (wrong object type)."}},
        {"COLLECTION", {"Cannot create collection, id field is empty."}},
        {"FOREACH", {"Cannot create \"foreach\" collection, collection_id field is empty."}},
        {R"(FOREACH collection_id="a")", {"a: Unknown read only collection identifier (wrong object type)."}},
    };
    CTestModel skin;
    // Taken by value, because the expected list is extended below while the table is const.
    for (auto [element, errors] : cases) {
        EXPECT_FALSE(skin.Load(kParams + "<" + element + R"(/><PARAM_LINK from="a" to="out"/>)")) << element;
        errors.push_back(kParsingFailed);
        EXPECT_EQ(skin.Errors(), errors);
        skin.Param("a").SetValue(7);
        EXPECT_EQ(skin.Value("out"), 7) << element;
        // The model and the log are reused, so both must be emptied, or names and messages of this
        // case would show up in the next.
        skin.model.Clear();
        skin.log.Clear();
    }
    EXPECT_FALSE(skin.Load(R"(<FORMULA_PARAM id="f" formula="("/>)", true));
    EXPECT_EQ(skin.Errors(), (Texts{"f: cannot create object (invalid formula)", kParsingFailed}));
}

/// A model that counts the listeners that bindings put on each removal event.
class CCountedRemovals : public AppEngine::CSkinModel {
public:
    using CSkinModel::CSkinModel;

    // A null id shares the entry of the empty one. An event is created when it is first asked for
    // and stays in place, since a map does not move its entries, so the references handed out
    // remain valid.
    Core::IEventProvider& GetRemovalEvent(const char* id) override { return m_events[id ? id : ""]; }

    // The maximum over all ids, so a single object with too many listeners is enough to show; 0 if
    // no event was asked for.
    std::size_t MostListeners() const {
        std::size_t most = 0;
        for (const auto& [id, event] : m_events)
            most = std::max(most, event.added);
        return most;
    }

private:
    std::map<std::string, CListenerCountingEvent> m_events;
};

// Repeats one id with semicolons between, so "out" and 3 give "out;out;out". A count below 1 still
// gives the id once.
std::string Listed(const std::string& id, int count) {
    std::string list = id;
    for (int index = 1; index < count; ++index)
        list += ";" + id;
    return list;
}

// A skin's list may name one object thousands of times: its ends put one listener on each object that they name.
TEST(Lists, PutOneListenerOnWhatTheyNameHoweverOftenTheyNameIt) {
    constexpr int kTimes = 2000;
    const std::string objects = R"(<PARAM id="a" max="10" default="2"/> <PARAM id="out" max="100"/>
        <CURVE id="c"/> <CURVE id="d"/> <STRING id="s" default="x"/> <STRING id="t"/>)";
    const std::string elements[] = {
        R"(<PARAM_MULTI_LINK from="a" to=")" + Listed("out", kTimes) + R"("/>)",
        R"(<PARAM_MULTI_LINK from=")" + Listed("a", kTimes) + R"(" to="out"/>)",
        R"(<CURVE_MULTI_LINK from=")" + Listed("c", kTimes) + R"(" to=")" + Listed("d", kTimes) + R"("/>)",
        R"(<STRING_MULTI_LINK from=")" + Listed("s", kTimes) + R"(" to=")" + Listed("t", kTimes) + R"("/>)",
    };
    for (const std::string& element : elements) {
        // Built by hand because the fixture's model cannot count listeners. The model refers to
        // the objects declared above it and is destroyed before them.
        CManualTimerProvider timers;
        CManualThreadInvoker invoker;
        CoreUtilities::CMemMessageLog log;
        CCountedRemovals model(&timers, &invoker, &log);
        AppEngine::CSkinParser parser(&log);
        AppEngine::CSkinModelFactory factory(&log, parser, model);
        ASSERT_TRUE(factory.ParseModelText(("<MODEL>" + objects + element + "</MODEL>").c_str(), false))
            << element.substr(0, 40);
        // Exactly one: zero would mean that the link does not notice a removal, and more that it
        // listens once for each mention.
        EXPECT_EQ(model.MostListeners(), 1u) << element.substr(0, 40);
    }

    // A change of a source that the list names again and again writes each target once; each target that it names is
    // written, and let go of when it is removed.
    CTestModel skin;
    ASSERT_TRUE(skin.Load(objects + R"(<PARAM_MULTI_LINK from=")" + Listed("a", kTimes) + R"(" to="out"/>)" +
                          R"(<PARAM id="b" max="10"/> <PARAM id="many" max="100"/>)" +
                          R"(<PARAM_MULTI_LINK from="b" to=")" + Listed("many", kTimes) + R"("/>)"));
    auto& out = dynamic_cast<Objects::CCaptureParam&>(skin.Param("out"));
    auto& many = dynamic_cast<Objects::CCaptureParam&>(skin.Param("many"));
    // Counts writes, including those that repeat the value already held, which is how the 2000
    // equal writes to many can be told apart.
    CEventCounter writesOfOut(out.GetValueSetEvent());
    CEventCounter writesOfMany(many.GetValueSetEvent());
    skin.Param("a").SetValue(3);
    skin.Param("b").SetValue(3);
    EXPECT_EQ(writesOfOut.Take(), 1);
    EXPECT_EQ(writesOfMany.Take(), kTimes);
    // The link has to drop all 2000 mentions of many at once; the next change of b would otherwise
    // still write to it.
    skin.model.RemoveObject("many");
    skin.Param("b").SetValue(4);
    EXPECT_EQ(writesOfMany.Take(), 0);
}

} // namespace
} // namespace Quarx::Testing
