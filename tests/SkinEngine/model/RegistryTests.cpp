/*
 * Tests the model as a registry: which names an added object brings along, who owns it, and when
 * it is disconnected and deleted. Objects go in through the Add methods with an optional filter
 * and a flag that hands over ownership, and are looked up by id. The tests then write to the
 * originals or to their derived objects and watch the other side. Some also check the switches
 * that pause links and stop proxies, and the events that announce removals and changes of state.
 */
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/proxies/CaptureParamTimerProxy.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/EventCounter.h"

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel;
using namespace DataModel::Objects;

struct SkinModel : testing::Test, CTestModel {
    // Adds a parameter from 0 to 10 with default 2 and hands it to the model. The reference stays
    // usable even if the name is refused, because the model keeps a refused object until it is
    // cleared.
    CCaptureParam& AddParam(const char* id, const ISkinModelExposure* filter = nullptr) {
        auto* param = new CCaptureParam(CParamInfo(kParamTypeReal, 0, 10, 2, "Gain", "dB"));
        added = model.AddCaptureParam(id, param, filter, true);
        return *param;
    }

    // The result of the latest AddParam, which returns the parameter and so cannot return this.
    bool added = false;
};

/// Writes down what the model does to it.
struct CWitness : CConstParamWrapper {
    CWitness(Texts& events, std::string name)
        : CConstParamWrapper([] { return 0.; }), m_events(events), m_name(std::move(name)) {}
    ~CWitness() override { m_events.push_back("delete " + m_name); }
    void Disconnect() override { m_events.push_back("disconnect " + m_name); }

    // The list belongs to the test and must outlive the witness, whose destructor still writes to
    // it.
    Texts& m_events;
    std::string m_name;
};

// Exposing a dotted name also exposes each shorter name that ends before one of its dots: "a.bc"
// exposes "a", but neither "a.b" nor anything below itself. A star stands for any text, upper and
// lower case differ, and null and the empty name stay hidden.
TEST(SkinModelExposure, HoldsPrefixesAndPatterns) {
    const struct {
        const char* exposed;
        const char* asked;
        bool expected;
    } cases[] = {{"a.bc", "a", true},       {"a.bc", "a.bc", true},  {"a.bc", "a.b", false}, {"a.bc", "a.bc.d", false},
                 {"a.*", "a", true},        {"a.*", "a.b.c", true},  {"A.*", "a.b", false},  {"a..b", "a.", true},
                 {"c[*].p", "c[12]", true}, {"*", "anything", true}, {"*", nullptr, false},  {"", "", false}};
    for (const auto& [exposed, asked, expected] : cases) {
        CSkinModelExposure names;
        names.Expose(exposed);
        EXPECT_EQ(names.IsExposed(asked), expected) << exposed << " " << TextOrEmpty(asked);
    }
}

// Checks that the lookup stays exact with many names. Each index should find "p0" and "p0.q" and
// must not find "p0.r" or "xp0".
TEST(SkinModelExposure, KnowsEveryNameOfAManyThousandsAndNoOther) {
    CSkinModelExposure names;
    constexpr int kCount = 5000;
    for (int index = 0; index < kCount; ++index)
        names.Expose(("p" + std::to_string(index) + ".q").c_str());
    int found = 0;
    int strays = 0;
    for (int index = 0; index < kCount; ++index) {
        const std::string id = "p" + std::to_string(index);
        found += names.IsExposed(id.c_str()) + names.IsExposed((id + ".q").c_str());
        strays += names.IsExposed((id + ".r").c_str()) + names.IsExposed(("x" + id).c_str());
    }
    EXPECT_EQ(found, 2 * kCount);
    EXPECT_EQ(strays, 0);

    // Clearing has to forget prefixes as well as full names, and leave an object that can be
    // filled again.
    names.Clear();
    EXPECT_FALSE(names.IsExposed("p0"));
    names.Expose("p1");
    EXPECT_TRUE(names.IsExposed("p1"));
    EXPECT_FALSE(names.IsExposed("p0"));
}

