/*
 * Exercises skin collections from XML text to live objects: a count parameter makes and removes
 * items, and everything bound to an item has to follow. Each test loads a fragment into the model
 * of the fixture, writes a count and then looks at object names and values. Removal has two
 * stages, leaving the model and being freed when the invoker is pumped, so tests that look for
 * dangling pointers must pump. Alerts are counted too, and one that a test does not announce fails
 * it.
 */
#include "SkinEngine/model/ModelState.h"
#include "foundation/serialization/XmlDataObject.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/EventCounter.h"
#include "tests/support/gui/ScriptedAlerts.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Quarx::Testing {
namespace {

using namespace DataModel;

const std::string kCollection = R"(
    <COLLECTION id="c" count="3" persistent="true">
        <PARAM id="$item_id$.p" max="9" default="1" persistent="true"/>
    </COLLECTION>)";

struct Collections : testing::Test, CTestModel {
    // Runs after every test body, so a test that provokes an alert must set expectedAlerts, and an
    // alert raised later in the same test still fails it.
    ~Collections() override { EXPECT_EQ(alerts.GetShown().size(), expectedAlerts); }

    /// Also frees the removed items, so that the sanitizer sees what still points at them.
    void SetCount(double count, const char* id = "c.count") {
        Param(id).SetValue(count);
        invoker.Pump();
    }

    // The names keep the order in which the model lists its objects, so the comparisons below
    // check order as well as presence.
    Names NamesEndingWith(const char* suffix) const {
        Names names = NamesIn(model.GetObjects());
        std::erase_if(names, [suffix](const std::string& name) { return !name.ends_with(suffix); });
        return names;
    }

    CScriptedAlerts alerts;
    size_t expectedAlerts = 0;
};

// The foreach stands before both collections in the text, so it can only be joined to them once
// they exist. With 3 items in c and 9 cut to 4 by max_count in d, it makes min(3, 4) = 3 items.
TEST_F(Collections, TheCountMakesAndRemovesItemsAndAForEachFollowsTheSmallest) {
    // item_name sets the placeholder: $it$ is the foreach's own item, such as f[2], while $c_it$
    // and $d_it$ are the items of c and d with the same index.
    ASSERT_TRUE(Load(R"(
        <FOREACH id="f" collection_id="c;d" item_name="it" exposed="true">
            <PARAM id="$it$.own" exposed="true"/>
            <PARAM_LINK from="$c_it$.p" to="$d_it$.q"/>
        </FOREACH>
        <COLLECTION id="d" count="9" max_count="4"><PARAM id="$item_id$.q" max="9"/><PARAM id="$item_id$.unused"/>
        </COLLECTION>)" + kCollection,
                     true))
        << testing::PrintToString(Errors());
    EXPECT_EQ(NamesEndingWith(".q"), (Names{"d[0].q", "d[1].q", "d[2].q", "d[3].q"}));
    // The true passed to Load keeps only objects that are referenced, exposed or persistent, and
    // this applies inside items as well.
    EXPECT_EQ(NamesEndingWith(".unused"), Names{});
    EXPECT_EQ(Value("f.count"), 3);
    Param("c[2].p").SetValue(7);
    EXPECT_EQ(Value("d[2].q"), 7);

    CEventCounter changes(Get<IConstCaptureParam>("f.count").GetValueChangedEvent());
    // A fraction is cut, not rounded, so 1.9 leaves one item. Going from 3 to 1 must reach
    // listeners as one change, not one for each removed item.
    SetCount(1.9);
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ(NamesEndingWith(".p"), Names{"c[0].p"});
    EXPECT_EQ(NamesEndingWith(".own"), Names{"f[0].own"});
    // Now d is the smaller one, so min(6, 4) = 4. The link to d[2].q is made anew and copies the
    // default 1 of the new c[2].p over the old 7.
    SetCount(6);
    EXPECT_EQ(Value("f.count"), 4);
    EXPECT_EQ(Value("d[2].q"), 1);

    // A negative number or NaN has to become 0 before it is used as a size. The count returns to 2
    // each time, so that every value has items to remove.
    for (const double nonsense : {-2., -1e300, std::nan("")}) {
        SetCount(2);
        SetCount(nonsense);
        EXPECT_EQ(Value("c.count"), 0);
        EXPECT_EQ(NamesEndingWith(".own"), Names{});
    }
}

