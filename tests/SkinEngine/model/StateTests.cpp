/*
 * Checks that a skin model's state survives being saved and loaded: as XML text, as an in-memory
 * stream, one object at a time and through undo history. Each test starts from a model filled with
 * one shared set of elements; the usual path changes values, writes them and reads them back, at
 * times into a second model. The last tests turn to groups, which relay changes and may form
 * cycles.
 */
#include "SkinEngine/model/ModelState.h"
#include "SkinEngine/model/ObjectValue.h"
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "foundation/serialization/XmlItemIndex.h"
#include "math/formula/Formula.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/EventCounter.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel;
using namespace Serialization;
using Runtime::IDynamicObject;

// deep and label are not persistent themselves; they are saved only as members of outer, deep one
// level further down through inner. Marking deep persistent would turn the two stored params that
// the tests count into three.
const std::string kObjects = R"(
    <PARAM id="gain" max="10" default="1" persistent="true"/> <PARAM id="Pan" max="10" default="2" persistent="true"/>
    <STRING id="title" default="none" persistent="true"/> <CURVE id="shape" y_default="0.5" persistent="true"/>
    <SURFACE id="field" persistent="true"/> <PROPERTY id="blob" persistent="true"/>
    <PARAM id="deep" max="10" default="3"/> <GROUP id="inner" object_ids="deep" object_aliases="d"/>
    <STRING id="label"/> <GROUP id="outer" object_ids="inner;label" persistent="true"/>)";

struct CFilledModel : CTestModel {
    explicit CFilledModel(const std::string& more = "") { EXPECT_TRUE(Load(kObjects + more)); }

    void SetShape(const char* formula) {
        Get<ICaptureCurve>("shape").SetValue(
            *Core::OwnedPtr<Math::IFunction>(Math::CreateFunctionFromFormula(formula, "x")));
    }

    double ShapeAt(double x) const { return Get<ICaptureCurve>("shape").GetValue().Evaluate(x); }

    // Leaves Pan and blob alone. The new values differ from the defaults, so that a reset shows,
    // and the title holds characters that XML must escape.
    void ChangeEverything() {
        Param("gain").SetValue(7);
        Param("deep").SetValue(8);
        String("title").SetValue("a <b> & c");
        String("label").SetValue("left");
        SetShape("2 * x + 1");
        Get<ICaptureSurface>("field").SetValue(Math::CConstantBinaryFunction(4));
    }
};

struct ModelState : testing::Test, CFilledModel {};

// ASSERT_TRUE returns from this helper only, so the caller goes on even when the parse fails.
void CopyThroughText(const CXmlDataObject& source, CXmlDataObject& copy) {
    ASSERT_TRUE(copy.Parse(source.ToText()));
}

TEST_F(ModelState, XmlRestoresAFreshModelAndResetsWhatItLacks) {
    ChangeEverything();
    CXmlDataObject written("PRESET");
    ASSERT_TRUE(model.SerializeTo(written));
    CXmlDataObject stored("PRESET");
    CopyThroughText(written, stored);

    // The stored state knows nothing of added. It is set to 9 first, so the 5 expected below shows
    // that the load reset it.
    CFilledModel fresh(R"(<PARAM id="added" max="10" default="5" persistent="true"/>)");
    fresh.Param("added").SetValue(9);
    CEventCounter switches(fresh.model.GetEnabledChangedEvent());
    EXPECT_TRUE(fresh.model.DeSerializeFrom(stored));

    EXPECT_EQ(fresh.Value("gain"), 7);
    EXPECT_EQ(fresh.Value("deep"), 8);
    EXPECT_EQ(fresh.Text("title"), "a <b> & c");
    EXPECT_EQ(fresh.Text("label"), "left");
    EXPECT_EQ(fresh.ShapeAt(3), 7);
    EXPECT_EQ(fresh.Get<ICaptureSurface>("field").GetValue().Evaluate(0, 0), 4);
    EXPECT_EQ(fresh.Value("added"), 5);
    EXPECT_EQ(switches.Take(), 2);
}