TEST_F(SkinModel, EachKindBringsItsDerivedObjects) {
    AddParam("p");
    model.AddString("s", new CCaptureString, nullptr, true);
    model.AddCurve("c", new CCaptureCurve, nullptr, true);
    model.AddSurface("f", new CCaptureSurface, nullptr, true);
    model.AddConstAction("a", new CAction, nullptr, true);

    // These have no change event of their own; the names in the loop below are each listed
    // together with theirs.
    Names expected = {"a", "p.info", "c.x_info", "c.y_info", "f.x_info", "f.y_info", "f.z_info"};
    for (const std::string value : {"p", "p.default", "p.min", "p.max", "p.unit", "p.name", "p.capturing", "s",
                                    "s.length", "s.capturing", "c", "f", "a.running"})
        expected.insert({value, value + ".value_changed"});
    EXPECT_EQ(NamesIn(model.GetObjects()), expected);
    // The registered description is the very object inside the surface and not a copy, so both
    // show the same state.
    EXPECT_EQ(Find<IConstParamInfo>("f.z_info"), &Get<ICaptureSurface>("f").GetInfo().GetZInfo());
}

TEST_F(SkinModel, TheFilterDecidesEachNameAlone) {
    CSkinModelExposure filter;
    // Brings "gain" too, being a prefix, but not "gain.max.value_changed", which would need an
    // entry of its own.
    filter.Expose("gain.max");
    AddParam("gain", &filter);
    AddParam("other", &filter);
    // Belongs to "other", of which the filter lets no name through: being filtered out is not a
    // failure.
    EXPECT_TRUE(added);
    EXPECT_EQ(NamesIn(model.GetObjects()), (Names{"gain", "gain.max"}));
}

TEST_F(SkinModel, WritingADerivedFieldChangesTheDescription) {
    CCaptureParam& gain = AddParam("gain");
    // Above the new maximum set below, so that narrowing the range has to pull the value from 8
    // down to 5.
    gain.SetValue(8);
    CEventCounter maximumChanges(Get<Core::IEventProvider>("gain.max.value_changed"));

    Param("gain.max").SetValue(5);
    EXPECT_EQ(gain.GetInfo().GetMax(), 5);
    EXPECT_EQ(gain.GetValue(), 5);
    EXPECT_EQ(maximumChanges.Take(), 1);
    EXPECT_STREQ(Param("gain.max").GetInfo().GetName(), "Gain Max");
    // The derived parameter keeps the original maximum as its default, so a reset of it would
    // bring back 10.
    EXPECT_EQ(Param("gain.max").GetInfo().GetDefault(), 10);

    String("gain.unit").SetValue("Hz");
    String("gain.name").SetValue("Cutoff");
    EXPECT_STREQ(gain.GetInfo().GetUnit(), "Hz");
    EXPECT_STREQ(gain.GetInfo().GetName(), "Cutoff");
}

// A parameter added as const gets fields that cannot be found under the writable interface. Its
// minimum and maximum each have a range of just their own value, while the default keeps the full
// range from 1 to 10.
TEST_F(SkinModel, OtherParametersHaveReadOnlyFieldsWithCollapsedLimits) {
    model.AddConstParam("level", new CCaptureParam(CParamInfo(kParamTypeReal, 1, 10, 3)), nullptr, true);
    const struct {
        const char* id;
        double value, minimum, maximum;
    } cases[] = {{"level.min", 1, 1, 1}, {"level.max", 10, 10, 10}, {"level.default", 3, 1, 10}};
    for (const auto& [id, value, minimum, maximum] : cases) {
        EXPECT_FALSE(Find<ICaptureParam>(id)) << id;
        EXPECT_EQ(Value(id), value) << id;
        EXPECT_EQ(Get<IConstCaptureParam>(id).GetInfo().GetMin(), minimum) << id;
        EXPECT_EQ(Get<IConstCaptureParam>(id).GetInfo().GetMax(), maximum) << id;
    }
    EXPECT_FALSE(Find<ICaptureParam>("level"));
}

