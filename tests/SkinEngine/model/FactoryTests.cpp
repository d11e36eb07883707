/*
 * Exercises the way from model XML to a working model. A first pass over the text gathers the
 * names that are referred to, a second one makes the objects, and connections between them wait in
 * queues until BuildModel runs them, so elements may refer to later ones. Problems go to the log,
 * which the tests compare as a whole, including its order. Model and log live as long as the test,
 * so a test that loads an id again has to clear the model first.
 */
#include "SkinEngine/model/ModelImport.h"
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/proxies/CaptureParamTimerProxy.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/main/TestFiles.h"

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel;
using namespace DataModel::Objects;
using Containers::CNamedAttributes;

struct ModelFactory : testing::Test, CTestModel {
    // Formats any value through the parameter's own text conversion without writing it, so the
    // parameter keeps its value.
    std::string TextOf(const char* id, double value) const {
        return Param(id).GetInfo().GetValueToText().GetText(value);
    }
};

// An object is made when something needs it. listed.max brings in listed as well and exposes both,
// while member is made for the exposed group without being exposed itself. unused, idle and
// ignored are left out.
TEST_F(ModelFactory, AFileGivesExactlyTheReferencedExposedAndPersistentObjects) {
    const CTemporaryFolder folder;
    const std::string path = folder.Write("model.xml", R"(<MODEL id="dsp">
        <PARAM id="unused"/> <PARAM id="shown" exposed="true"/> <STRING id="kept" persistent="true"/>
        <PARAM id="listed"/> <CURVE id="member"/> <SURFACE id="saved"/> <PROPERTY id="idle"/> <GROUP id="ignored"/>
        <GROUP id="group" object_ids="member" exposed="true"/>
        <EXPOSED_OBJECTS object_ids="listed.max"/> <PERSISTENT_OBJECTS object_ids="saved"/>
    </MODEL>)");

    ASSERT_TRUE(LoadModelFromFile(path.c_str(), model, &log));
    EXPECT_EQ(NamesIn(model.GetObjects()),
              (Names{"shown", "kept", "listed", "listed.max", "member", "saved", "group"}));
    EXPECT_EQ(NamesIn(model.GetExposedObjects()), (Names{"shown", "listed", "listed.max", "group"}));
    EXPECT_EQ(NamesIn(model.GetPersistentObjects()), (Names{"kept", "saved"}));
    EXPECT_STREQ(model.GetId(), "dsp");
    EXPECT_TRUE(model.IsEnabled());
}

// The names gathered by a pre-parse can be queried before any object exists, even for host.gain,
// which the text never defines. They do not restrict a later parse that asks for no filter, so
// unused is made.
TEST_F(ModelFactory, ASeparatePreParseOpensTheFilterAfterwards) {
    const char* text = R"(<MODEL><PARAM id="unused"/><EXPOSED_OBJECTS object_ids="host.gain"/></MODEL>)";
    ASSERT_TRUE(factory.PreParseModelText(text));
    EXPECT_TRUE(factory.IsReferenced("host.gain"));
    EXPECT_FALSE(factory.IsReferenced("unused"));
    ASSERT_TRUE(factory.ParseModelText(text));
    EXPECT_TRUE(Has("unused"));
}

// One bad element must not stop the others: each gives its own message, and last, the final
// element, is still made and can be written.
TEST_F(ModelFactory, BrokenElementsAreAllReportedAndTheModelCanBeLoadedAgain) {
    const std::string broken = R"(
        <PARAM/> <CURVE id=""/> <SURFACE/> <STRING/> <PROPERTY/> <GROUP/> <SCRIPT/>
        <PARAM id="a" max="9" type="enumeration" enum_values="x;y" persistent="true"/> <CURVE id="a"/>
        <GROUP id="g" object_ids="a;missing;g" object_aliases=";other"/> <PARAM id="last" max="5"/>)";
    // The second round has to give exactly the same messages. An identifier or queued connection
    // left from the first would add one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(Load(broken));
        EXPECT_EQ(
            Errors(),
            (Texts{"Cannot create parameter, id field is empty.", "Cannot create curve, id field is empty.",
                   "Cannot create surface, id field is empty.", "Cannot create string, id field is empty.",
                   "Cannot create property, id field is empty.", "Cannot create group, id field is empty.",
                   "SCRIPT: missing mandatory src attribute.", IdentifierTaken("a"),
                   "Cannot create group with empty alias.", "missing: Unknown identifier (object does not exist).",
                   "g: a group cannot contain itself.", kParsingFailed}));
        EXPECT_EQ(Value("last"), 0);
        Param("last").SetValue(3);
        Param("a").SetValue(1);
        model.Clear();
        log.Clear();
    }
}