// A count written in the document is an error, reported at the line of the attribute, while one
// set at run time is silently limited.
TEST_F(Collections, ACountBeyondTheBoundIsRefusedWithItsLineAndOneSetLaterIsCut) {
    EXPECT_FALSE(Load(R"(<COLLECTION id="c"
        count="1000000000"><PARAM id="$item_id$.p"/></COLLECTION>)"));
    EXPECT_THAT(Errors(),
                testing::Contains(testing::HasSubstr(
                    "line 2: c: a count of 1000000000 is more than the 10000 items that a collection may have")));
    EXPECT_EQ(NamesEndingWith(".p"), Names{});

    // max_count can lower the bound of 10000 but not raise it: 2e9 passes max_count here and is
    // still cut.
    ASSERT_TRUE(Load(R"(<COLLECTION id="d" count="2" max_count="2000000000"/>)", true));
    SetCount(2e9, "d.count");
    EXPECT_EQ(Value("d.count"), 10'000);
}

TEST_F(Collections, NestedItemsStopAtTheSkinsBoundAndRemovedOnesMakeRoom) {
    // Ten thousand items of ten thousand would make 10^8 objects.
    ASSERT_TRUE(Load(R"(<COLLECTION id="c" count="10000">
        <COLLECTION id="$item_id$.n" count="10000" item_name="inner"><PARAM id="$inner$.deep"/></COLLECTION>
        </COLLECTION>
        <COLLECTION id="d"><PARAM id="$item_id$.q"/></COLLECTION>)"));
    // An inner item is its parameter and itself.
    const size_t made = NamesEndingWith(".deep").size();
    // With two elements for each inner item, 20000 elements allow at most 10000 of them. The lower
    // limit leaves room for the outer items and nested collections, which use up elements too.
    EXPECT_GE(made, 9'000u);
    EXPECT_LE(made, 10'000u);
    // Stays 1 to the end of the test, so the many items left out share one alert and the refused d
    // items below add none.
    expectedAlerts = 1;
    ASSERT_EQ(alerts.GetShown().size(), 1u);
    EXPECT_THAT(
        alerts.GetShown()[0].information,
        testing::HasSubstr("collections make more than 20000 elements in all: the items past that are left out"));

    // The bound is the skin's, and removed items give their share back.
    SetCount(5, "d.count");
    EXPECT_EQ(NamesEndingWith(".q").size(), 0u);
    // Going through 0 makes the later 5 a new value for d.count, after c has given its elements
    // back.
    SetCount(0, "d.count");
    SetCount(0);
    EXPECT_EQ(NamesEndingWith(".deep").size(), 0u);
    SetCount(5, "d.count");
    EXPECT_EQ(NamesEndingWith(".q").size(), 5u);
}

// Ties each kind of link, animator, curve, group and trigger to c[1], removes that item and then
// drives what is left. A binding that kept its pointer would reach freed memory in the second
// half.
TEST_F(Collections, WhatIsBoundToARemovedItemLetsGo) {
    ASSERT_TRUE(Load(R"(
        <COLLECTION id="c" count="2">
            <PARAM id="$item_id$.p" max="9" default="1"/> <CURVE id="$item_id$.curve"/> <TIMER id="$item_id$.t"/>
            <FUNCTION_INVOKE_ACTION id="$item_id$.go" function="OpenUrl" arg_url="''" />
            <COLLECTION id="$item_id$.n" count="2" item_name="inner"><PARAM id="$inner$.deep"/></COLLECTION>
        </COLLECTION>
        <PARAM id="a" max="9"/> <PARAM id="b" max="9"/> <PARAM id="mean" max="9"/>
        <PARAM_LINK from="c[1].p" to="b"/> <PARAM_LINK from="a" to="c[1].p"/> <PARAM_CONNECTION id1="a" id2="c[1].p"/>
        <PARAM_MULTI_LINK from="c[1].p;a" to="c[1].p;mean"/> <PARAM_ANIMATOR id="glide" param_id="c[1].p"/>
        <CURVE_VALUE_PARAM id="v" curve_id="c[1].curve" x_param_id="c[1].p"/> <GROUP id="g" object_ids="c[1].p"/>
        <CURVE_FROM_PARAM_OVER_TIME id="past" param_id="c[1].p"/>
        <ACTION_TRIGGER event_id="c[1].t.elapsed" action_id="c[1].go" condition_formula="0"/>)"));
    // Follows a collection that is itself part of an item, so removing c[1] takes away the source
    // of the foreach, not just some of its items.
    ASSERT_TRUE(Load(R"(<FOREACH id="f" collection_id="c[1].n"/>)"));
    EXPECT_EQ(NamesEndingWith(".deep").size(), 4u);
    EXPECT_EQ(Value("f.count"), 2);
    // Removal happens in the middle of a gesture. Without a release at that moment, b and mean
    // would stay captured with nobody left to let them go.
    Param("c[1].p").Capture();
    SetCount(1);
    EXPECT_FALSE(Param("b").IsCaptured() || Param("mean").IsCaptured());
    EXPECT_EQ(NamesEndingWith(".deep"), (Names{"c[0].n[0].deep", "c[0].n[1].deep"}));
    EXPECT_EQ(Value("f.count"), 0);

    // mean still gets 5 from a, the remaining source of the multi link. The tick gives the
    // animator and the recorded curve a chance to touch the removed parameter.
    Param("a").SetValue(5);
    Param("glide").SetValue(5);
    timers.Tick();
    EXPECT_EQ(Value("mean"), 5);
    EXPECT_EQ(Value("v"), 0);
    EXPECT_EQ(Value("b"), 0);
}

// Writing 1 to c[1].p sets c.count to 1, which removes c[1] while its own SetValue is still
// running. The item leaves the model at once but must stay allocated until the pump; then only the
// timer of c[0] remains.
TEST_F(Collections, AnItemMayRemoveItself) {
    ASSERT_TRUE(Load(R"(<COLLECTION id="c" count="2"><PARAM id="$item_id$.p" max="9"/><TIMER id="$item_id$.t"/>
        <PARAM_LINK from="$item_id$.p" to="c.count" trigger_condition="modify"/></COLLECTION>)"));
    Param("c[1].p").SetValue(1);
    EXPECT_FALSE(Has("c[1].p"));
    invoker.Pump();
    EXPECT_EQ(timers.GetTimerCount(), 1u);
}

// Each new item links two to c.count, so the count changes from 5 to 2 while items are still being
// made. The inner write must neither be lost nor disturb the running pass, and the foreach ends at
// 2 as well.
TEST_F(Collections, ACountSetWhileAnItemIsMadeIsAppliedAfterwards) {
    ASSERT_TRUE(Load(R"(<PARAM id="two" max="2" default="2"/>
        <COLLECTION id="c"><PARAM id="$item_id$.p"/><PARAM_LINK from="two" to="c.count"/></COLLECTION>
        <FOREACH id="f" collection_id="c"><PARAM id="$item_id$.q"/></FOREACH>)"));
    SetCount(5);
    EXPECT_EQ(NamesEndingWith(".p"), (Names{"c[0].p", "c[1].p"}));
    EXPECT_EQ(NamesEndingWith(".q"), (Names{"f[0].q", "f[1].q"}));
}

// The foreach has no id and names its parameters after the items of c, giving c[0].q beside
// c[0].p. The second, empty one shows that several without an id do not clash.
TEST_F(Collections, APrototypeLeavesExistingItemsAloneAndNoTrace) {
    ASSERT_TRUE(Load(kCollection));
    ASSERT_TRUE(Load(R"(<FOREACH collection_id="c"><PARAM id="$c_item_id$.q" max="9"/>
                            <PARAM_LINK from="$c_item_id$.p" to="$c_item_id$.q"/></FOREACH>
                        <FOREACH collection_id="c"/>)"));
    EXPECT_EQ(NamesEndingWith(".p"), (Names{"c[0].p", "c[1].p", "c[2].p"}));
    EXPECT_EQ(NamesEndingWith(".q"), (Names{"c[0].q", "c[1].q", "c[2].q"}));
    EXPECT_EQ(Value("c[0].q"), 1);
    EXPECT_EQ(Errors(), Texts{});
}

// c[1].p does not exist when the script is loaded, so the name has to be looked up when the
// statement runs, after the one before it has made the item.
TEST_F(Collections, ScriptsReachItemsThatAreMadeLater) {
    ASSERT_TRUE(Load(R"(<COLLECTION id="c" exposed="true"><PARAM id="$item_id$.p" max="9" exposed="true"/></COLLECTION>
                        <ACTION id="go" type="Script" script="c.count = 2; c[1].p = 7;" exposed="true"/>)",
                     true))
        << testing::PrintToString(Errors());
    Get<Objects::IConstAction>("go").Execute();
    EXPECT_EQ(Value("c[1].p"), 7);
}

TEST_F(Collections, XmlRestoresTheCountAndTheValuesOfTheItems) {
    CTestModel original;
    ASSERT_TRUE(original.Load(kCollection, true));
    original.Param("c.count").SetValue(5);
    original.Param("c[4].p").SetValue(8);
    Serialization::CXmlDataObject written("PRESET");
    ASSERT_TRUE(original.model.SerializeTo(written));
    Serialization::CXmlDataObject stored("PRESET");
    ASSERT_TRUE(stored.Parse(written.ToText()));

    ASSERT_TRUE(Load(kCollection, true));
    // The count has to be restored before the values: this model starts with 3 items, and c[4].p
    // exists only once there are 5.
    ASSERT_TRUE(model.DeSerializeFrom(stored));
    EXPECT_EQ(Value("c.count"), 5);
    EXPECT_EQ(Value("c[4].p"), 8);

    AppEngine::CModelState damaged;
    // A state brings its count in without a write to the parameter, so it needs the same limit at
    // 0.
    damaged.collectionCounts.emplace_back("c.count", -4);
    model.SetState(damaged, false);
    EXPECT_EQ(NamesEndingWith(".p"), Names{});
}

// The faulty element is met while a real item is built, so the message goes to an alert and Load
// still succeeds.
TEST_F(Collections, TheErrorsOfARealItemAreShownButDoNotFailTheLoad) {
    EXPECT_TRUE(Load(R"(<COLLECTION id="c" count="1"><PARAM/></COLLECTION>)"));
    expectedAlerts = 1;
    ASSERT_EQ(alerts.GetShown().size(), 1u);
    const auto& shown = alerts.GetShown().front();
    EXPECT_NE((shown.message + shown.information).find("Cannot create parameter, id field is empty."),
              std::string::npos);
}

// The text ends inside an open collection. The same factory must judge the next document by its
// own content, with no trace of the old collection or its p.
TEST_F(Collections, AFactoryForgetsTheCollectionOfADocumentThatBrokeOff) {
    EXPECT_FALSE(factory.ParseModelText(R"(<MODEL><COLLECTION id="c" count="1"><PARAM id="p"/>)", false));
    model.Clear();
    EXPECT_FALSE(Load("<COLLECTION/>"));
    EXPECT_FALSE(Has("p"));
}

} // namespace
} // namespace Quarx::Testing