TEST_F(SkinModel, ReadingsFollowGesturesTextsAndRuns) {
    CCaptureParam& gain = AddParam("gain");
    CEventCounter changes(Get<Core::IEventProvider>("gain.capturing.value_changed"));
    gain.Capture();
    EXPECT_EQ(Value("gain.capturing"), 1);
    gain.Release();
    EXPECT_EQ(Value("gain.capturing"), 0);
    // One change for the capture and one for the release.
    EXPECT_EQ(changes.Take(), 2);

    model.AddString("title", new CCaptureString, nullptr, true);
    String("title").SetValue("abc");
    EXPECT_EQ(Value("title.length"), 3);

    double duringRun = 0;
    // The reading has to be taken inside the action, since it is back at 0 once Execute returns.
    model.AddConstAction("go", new CAction("Go", [&] { duringRun = Value("go.running"); }), nullptr, true);
    Get<IConstAction>("go").Execute();
    EXPECT_EQ(duringRun, 1);
    EXPECT_EQ(Value("go.running"), 0);
}

TEST_F(SkinModel, ATakenNameKeepsItsObjectAndIsLoggedOnce) {
    CCaptureParam& first = AddParam("gain");
    // The derived names of the second "gain" are taken as well, yet one message is logged for the
    // whole object.
    AddParam("gain");
    EXPECT_FALSE(added);
    EXPECT_EQ(&Param("gain"), &first);

    // Occupies a name that "pan" will want for its own minimum. Adding "pan" then reports failure,
    // but its other names are still registered.
    AddParam("pan.min");
    AddParam("pan");
    EXPECT_FALSE(added);
    EXPECT_TRUE(Has("pan.max") && Has("pan.value_changed"));
    EXPECT_EQ(Errors(), (Texts{IdentifierTaken("gain"), IdentifierTaken("pan.min")}));
}

// The model owns an object from the moment it is handed over, even if its name is refused or
// filtered out. All disconnects come before the first delete, so no object is deleted while
// another is still connected to it.
TEST_F(SkinModel, ClearDisconnectsEvenRefusedObjectsAndThenDeletesTheNewestFirst) {
    Texts events;
    const CSkinModelExposure nothing;
    CWitness borrowed(events, "borrowed");
    model.AddDisconnectableConstParam("a", new CWitness(events, "first"), nullptr, true);
    model.AddDisconnectableConstParam("a", new CWitness(events, "refused"), nullptr, true);
    model.AddDisconnectableConstParam("b", new CWitness(events, "filtered"), &nothing, true);
    // Refused and not handed over, so the model neither disconnects nor deletes it.
    model.AddDisconnectableConstParam("a", &borrowed, nullptr, false);

    // Must happen inside the test: the model belongs to the fixture and lives longer than the list
    // that the witnesses write to.
    model.Clear();
    EXPECT_EQ(events, (Texts{"disconnect first", "disconnect refused", "disconnect filtered", "delete filtered",
                             "delete refused", "delete first"}));
    EXPECT_EQ(NamesIn(model.GetObjects()), Names{});
}