TEST_F(ModelState, TheStoredFormIsFixed) {
    CModelState state;
    model.GetState(state);
    CXmlDataObject xml("STATE");
    ASSERT_TRUE(state.SerializeTo(xml));

    const std::string text = xml.ToText().c_str();
    size_t position = 0;
    // Each search starts where the last match began, so the names must appear in this order, with
    // anything between them. The second s0 is therefore looked for from strings onward. Pan is
    // expected before gain although gain is declared first.
    for (const char* next :
         {"version=\"4\"", "params",     "pCount=\"2\"", "p0",     "Pan",     "p1",   "gain",
          "curves",        "c0",         "surfaces",     "s0",     "strings", "s0",   "collectionCounts",
          "cCount",        "properties", "p0",           "groups", "g0",      "outer"}) {
        position = text.find(next, position);
        ASSERT_NE(position, text.npos) << next << " in " << text;
    }
}

TEST_F(ModelState, AStateOfManyValuesIsReadInLinearTime) {
    // Each value is found by its name among all the others: a search from the first child for each would visit some
    // 12 million children here.
    constexpr int kExtraValues = 5000;
    // For 5002 values this allows 15006 steps, enough for a linear search cost but not a quadratic
    // one.
    constexpr std::uint64_t kMaxStepsPerValue = 3;
    Param("gain").SetValue(7);
    CXmlDataObject written("PRESET");
    ASSERT_TRUE(model.SerializeTo(written));
    std::string text = written.ToText().c_str();
    // The saved text is enlarged by hand: pCount becomes 5002, and p2 to p5001 follow p0 and p1.
    // Both finds take the first match, which is in the top-level params, since the groups come
    // last.
    const std::string count = "pCount=\"2\"";
    ASSERT_NE(text.find(count), text.npos) << text;
    text.replace(text.find(count), count.size(), "pCount=\"" + std::to_string(kExtraValues + 2) + "\"");
    std::string extra;
    for (int index = 2; index < kExtraValues + 2; ++index)
        extra += "<p" + std::to_string(index) + " name=\"unknown" + std::to_string(index) + "\" value=\"3\"/>";
    text.insert(text.find("</params>"), extra);

    CXmlDataObject stored("PRESET");
    ASSERT_TRUE(stored.Parse(text.c_str()));
    Param("gain").SetValue(1);
    const std::uint64_t before = Serialization::GetItemSearchSteps();
    EXPECT_TRUE(model.DeSerializeFrom(stored));
    EXPECT_LE(Serialization::GetItemSearchSteps() - before, kMaxStepsPerValue * (kExtraValues + 2));
    EXPECT_EQ(Value("gain"), 7);
}

TEST_F(ModelState, AnOldRecordHasNoGroups) {
    ChangeEverything();
    CModelState saved;
    model.GetState(saved);
    for (const auto& [version, groups] : {std::pair{3, 0u}, {4, 1u}}) {
        CMemDataObject stream;
        saved.SerializeTo(stream);
        // Replaces the version that SerializeTo wrote, so it must come afterwards. The groups are
        // in the stream both times; read as version 3 they are left out, while gain and Pan still
        // arrive.
        stream.WriteInt("version", version);
        CModelState read;
        EXPECT_TRUE(read.DeSerializeFrom(stream));
        EXPECT_EQ(read.params.size(), 2u);
        EXPECT_EQ(read.groups.size(), groups);
    }
}

TEST_F(ModelState, AStreamWithoutStateResetsThePersistentObjects) {
    ChangeEverything();
    // A false result does not mean an untouched model: the load fails and still puts the
    // persistent objects back to their defaults.
    EXPECT_FALSE(model.DeSerializeFrom(CMemDataObject()));
    EXPECT_EQ(Value("gain"), 1);
    EXPECT_EQ(Text("title"), "none");
    EXPECT_EQ(ShapeAt(3), 0.5);
}