// When the text breaks off, a group connection is still waiting and a has been marked persistent.
// If either outlived the failed parse, the new a, which is plain, would be affected.
TEST_F(ModelFactory, NothingQueuedSurvivesADocumentThatBreaksOff) {
    EXPECT_FALSE(
        factory.ParseModelText(R"(<MODEL><GROUP id="g" object_ids="a"/><PARAM id="a" persistent="true"/><)", false));
    model.Clear();
    EXPECT_TRUE(Load(R"(<PARAM id="a"/>)"));
    EXPECT_EQ(NamesIn(model.GetPersistentObjects()), Names{});
}

// The first string keeps the identifier and its value. The second is dropped with a log entry, and
// Load still returns true.
TEST_F(ModelFactory, ADuplicateStringIsLoggedButDoesNotFailTheLoad) {
    EXPECT_TRUE(Load(R"(<STRING id="s" default="first"/><STRING id="s" default="second"/>)", false));
    EXPECT_EQ(Text("s"), "first");
    EXPECT_EQ(Errors().back(), IdentifierTaken("s"));
}

// A default outside the range is limited for the value only: clamped starts at 10, while
// clamped.default still says 20. Types such as boolean and integer set the range or the display
// but do not round values.
TEST_F(ModelFactory, ValuesStartAtTheirDefaults) {
    ASSERT_TRUE(Load(R"(
        <PARAM id="clamped" min="0" max="10" default="20" unit="dB" name="Gain" comment="Loud"/>
        <PARAM id="flag" type="boolean"/> <PARAM id="wide" max="$_PARAM_MAX_$"/>
        <CURVE id="curve" x_max="4" y_max="1" y_default="0.5"/> <SURFACE id="surface" z_default="3"/>
        <STRING id="title" default="Hello"/> <PROPERTY id="property" name="Blob"/>
        <PARAM id="steps" type="integer" max="10" default="2.5"/>)"));
    EXPECT_EQ(Value("clamped"), 10);
    EXPECT_EQ(Value("steps"), 2.5) << "values are clamped, never rounded";
    Param("steps").SetValue(7.25);
    EXPECT_EQ(Value("steps"), 7.25);
    EXPECT_EQ(Value("clamped.default"), 20);
    EXPECT_EQ(Text("clamped.name") + Text("clamped.unit"), "GaindB");
    EXPECT_EQ(Value("flag.max"), 1);
    EXPECT_EQ(Value("wide.max"), std::numeric_limits<double>::max());
    EXPECT_EQ(Get<IConstParamInfo>("curve.x_info").GetMax(), 4);
    // A curve or surface without points has its default everywhere, so any position gives the same
    // result.
    EXPECT_EQ(Get<ICaptureCurve>("curve").GetValue().Evaluate(2), 0.5);
    EXPECT_EQ(Get<ICaptureSurface>("surface").GetValue().Evaluate(1, 2), 3);
    EXPECT_EQ(Text("title"), "Hello");
    EXPECT_STREQ(Get<ICaptureCustomProperty>("property").GetInfo().GetName(), "Blob");
}

// The list decides the maximum: min 1 and three texts give 1 + 3 - 1 = 3, and value 2 shows the
// text at index 2 - 1, which is b. Changing the list later changes the texts at once.
TEST_F(ModelFactory, AnEnumerationFollowsItsList) {
    ASSERT_TRUE(Load(R"(<PARAM id="fits" type="enumeration" min="1" enum_values="a;b;c"/>)"));
    EXPECT_EQ(Warnings(), Texts{});
    EXPECT_EQ(Value("fits.max"), 3);
    EXPECT_EQ(TextOf("fits", 2), "b");
    String("fits.enum_values").SetValue("x;y;z");
    EXPECT_EQ(TextOf("fits", 2), "y");

    // A maximum of 5 would need six texts from 0 on. With three of them it is lowered to 2 and a
    // warning is logged.
    ASSERT_TRUE(Load(R"(<PARAM id="cut" type="enumeration" max="5" enum_values="a;b;c"/>)"));
    EXPECT_EQ(Value("cut.max"), 2);
    EXPECT_EQ(Warnings(),
              Texts{"the number of values in the enumeration list is different from specified min/max range"});
}

// The format is the middle of a printf conversion, without the percent sign and the letter. So
// +06.1 turns 1.5 into +001.5: a sign, zeros as padding and six characters in all. A percent sign,
// a second point, a space or a huge width is refused.
TEST_F(ModelFactory, OnlyAWellFormedValueFormatIsUsed) {
    const struct {
        std::string format;
        const char* text; // null when refused
    } cases[] = {{".2", "1.50"},     {"", "1.500000"}, {"+06.1", "+001.5"},    {"%.2f", nullptr},
                 {"1.2.3", nullptr}, {"5 5", nullptr}, {"2000000000", nullptr}};
    for (const auto& [format, text] : cases) {
        ASSERT_TRUE(Load("<PARAM id='p' content='{value}!' value_format='" + format + "'/>"));
        // A refused format falls back to the default text 1.5. The exclamation mark comes from
        // content and shows that the rest of the pattern is still applied.
        EXPECT_EQ(TextOf("p", 1.5), std::string(text ? text : "1.5") + "!") << format;
        EXPECT_EQ(Warnings(), text ? Texts{} : Texts{"PARAM, '" + format + "' : Invalid value format. Using default."});
        model.Clear();
        log.Clear();
    }
    // The width asks for 9999 characters, so this checks that the text is kept below 512.
    ASSERT_TRUE(Load("<PARAM id='p' value_format='9999.999'/>"));
    EXPECT_LT(TextOf("p", 1.5).size(), 512u);
}

TEST_F(ModelFactory, AliveIsPublishedOnceAndSwitchesTheModel) {
    // The name has to be known as referenced before the model element starts, because that is when
    // its attributes are read.
    factory.GetReferencedNames().Expose("alive");
    factory.StartModelElement(CNamedAttributes());
    // Load goes through the model element again; a second attempt to add alive would show up as an
    // error about a taken identifier.
    ASSERT_TRUE(Load("", true));
    EXPECT_EQ(Errors(), Texts{});
    EXPECT_EQ(TextOf("alive", Value("alive")), "alive");
    Param("alive").SetValue(0);
    EXPECT_FALSE(model.IsEnabled());
}

// An attribute made of a proxy's name and _refresh_time wins over the general refresh_time_ms, so
// fast gets 10 and other gets 40. The proxies have to be in the model before the element starts.
TEST_F(ModelFactory, TheModelElementSetsTheRefreshTimesOfProxies) {
    auto& origin = model.Own(std::make_unique<CCaptureParam>());
    for (const char* id : {"fast", "other"})
        model.AddParamWithTimerProxy(id, new CCaptureParamTimerProxy(&origin, &timers), nullptr, true);
    factory.StartModelElement(CNamedAttributes{{"refresh_time_ms", "40"}, {"fast_refresh_time", "10"}});
    for (const auto& [id, time] : {std::pair{"fast", 10}, {"other", 40}})
        EXPECT_EQ(Runtime::QueryInterface<Core::IRefreshTime>(Find<Runtime::IDynamicObject>(id))->GetRefreshTime(),
                  time);
}

// Each attribute acts on its target whether or not it gets a parameter: reverse is applied, but
// e.reverse is not made because nobody refers to it.
TEST_F(ModelFactory, SwitchAttributesArePublishedOnlyWhenReferenced) {
    auto& link = model.Own(std::make_unique<CCaptureParamLink>());
    auto& proxy = model.Own(std::make_unique<CCaptureParamTimerProxy>(&model.GetNullParam(), &timers));
    const CNamedAttributes attributes{
        {"id", "e"}, {"enabled", "FALSE"}, {"reverse", "true"}, {"refresh_time_ms", "20"}};
    factory.ExposeIdList("e.enabled;e.refresh_time_ms");

    EXPECT_TRUE(factory.ReadEnabledAttribute(link, attributes));
    EXPECT_TRUE(factory.ReadReverseAttribute(link, attributes));
    EXPECT_TRUE(factory.ReadRefreshTimeAttribute(proxy, attributes));
    EXPECT_EQ(NamesIn(model.GetObjects()), (Names{"e.enabled", "e.refresh_time_ms"}));
    // The link is still enabled although the attribute says FALSE: in capitals the word does not
    // switch it off.
    EXPECT_TRUE(link.IsEnabled() && link.IsReverse());
    EXPECT_EQ(Value("e.refresh_time_ms"), 20);
    // The value comes from the attribute, but the default stays the general one, so a reset does
    // not return to 20.
    EXPECT_EQ(Param("e.refresh_time_ms").GetInfo().GetDefault(), kDefaultRefreshTime);

    Param("e.enabled").SetValue(0);
    // Refresh times are whole milliseconds and the fraction is cut, so 2.7 becomes 2.
    Param("e.refresh_time_ms").SetValue(2.7);
    EXPECT_FALSE(link.IsEnabled());
    EXPECT_EQ(proxy.GetRefreshTime(), 2);
    // Reading the attribute again fails, since e.enabled is already taken.
    EXPECT_FALSE(factory.ReadEnabledAttribute(link, attributes));
}

// Connections are queued before their objects exist and are run by Load. A null name, an object of
// the wrong type and a read-only parameter used as target each fail with their own message, and
// the valid one queued last is still made.
TEST_F(ModelFactory, EveryConnectionIsTriedAndNamesWhatIsWrong) {
    auto& link = model.Own(std::make_unique<CCaptureParamLink>());
    factory.QueueConnect(nullptr, link, &CCaptureParamLink::SetSource);
    factory.QueueConnect("text", link, &CCaptureParamLink::SetSource);
    factory.QueueConnect("later.capturing", link, &CCaptureParamLink::SetTarget);
    factory.QueueConnect("later", link, &CCaptureParamLink::SetSource);

    EXPECT_FALSE(Load(R"(<STRING id="text"/><PARAM id="later"/>)"));
    EXPECT_EQ(link.GetSource(), &Param("later"));
    EXPECT_EQ(link.GetTarget(), nullptr);
    EXPECT_EQ(Errors(), (Texts{": Unknown identifier (object does not exist).",
                               "text: Unknown read only parameter identifier (wrong object type).",
                               "later.capturing: Unknown parameter identifier (wrong object type).", kParsingFailed}));
}

TEST_F(ModelFactory, WhatIsBoundToAnItemLetsGoWhenTheItemIsRemoved) {
    // Connect takes a reference and so cannot be told that there is nothing. That is why it is
    // queued with a parameter to fall back on.
    struct CWidget {
        void Connect(ICaptureParam& param) { shown = &param; }
        ICaptureParam* shown = nullptr;
    } widget;
    auto& link = model.Own(std::make_unique<CCaptureParamLink>());
    ASSERT_TRUE(Load(R"(<STRING id="taken" default="outer"/>)"));

    auto item = std::make_unique<CSkinModel>(&timers, &invoker);
    // The item is a model of its own that publishes its objects in the outer one. The parse fails
    // because taken exists there already, yet c[0].p is published and counts as persistent.
    EXPECT_FALSE(
        CSkinModelFactory(&log, parser, *item, &model)
            .ParseModelText(
                R"(<MODEL><PARAM id="c[0].p" persistent="true"/><STRING id="taken" persistent="true"/></MODEL>)",
                false));
    EXPECT_EQ(NamesIn(model.GetPersistentObjects()), Names{"c[0].p"});

    factory.QueueConnect("c[0].p", link, &CCaptureParamLink::SetSource);
    factory.QueueConnect("c[0].p", widget, &CWidget::Connect, model.GetNullParam());
    ASSERT_TRUE(Load(R"(<GROUP id="g" object_ids="c[0].p;taken"/>)"));
    EXPECT_EQ(widget.shown, &Param("c[0].p"));

    // The objects must leave the outer model before the item that owns them is destroyed, so that
    // links, widgets and groups can let go of objects that still exist.
    RemoveObjectsOfModel(model, *item);
    item.reset();
    EXPECT_FALSE(Has("c[0].p"));
    // Without a fallback the setter gets null; with one, the widget is connected to the null
    // parameter instead.
    EXPECT_EQ(link.GetSource(), nullptr);
    EXPECT_EQ(widget.shown, &model.GetNullParam());
    EXPECT_EQ(NamesIn(Get<IObjectsGroup>("g").GetObjects()), Names{"taken"});
    // Removal goes by object and not by name, so the string of the outer model survives although
    // the item used the same identifier.
    EXPECT_EQ(Text("taken"), "outer");
}

TEST_F(ModelFactory, APartialBuildOnlyLinks) {
    Texts steps;
    const auto queueSteps = [&] {
        const auto step = [&steps](const char* name) {
            return std::make_unique<Core::TLambdaReturnCommand<bool>>([&steps, name] {
                steps.push_back(name);
                return true;
            });
        };
        // Queued in the wrong order on purpose: the kind of command decides when it runs, not the
        // order of the calls.
        factory.QueueLinkCommand(step("link"));
        factory.QueueCountCommand([&steps] { steps.push_back("count"); });
        factory.QueuePreLinkCommand(step("pre-link"));
    };

    queueSteps();
    // A partial build neither runs count commands nor enables the model. It drops them too, or
    // count would appear twice in the steps after the full build.
    EXPECT_TRUE(factory.BuildModel(true));
    EXPECT_FALSE(model.IsEnabled());
    queueSteps();
    EXPECT_TRUE(factory.BuildModel(false));
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_EQ(steps, (Texts{"pre-link", "link", "pre-link", "count", "link"}));
}

TEST_F(ModelFactory, TheFirstFactoryOfAnActionTypeIsKept) {
    struct CRefusingFactory : ICustomActionFactory {
        // Hands back the previous context, so a caller can put it back later.
        Core::IMessageLog* SetContext(Core::IMessageLog* log) override { return std::exchange(context, log); }
        ICustomAction* Create(const Containers::IConstNamedAttributes&) const override { return nullptr; }
        Core::IMessageLog* context = nullptr;
    } first;

    EXPECT_TRUE(factory.RegisterCustomActionFactory("Beep", &first, false));
    // Nothing here deletes the refused factories: they are passed with true, unlike first, which
    // is a local of this test.
    EXPECT_FALSE(factory.RegisterCustomActionFactory("Beep", new CRefusingFactory, true));
    EXPECT_FALSE(factory.RegisterCustomActionFactory("", new CRefusingFactory, true));
    EXPECT_EQ(factory.FindCustomActionFactory("Beep"), &first);
    EXPECT_EQ(first.context, &log);
    // first ends with the test body while the factory belongs to the fixture, so it has to be
    // unregistered here.
    EXPECT_TRUE(factory.UnregisterCustomActionFactory("Beep"));
    EXPECT_FALSE(factory.UnregisterCustomActionFactory("Beep"));
}

} // namespace
} // namespace Quarx::Testing