TEST_F(SkinModel, SwitchingOnPullsTheProxiesAndResumesTheLinks) {
    CCaptureParam& origin = AddParam("origin");
    CCaptureParam& target = AddParam("target");
    auto* proxy = new CCaptureParamTimerProxy(&origin, &timers);
    model.AddParamWithTimerProxy("proxy", proxy, nullptr, true);
    auto* link = new CCaptureParamLink(proxy, &target);
    model.AddPausable(link, true);
    // The link's own switch, which is separate from the pause that the model puts on it while it
    // is off.
    link->Enable(true);
    CEventCounter switches(model.GetEnabledChangedEvent());

    origin.SetValue(7);
    // Still the default, because the model is off: the proxy has not fetched the 7.
    EXPECT_EQ(target.GetValue(), 2);
    model.Enable(true);
    // The second call changes nothing and must not announce a switch, hence the single event.
    model.Enable(true);
    EXPECT_EQ(target.GetValue(), 7);
    EXPECT_EQ(switches.Take(), 1);

    // Without refreshing, a tick leaves the proxy at the old value.
    model.SetRefreshFlag(false);
    origin.SetValue(8);
    timers.Tick();
    EXPECT_EQ(proxy->GetValue(), 7);

    model.SetRefreshFlag(true);
    // With the model off, the tick still updates the proxy to 8, but the paused link keeps that
    // from the target.
    model.Enable(false);
    timers.Tick();
    EXPECT_EQ(proxy->GetValue(), 8);
    EXPECT_EQ(target.GetValue(), 7);
}

// The last argument decides whether changes of the object also reach the second event: both writes
// count for the first, and just the one to "tracked" for the second.
TEST_F(SkinModel, StateEventsFollowPersistentObjectsUntilTheyAreRemoved) {
    CCaptureParam& tracked = AddParam("tracked");
    CCaptureParam& quiet = AddParam("quiet");
    EXPECT_TRUE(model.AddPersistentObject("tracked", nullptr, true));
    EXPECT_TRUE(model.AddPersistentObject("quiet", nullptr, false));
    EXPECT_FALSE(model.AddPersistentObject("quiet", nullptr, true));
    EXPECT_FALSE(model.AddPersistentObject("unknown", nullptr, true));
    EXPECT_TRUE(model.AddExposedObject("tracked", nullptr));
    CEventCounter first(model.GetStateChangedEvent());
    CEventCounter second(model.GetSecondStateChangedEvent());

    tracked.SetValue(3);
    quiet.SetValue(3);
    EXPECT_EQ(first.Take(), 2);
    EXPECT_EQ(second.Take(), 1);

    model.RemoveObject("tracked");
    // The parameter outlives its removal from the registry, so it can still be written; the model
    // just no longer listens.
    tracked.SetValue(4);
    EXPECT_EQ(NamesIn(model.GetPersistentObjects()), Names{"quiet"});
    EXPECT_EQ(NamesIn(model.GetExposedObjects()), Names{});
    model.DisconnectAll();
    quiet.SetValue(4);
    EXPECT_EQ(first.Take(), 0);
}

// The item binds to objects of another model and is told when they go. The callback runs while the
// name can still be found, and may itself remove another object, which releases that binding in
// turn.
TEST_F(SkinModel, ABindingIsReleasedOnceAndNotAfterItsOwnerIsDisconnected) {
    Texts released;
    CSkinModel item(&timers, &invoker);
    for (const char* id : {"a", "b", "c"})
        AddParam(id);
    item.AddBinding(model, "a", [&] {
        released.push_back(Has("a") ? "a" : "a, too late");
        model.RemoveObject("b");
    });
    item.AddBinding(model, "b", [&] { released.push_back("b"); });
    item.AddBinding(model, "c", [&] { released.push_back("c"); });

    model.RemoveObject("a");
    // A new object under the old name does not revive the binding, so its removal calls nothing.
    model.AddString("a", new CCaptureString, nullptr, true);
    model.RemoveObject("a");
    // After this the item no longer wants callbacks, so the removal of "c" goes unheard.
    item.DisconnectAll();
    model.RemoveObject("c");
    EXPECT_EQ(released, (Texts{"a", "b"}));
}

TEST_F(SkinModel, PlaceholdersSayWhatIsMissing) {
    EXPECT_STREQ(model.GetNullParam().GetInfo().GetUnit(), "?");
    EXPECT_STREQ(model.GetNullParam().GetInfo().GetComment(), "Parameter not found");
    EXPECT_STREQ(model.GetNullSurface().GetInfo().GetZInfo().GetName(), "?");
    EXPECT_STREQ(model.GetNullString().GetValue(), "?");
}

} // namespace
} // namespace Quarx::Testing