TEST_F(ModelState, ACopyOutlivesItsOriginalAndCanKeepWhatItLacks) {
    ChangeEverything();
    auto original = std::make_unique<CModelState>();
    model.GetState(*original);
    CModelState copy = *original;
    original.reset();
    copy.params.clear();
    // title is a string and not a param, and gone exists nowhere; neither may log an error.
    copy.params.emplace_back("title", 1);
    copy.params.emplace_back("gone", 1);

    SetShape("0");
    // With true, an object that the state lacks keeps its value: gain stays 7 and does not return
    // to 1. The curve was just set to 0, so its 7 comes from the copy.
    model.SetState(copy, true);
    EXPECT_EQ(ShapeAt(3), 7);
    EXPECT_EQ(Value("gain"), 7);
    EXPECT_EQ(Errors(), Texts{});
}

// Making a value may load code, such as a hosted plug-in, so a state read for a model makes only the values that the
// model has a custom property for, in groups too; read without a model, it keeps every value for one that may come.
TEST_F(ModelState, AValueWithoutAPlaceInTheModelIsNotMade) {
    const auto value = [] { return std::make_unique<Objects::CEmptyDynamicPropertyValue>(); };
    CModelState source;
    source.properties.emplace_back("blob", value());
    source.properties.emplace_back("nowhere", value());
    // ghost is filled before outer is added, because growing groups may move its elements and
    // leave this reference dangling.
    CModelState& ghost = source.groups.emplace_back("ghost", CModelState()).value;
    ghost.properties.emplace_back("blob", value());
    CModelState& outer = source.groups.emplace_back("outer", CModelState()).value;
    outer.properties.emplace_back("label", value());
    CMemDataObject stored;
    ASSERT_TRUE(source.SerializeTo(stored));

    // A dropped value keeps its entry with a null value, so code that walks a state must check the
    // pointer.
    const auto made = [](const CModelState& state) {
        std::vector<std::string> names;
        for (const auto& item : state.properties)
            names.push_back(std::string(item.name) + (item.value ? " made" : " dropped"));
        for (const auto& group : state.groups) {
            for (const auto& item : group.value.properties)
                names.push_back(std::string(group.name) + "." + item.name.c_str() +
                                (item.value ? " made" : " dropped"));
        }
        return names;
    };
    CModelState placed;
    // ghost.blob is dropped although the model has a blob, because the place is looked up inside
    // the named group. outer.label is dropped because label is a string, not a custom property.
    CPlacedModelStateReader reader(placed, model.GetPersistentObjects());
    ASSERT_TRUE(reader.DeSerializeFrom(stored));
    EXPECT_THAT(made(placed),
                testing::ElementsAre("blob made", "nowhere dropped", "ghost.blob dropped", "outer.label dropped"));
    CModelState kept;
    ASSERT_TRUE(kept.DeSerializeFrom(stored));
    EXPECT_THAT(made(kept), testing::ElementsAre("blob made", "nowhere made", "ghost.blob made", "outer.label made"));
}

TEST_F(ModelState, UndoAndRedoTouchOnlyWhatChanged) {
    CIncrementalHistoryManager history(&model);
    history.SetIncrementalRestore(true);
    history.StoreState();
    Param("gain").SetValue(7);
    Param("deep").SetValue(8);
    history.StoreState();
    SetShape("x * x");
    history.StoreState();
    SetShape("x * x * x");
    history.StoreState();
    // Neither change is stored, so no step may touch them. label shares the group outer with deep,
    // which the steps do change, so a restore must go member by member and not replace the whole
    // group.
    Param("Pan").SetValue(9);
    String("label").SetValue("not in any step");

    history.Undo();
    EXPECT_EQ(ShapeAt(3), 9);
    history.Undo();
    EXPECT_EQ(ShapeAt(3), 0.5);
    EXPECT_EQ(Value("gain"), 7);
    history.Undo();
    EXPECT_EQ(Value("gain"), 1);
    EXPECT_EQ(Value("deep"), 3);
    history.Redo();
    EXPECT_EQ(Value("gain"), 7);
    EXPECT_EQ(Value("deep"), 8);
    EXPECT_EQ(Value("Pan"), 9);
    EXPECT_EQ(Text("label"), "not in any step");
}

using ObjectValue = ModelState;

TEST_F(ObjectValue, EveryKindRoundTripsThroughXml) {
    ChangeEverything();
    CFilledModel fresh;
    for (const char* id : {"gain", "title", "shape", "field", "blob", "outer"}) {
        CXmlDataObject written("FILE");
        EXPECT_TRUE(WriteObjectValue(written, "content", Get<IDynamicObject>(id))) << id;
        CXmlDataObject stored("FILE");
        CopyThroughText(written, stored);
        EXPECT_TRUE(ReadObjectValue(stored, "content", fresh.Get<IDynamicObject>(id))) << id;
    }
    EXPECT_EQ(fresh.Value("gain"), 7);
    EXPECT_EQ(fresh.Text("title"), "a <b> & c");
    EXPECT_EQ(fresh.ShapeAt(3), 7);
    EXPECT_EQ(fresh.Get<ICaptureSurface>("field").GetValue().Evaluate(0, 0), 4);
    EXPECT_EQ(fresh.Value("deep"), 8);
    EXPECT_EQ(fresh.Text("label"), "left");
    EXPECT_STREQ(GetObjectValueTypeId(Get<IDynamicObject>("shape")), Runtime::TypeId<IConstCaptureCurve>());
}

TEST_F(ObjectValue, AMissingValueIsTheDefaultButAnObjectWithoutValueFails) {
    ChangeEverything();
    CMemDataObject empty;
    // A curve without a stored value reads as a success and returns to its y_default of 0.5, while
    // a group without one is a failure.
    EXPECT_TRUE(ReadObjectValue(empty, "content", Get<IDynamicObject>("shape")));
    EXPECT_EQ(ShapeAt(3), 0.5);
    EXPECT_FALSE(ReadObjectValue(empty, "content", Get<IDynamicObject>("outer")));
    EXPECT_FALSE(ReadObjectValue(empty, "content", Get<IDynamicObject>("gain.capturing")));
    EXPECT_FALSE(WriteObjectValue(empty, "content", Get<IDynamicObject>("gain.info")));
    EXPECT_EQ(GetObjectValueTypeId(Get<IDynamicObject>("gain.info")), nullptr);
}

using ObjectsGroup = ModelState;

TEST_F(ObjectsGroup, RelaysItsMembersAtAnyDepthUntilItIsDisconnected) {
    CEventCounter changes(Get<Core::IEventProvider>("outer.value_changed"));
    ChangeEverything();
    // The two changes are deep, which arrives by way of inner, and label; the other changed
    // objects lie outside outer.
    EXPECT_EQ(changes.Take(), 2);
    EXPECT_EQ(NamesIn(Get<IObjectsGroup>("inner").GetObjects()), Names{"d"});

    Get<IObjectsGroup>("inner").Disconnect();
    Param("deep").SetValue(1);
    EXPECT_EQ(changes.Take(), 0);
}

TEST_F(ObjectsGroup, AMemberThatClosesACycleIsRefused) {
    // The load fails, yet b stays usable: it keeps gain and loses only the entry that leads back
    // to a.
    EXPECT_FALSE(Load(R"(<GROUP id="a" object_ids="b"/><GROUP id="b" object_ids="gain;a;gain"/>)"));
    EXPECT_EQ(NamesIn(Get<IObjectsGroup>("b").GetObjects()), Names{"gain"});
    EXPECT_EQ(Errors(), (Texts{"a: a group cannot contain itself.", kParsingFailed}));
}

TEST_F(ObjectsGroup, ACycleMadeInCodeEndsEveryWalk) {
    auto& outer = Get<IDynamicObject>("outer");
    // Closes the ring outer, inner, outer in code. Writing and reading then return false but still
    // end, and still handle the members they reach: deep was 0 before the read, so the 8 comes
    // from the stream.
    Get<IObjectsGroup>("inner").AddObject("back", &outer);
    Param("deep").SetValue(8);
    CMemDataObject stream;
    EXPECT_FALSE(WriteObjectValue(stream, "content", outer));
    Param("deep").SetValue(0);
    EXPECT_FALSE(ReadObjectValue(stream, "content", outer));
    EXPECT_EQ(Value("deep"), 8);
    EXPECT_TRUE(model.SerializeTo(stream));
}

} // namespace
} // namespace Quarx::Testing
