/*
 * Runs scripts against a small model of parameters, strings, curves, events and collections, and
 * checks what they read, change and raise. A skin fills its model, registers the objects with the
 * engine and builds the scripts; commands then run one at a time and leave their result in the
 * string `shown`. Tests that change the model between registering and building call the two steps
 * separately. The rest covers how script types are registered, how long handles and callbacks
 * live, and what is left after disconnecting.
 */
#include "datamodel/Collection.h"
#include "datamodel/actions/Action.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureParam.h"
#include "datamodel/objects/CaptureString.h"
#include "datamodel/objects/CaptureSurface.h"
#include "foundation/runtime/DynamicObjectsDictionary.h"
#include "foundation/system/MemMessageLog.h"
#include "script/ASAppScriptEngineFactory.h"
#include "script/engine/ASEngine.h"
#include "script/proxies/ASProxyTypes.h"
#include "tests/script/ScriptFault.h"
#include "tests/support/locale/CommaLocale.h"
#include "tests/support/main/TestFiles.h"

#include <angelscript.h>
#include <gmock/gmock.h>

namespace Quarx::AppEngine {
namespace {

using namespace DataModel;
using namespace DataModel::Objects;
using namespace testing;

/// Makes and removes its items through the two functions, between its two events.
class CTestCollection : public IConstCollection {
public:
    using ItemFunction = std::function<void(int index)>;

    // `remove` may be null for a collection that never shrinks.
    CTestCollection(ItemFunction add, ItemFunction remove) : m_add(std::move(add)), m_remove(std::move(remove)) {}

    // Adds upwards and removes downwards, one item at a time: from 1 to 3 it adds items 1 and 2,
    // from 3 to 2 it removes item 2. The count has already moved on when the function runs. Both
    // events are raised even if the count stays the same.
    void SetCount(int count) {
        m_changing.Notify(count);
        while (m_count < count)
            m_add(m_count++);
        while (m_count > count)
            m_remove(--m_count);
        m_changed.Notify();
    }

    int GetCount() const override { return m_count; }
    void Disconnect() override {}
    bool PreCompile() override { return true; }
    Core::TIArgEventProvider<int>& GetCountChangingEvent() const override { return m_changing; }
    Core::IEventProvider& GetCountChangedEvent() const override { return m_changed; }

private:
    ItemFunction m_add;
    ItemFunction m_remove;
    int m_count = 0;
    // Mutable because the const getters hand out the events for listeners to connect to.
    mutable Core::TArgEventProvider<int> m_changing;
    mutable Core::CEventProvider m_changed;
};

/// A model with its script engine. Scripts report through the text `shown`.
class CSkin {
public:
    // Enters the object in the model under the one interface given, and that interface decides
    // what scripts may do with it: entered as `IConstCaptureParam`, a parameter cannot be
    // assigned. Pass false for `owned` when something else deletes the object.
    template <class Interface, class Object>
    Object& Add(const std::string& id, Object* object, bool owned = true) {
        auto* entry = new Runtime::CDynamicObject;
        entry->AddInterface<Interface>(object, owned);
        model.AddEntry(id.c_str(), entry, true);
        return *object;
    }

    CCaptureParam& AddParam(const std::string& id, double value = 0) {
        return Add<ICaptureParam>(id, new CCaptureParam(CParamInfo(kParamTypeReal, -100, 100, value)));
    }

    // Not owned: the event belongs to a parameter or to the test itself.
    void AddEvent(const std::string& id, Core::IEventProvider& event) { Add<Core::IEventProvider>(id, &event, false); }

    /// Item i has the parameter `v`, which starts at 10 + i.
    CTestCollection& AddList(const std::string& id) {
        // Captured by copy, here and below, because the collection calls its functions long after
        // this method has returned.
        const auto item = [id](int index) { return id + "[" + std::to_string(index) + "].v"; };
        return Add<IConstCollection>(id, new CTestCollection([=, this](int i) { AddParam(item(i), 10 + i); },
                                                             [=, this](int i) { model.RemoveEntry(item(i).c_str()); }));
    }

    bool Build(const char* module = nullptr) {
        engine->RegisterObjects(&model);
        return BuildRegistered(module);
    }

    // Builds without registering again, so a test can change the model after its objects were
    // registered. The steps stop at the first that fails, and without a module only the commands
    // are compiled.
    bool BuildRegistered(const char* module = nullptr) {
        return (!module || engine->AddScriptText("main.as", module, &log)) && engine->SetModel(&model) &&
               engine->Build(&log);
    }

    /// What the script left in `shown`: "exception" when it raised one, nothing when it does not compile.
    std::string Run(const std::string& script) {
        // Cleared first, so a script that does not compile shows nothing instead of the previous
        // result.
        shown.SetValue("");
        // The added semicolon lets a case leave out its last one.
        const std::string guarded = "try { " + script + "; } catch { shown = \"exception\"; }";
        Core::ICommand* command = engine->CreateCommand(guarded.c_str(), nullptr);
        // `Log` then tells only about the build of this script, which is what a failing case
        // prints.
        log.Clear();
        engine->Build(&log);
        command->Execute();
        return shown.GetValue();
    }

    std::string Log() const {
        std::string text;
        for (const auto& message : log.GetMessages())
            text += std::string(message.text.View()) + "\n";
        return text;
    }

    CoreUtilities::CMemMessageLog log;
    CDynamicObjectsDictionary model;
    // Enters itself in `model`, which must therefore be declared before it. The engine comes last
    // and so is destroyed while the model still exists.
    CCaptureString& shown = Add<ICaptureString>("shown", new CCaptureString);
    std::unique_ptr<IAppScriptEngine> engine{
        AppEngineAngelScript::CASAppScriptEngineFactory::Instance().CreateScriptEngine()};
};

// `testing::Test` has a `Run` of its own, so the one of the skin has to be called as `CSkin::Run`.
class SkinScripts : public Test, protected CSkin {
protected:
    struct SCase {
        const char* script;
        const char* shown;
    };

    // The cases share one engine and one model and run in order: values, handles and callbacks
    // left by one case are there for the next.
    void Expect(std::initializer_list<SCase> cases) {
        for (const auto& [script, expected] : cases)
            EXPECT_EQ(CSkin::Run(script), expected) << script << "\n" << Log();
    }
};

TEST_F(SkinScripts, ACommandCallsAnIncludedFunctionThatSetsAParameter) {
    const Testing::CTemporaryFolder folder;
    folder.Write("library/boost.as", "void boost(Qx::Param& target) { target += 500; }");
    const auto path = folder.Write("main.as", "#include \"library/boost.as\"\n");
    auto& gain = AddParam("gain");
    int changes = 0;
    const Core::CConnection listener(gain.GetValueChangedEvent(), [&] { ++changes; });

    Core::ICommand* command = engine->CreateCommand("boost(this)", "gain");
    // Not built yet, so this does nothing; otherwise `changes` would not end at 1.
    command->Execute();
    // Adding the same file twice is accepted and does not define `boost` twice.
    ASSERT_TRUE(engine->AddScriptFile(path.c_str(), &log) && engine->AddScriptFile(path.c_str(), &log));
    ASSERT_TRUE(Build()) << Log();
    command->Execute();
    // The 500 added is held to the parameter's upper limit of 100, and the listener hears of it
    // once.
    EXPECT_EQ(gain.GetValue(), 100);
    EXPECT_EQ(changes, 1);
}

TEST_F(SkinScripts, OnlyTheWholeWordThisStandsForTheOwner) {
    // The whole script is one string literal, so the result shows the text as replaced. A letter,
    // digit or underscore next to the word protects it; a dot, bracket or quote does not. With an
    // empty owner the word stays.
    const char* const script = R"(shown = "this.x thisX x.this_ mythis 1this (this)this")";
    Core::ICommand* owned = engine->CreateCommand(script, "k");
    Core::ICommand* ownerless = engine->CreateCommand(script, "");
    ASSERT_TRUE(Build());
    owned->Execute();
    EXPECT_STREQ(shown.GetValue(), "k.x thisX x.this_ mythis 1this (k)k");
    ownerless->Execute();
    EXPECT_STREQ(shown.GetValue(), "this.x thisX x.this_ mythis 1this (this)this");
}

TEST_F(SkinScripts, ABrokenModuleFailsTheBuild) {
    EXPECT_FALSE(Build("\n  int x = nothing;"));
    EXPECT_THAT(Log(), ContainsRegex(R"(Error: .* in main\.as\(2:11\))"));
}

TEST_F(SkinScripts, ABrokenCommandAndASecondBuildLeaveTheOthersWorking) {
    Core::ICommand* broken = engine->CreateCommand("shown = ", nullptr);
    Core::ICommand* sound = engine->CreateCommand(R"(text += "x"; shown = text)", nullptr);
    EXPECT_FALSE(Build(R"(string text = ">";)"));
    broken->Execute();
    sound->Execute();
    // The broken command fails this build too, but the module's global is not set up anew: `text`
    // goes on from ">x" to ">xx".
    EXPECT_FALSE(engine->Build(&log));
    sound->Execute();
    EXPECT_STREQ(shown.GetValue(), ">xx");
}

TEST_F(SkinScripts, ValuesHaveTheirOperators) {
    int runs = 0;
    AddParam("p");
    AddParam("q", 3);
    Add<IConstCaptureParam>("fixed", new CCaptureParam(CParamInfo(kParamTypeReal, 0, 9, 8)));
    Add<IConstCaptureString>("name", new CConstCaptureString("Ann"));
    Add<ICaptureString>("s", new CCaptureString("s"));
    Add<ICaptureCurve>("curve", new CCaptureCurve);
    Add<ICaptureCurve>("flat", new CCaptureCurve).SetValue(Math::CConstantFunction(4));
    // A new curve returns its argument and a new surface the mean of its two, as the cases with
    // `line` and `mean` show: 0.25 gives 0.25, and 1 and 2 give 1.5.
    Add<IConstCaptureCurve>("line", new CCaptureCurve);
    Add<ICaptureSurface>("surface", new CCaptureSurface).SetValue(Math::CConstantBinaryFunction(9));
    Add<IConstCaptureSurface>("mean", new CCaptureSurface);
    Add<IConstAction>("act", new CAction("", [&] { ++runs; }));
    ASSERT_TRUE(Build("void show(double value) { shown = \"\" + value; }")) << Log();

    // The first case goes 6, 10, 9, 36, 4.5. The long sum is 9 * 1000 + 7 * 100 + 8 * 2 + 8 / 16 =
    // 9716.5, as `fixed` is 8. Assigning to `fixed` does not compile, so nothing is shown. The
    // surface gives 9 before the assignment and 1.5 after it.
    Expect({
        {"p = 6; p += 4; p -= 1; p *= 4; p /= 8; show(p)", "4.5"},
        {"p = true; p++; p++; p--; show(p)", "2"},
        {"p = false; show(p)", "0"},
        {"p = q; p += fixed; show(p)", "11"},
        {"show((fixed + 1) * 1000 + (fixed - 1) * 100 + fixed * 2 + fixed / 16)", "9716.5"},
        {"Qx::ConstParam@ view = q; Qx::Object@ object = q; show(view)", "3"},
        {"fixed = 1; show(1)", ""},
        {R"(shown = name; shown += "-"; shown += name; shown += s)", "Ann-Anns"},
        {R"(string text = name; shown = name + s + (name + "!") + text)", "AnnsAnn!Ann"},
        {"shown = s; shown += shown", "ss"},
        {"curve = flat; show(curve(1))", "4"},
        {"curve = line; curve = curve; show(curve(0.25))", "0.25"},
        {"double before = surface(0, 0); surface = mean; show(before + surface(1, 2))", "10.5"},
        {"act(); act(); show(0)", "0"},
    });
    EXPECT_EQ(runs, 2);
}

TEST_F(SkinScripts, NumbersAreWrittenAndReadInTheCLocaleWhateverTheHostChose) {
    AddParam("p", 2.5);
    ASSERT_TRUE(Build());
    // In force while the commands are compiled as well as run, so the literals in them are read
    // under it too. Read with a decimal comma, "0.25" would end after its first character instead
    // of giving 0.25 and a count of 4.
    const Testing::CCommaLocale locale;
    Expect({{R"(shown = formatFloat(0.5, "", 0, 2) + " " + formatFloat(1234.5, "e", 0, 1) + " " + 1.5 + " " + p)",
             "0.50 1.2e+03 1.5 2.5"},
            {R"(uint read = 0; shown = "" + (parseFloat("0.25", read) * 4) + " " + read)", "1 4"}});
}

TEST_F(SkinScripts, SubObjectsAreMembers) {
    AddParam("a.b", 1);
    AddParam("a.b.default", 2);
    AddParam("a.c.d", 3);
    ASSERT_TRUE(Build()) << Log();
    // 1 + 2 + 3 = 6. `default` is a keyword of the script language, so that entry is reached as
    // `defaultValue`. `a` has no object of its own and can still be held as a `Qx::Object`.
    Expect({{R"(Qx::Param@ b = a.b; Qx::Object@ o = a; b += a.b.defaultValue + a.c.d; shown = "" + (a.b + 0))", "6"}});
}

// A kind's type comes with the first class, member or global of its kind, after its base kinds' types; a script
// reaches the type of a kind that no exposed object has by naming it, and finds it as a full start has it.
TEST(ProxyTypesOnDemand, AKindsTypeComesWithItsFirstObjectOrName) {
    using namespace AppEngineAngelScript;
    AngelScriptEngine::CASEngine engine;
    // Has to be in place before the section below is added and built, as it registers the types
    // that the script names.
    engine.SetNamesListener(RegisterProxyTypesNamedIn);
    ASSERT_TRUE(engine.InitScriptEngine());
    AngelScript::asIScriptEngine& library = *engine.GetEngine();
    const auto registered = [&](const char* type) { return library.GetTypeInfoByDecl(type) != nullptr; };
    RegisterProxyKind(library, EProxyKind::kParam);
    EXPECT_TRUE(registered("Qx::Param") && registered("Qx::ConstParam") && registered("Qx::Object"));
    EXPECT_FALSE(registered("Qx::Surface") || registered("Qx::ConstSurface") || registered("Qx::Event"));

    CoreUtilities::CMemMessageLog log;
    // Names only `Surface` and `CallbackFunc`; `ConstSurface` and `Event` must come along with
    // them.
    ASSERT_TRUE(engine.AddScriptSection("main.as", R"(
        Qx::Surface@ surface;
        void listen(Qx::CallbackFunc@ callback) {}
        bool empty() { return surface is null; })",
                                        &log) &&
                engine.BuildModule(&log));
    EXPECT_TRUE(registered("Qx::Surface") && registered("Qx::ConstSurface") && registered("Qx::Event"));
    EXPECT_FALSE(registered("Qx::String"));
}

TEST_F(SkinScripts, ProxiesConvertToTheirBaseTypesInEveryWayOfPassing) {
    AddParam("plain", 1);
    // Has a part below it, unlike `plain`, so both a parameter with members and one without are
    // converted.
    AddParam("owner", 2);
    AddParam("owner.part");
    AddList("list").SetCount(1);
    ASSERT_TRUE(Build(R"(
        void byConstant(const Qx::ConstParam& value) { shown += "" + (value + 0); }
        void byReference(Qx::ConstParam& value) { byConstant(value); }
        void byHandle(const Qx::ConstParam@ value) { byConstant(value); }
        Qx::ConstParam@ view(Qx::Param& value) { return value; })"))
        << Log();
    // Each digit group is one value: "1210" is 1, 2 and 10, the last being the list's first item.
    Expect({
        {"byConstant(plain); byConstant(owner); byConstant(list[0].v)", "1210"},
        {"byReference(plain); byReference(owner); byReference(list[0].v)", "1210"},
        {"byHandle(plain); byHandle(owner); byHandle(list[0].v)", "1210"},
        {"byHandle(view(owner)); byHandle(cast<Qx::ConstParam>(plain))", "21"},
        {"array<Qx::Param@> all = {plain, owner}; byConstant(all[1]); if (owner > 1) byConstant(plain)", "21"},
    });
}

TEST_F(SkinScripts, ElementsFollowTheirCollection) {
    auto& list = AddList("list");
    // While the list is empty, this entry tells the registration what an item looks like. It is
    // gone again before the first real item is added.
    AddParam("list[].v");
    engine->RegisterObjects(&model);
    model.RemoveEntry("list[].v");
    list.SetCount(2);
    ASSERT_TRUE(BuildRegistered("Qx::Param@ held;")) << Log();

    // Indices are checked when the script runs: `list[2]` compiles and then raises an exception.
    Expect({{R"(shown = "" + (list[1].v + 0))", "11"}, {"list[2].v = 1", "exception"}});
    list.SetCount(12);
    // `held` and `list[2].v` are the same parameter, so the increment shows in both: 13 + 21 = 34.
    Expect({{R"(@held = list[2].v; held++; shown = "" + (list[2].v + list[11].v))", "34"}});
    list.SetCount(2);
    Expect({{"held = 1", "exception"}, {R"(shown = "" + (list[1].v + 0))", "11"}});
    list.SetCount(3);
    // A new item 2 is there with its starting value of 12, but a handle to the removed one stays
    // dead and is not tied to its successor.
    Expect({{"held = 1", "exception"}, {R"(shown = "" + (list[2].v + 0))", "12"}});
}

TEST_F(SkinScripts, NestedCollectionsGrow) {
    std::vector<CTestCollection*> rows;
    // Runs inside the outer collection's `SetCount`, so a row raises its own events between the
    // two events of the grid.
    const auto addRow = [&](int index) {
        rows.push_back(&AddList("grid[" + std::to_string(index) + "].row"));
        rows.back()->SetCount(1);
    };
    auto& grid = Add<IConstCollection>("grid", new CTestCollection(addRow, nullptr));
    grid.SetCount(1);
    ASSERT_TRUE(Build()) << Log();
    grid.SetCount(2);
    rows[1]->SetCount(3);
    Expect({{R"(shown = "" + (grid[1].row[2].v + 0))", "12"}, {"grid[0].row[2].v = 0", "exception"}});
}

/// Commands have no log, so the texts of exceptions are heard from a global's initialiser, which runs inside `Build`.
TEST(SkinScriptExceptions, NameTheirCause) {
    // The last two pass arrays that are too short: a light's position takes four numbers and the
    // shininess one.
    const Testing::SScriptFault cases[] = {
        {"Qx::Param@ held = list[1].v; shrink(); held += 1;", "Dead object access"},
        {"list[2].v = 1;", "Index out of bounds"},
        {"glLightfv(GL_LIGHT0, GL_POSITION, array<float> = {1, 2, 3});", "Index out of bounds"},
        {"glMaterialiv(GL_FRONT, GL_SHININESS, array<int>());", "Index out of bounds"},
    };
    for (const auto& [body, exception] : cases) {
        // A new skin for each case, as the failed build and the shrunken list would spoil the
        // next.
        CSkin skin;
        auto& list = skin.AddList("list");
        list.SetCount(2);
        skin.Add<IConstAction>("shrink", new CAction("", [&] { list.SetCount(1); }));
        skin.engine->ImportLibrary("OpenGL");
        // The exception in the initialiser makes the build itself fail.
        EXPECT_FALSE(skin.Build((std::string("int run() { ") + body + " return 0; } int result = run();").c_str()));
        EXPECT_THAT(skin.Log(), HasSubstr(exception)) << body;
    }
}

TEST_F(SkinScripts, CallbacksRunNestedInTheScriptThatCausedThem) {
    auto& level = AddParam("level");
    AddEvent("level.changed", level.GetValueChangedEvent());
    ASSERT_TRUE(Build(R"(
        void report() { int64 sum; eval("20 + 1").retrieve(sum); shown += "" + sum; }
        void once() { shown += "once"; level.changed -= once; }
        class Listener { string name; Listener(string n) { name = n; } void hear() { shown += name; } }
        Listener a("a");
        Listener b("b");)"))
        << Log();

    // `report` is connected twice in the second case: two calls, then one after a removal, make
    // "212121". Removing more than there is, or adding null, does nothing. `once` removes itself
    // while its event is being raised. A new `CallbackFunc` for the same object and method is
    // enough to remove an earlier one.
    Expect({
        {R"(int n = 7; string s = "kept"; level.changed += report; level = 1; shown += s + n)", "21kept7"},
        {"level.changed += report; level++; level.changed -= report; level++", "212121"},
        {"level.changed -= report; level.changed -= report; level.changed += null; level++", ""},
        {"level.changed += once; level++; level++", "once"},
        {"level.changed += Qx::CallbackFunc(a.hear); level.changed += Qx::CallbackFunc(b.hear); level++", "ab"},
        {"level.changed -= Qx::CallbackFunc(a.hear); level++", "b"},
    });
    shown.SetValue("");
    // `b` is still connected here, so the empty text is due to the missing script and not to a
    // missing callback.
    level.SetValue(50);
    EXPECT_STREQ(shown.GetValue(), "") << "outside a script no callback runs";
}

// The script library counts the references to each object and function, and ends the host when one passes a million.
TEST_F(SkinScripts, AnEventTakesABoundedNumberOfCallbacksAndReferences) {
    auto& level = AddParam("level");
    AddEvent("level.changed", level.GetValueChangedEvent());
    ASSERT_TRUE(Build(R"(
        void report() { shown += "r"; }
        class Listener { void hear() { shown += "h"; } }
        Listener a;
        array<Listener@> kept;)"))
        << Log();

    // The loops ask for one more than a million. The event has to refuse with an exception before
    // the library's own limit is passed, since that would end the whole test program.
    Expect({
        // Within the array's bound, the delegate's own reference to its object is the one too many.
        {"kept.resize(99999); for (uint i = 0; i < kept.length(); i++) @kept[i] = a; "
         "try { level.changed += Qx::CallbackFunc(a.hear); } catch { shown = \"at the callback\"; } kept.resize(0)",
         "at the callback"},
        {"for (int i = 0; i < 1000001; i++) level.changed += report", "exception"},
        {"for (int i = 0; i < 1000001; i++) level.changed += Qx::CallbackFunc(a.hear)", "exception"},
        {"kept = array<Listener@>(200000, a); level.changed -= report; level.changed += Qx::CallbackFunc(a.hear)",
         "exception"},
    });
    // After the refusals the engine must still run scripts as usual.
    EXPECT_EQ(CSkin::Run(R"(kept.resize(0); shown = "on")"), "on");
}

TEST_F(SkinScripts, ACallbackHearsTheScriptOfAnotherSkin) {
    auto& level = AddParam("level");
    AddEvent("changed", level.GetValueChangedEvent());
    ASSERT_TRUE(Build(R"(void report() { shown = "heard"; })"));
    CSkin::Run("changed += report");

    CSkin other;
    // The level stays with the first skin, so the second must not delete it.
    other.Add<ICaptureParam>("shared_level", &level, false);
    ASSERT_TRUE(other.Build());
    other.Run("shared_level = 5");
    // The change was made while a script was running, and that is enough: it need not be a script
    // of the skin whose callback it is.
    EXPECT_STREQ(shown.GetValue(), "heard");
}

TEST_F(SkinScripts, ObjectsThatCannotBeDeclaredAreLeftOutAlone) {
    Core::CEventProvider event;
    // Lists without items give nothing from which an item's type could be made.
    AddList("nothing");
    AddList("group.nothing");
    for (const char* id : {"first", "second"}) {
        AddEvent(id, event);
        AddParam(std::string(id) + ".count", 2);
    }
    // Keywords, names already taken by the language, its library or OpenGL, and IDs that are no
    // proper names. Each is left out without failing the build or taking its neighbours along.
    for (const char* id : {"in", "my-knob", "2nd", "print", "sin", "string", "array", "GLenum", "GL_ONE", "group.int",
                           "first.opAddAssign", "group.string", "", "x..y", "x[1", "x[1]y", "[0]", "x."})
        AddParam(id);
    // These 1100 members are more than one object gets. The first can be used, while `p2099` is
    // not declared, so the script naming it does not compile.
    for (int index = 1000; index < 2100; ++index)
        AddParam("wide.p" + std::to_string(index), 5);
    ASSERT_TRUE(engine->ImportLibrary("OpenGL"));
    ASSERT_TRUE(Build()) << Log();

    Expect(
        {{R"(shown = "" + (first.count + second.count + wide.p1000))", "9"}, {R"(wide.p2099 = 1; shown = "ran")", ""}});
}

TEST_F(SkinScripts, AModelThatDiffersFromTheRegisteredOneKeepsTheLayout) {
    auto& list = AddList("list");
    list.SetCount(2);
    for (const char* id : {"g.b", "g.gone", "g.z"})
        AddParam(id, 1);
    engine->RegisterObjects(&model);
    model.RemoveEntry("g.gone");
    // These would come before or between the registered names. Their value of 50 would show in the
    // sum if members were found by their place in the changed model: the right one is 1 + 1 + 11 =
    // 13.
    for (const char* id : {"a", "g.a", "list[1].a", "zz"})
        AddParam(id, 50);
    ASSERT_TRUE(BuildRegistered()) << Log();

    // `g.gone` is still declared, so using it fails only when the script runs. `zz` came after the
    // registration and does not compile.
    Expect({
        {R"(shown = "" + (g.b + g.z + list[1].v))", "13"},
        {"g.gone = 1", "exception"},
        {R"(zz = 1; shown = "ran")", ""},
    });
}

TEST_F(SkinScripts, OpenGLHasItsConstants) {
    ASSERT_TRUE(engine->ImportLibrary("OpenGL"));
    ASSERT_TRUE(Build()) << Log();
    // The second constant has all 32 bits set and would be written as -1 if its type were signed.
    Expect({{R"(shown = "" + GL_ALL_ATTRIB_BITS + " " + GL_CLIENT_ALL_ATTRIB_BITS + " " + GL_TRIANGLES)",
             "1048575 4294967295 4"}});
}

TEST_F(SkinScripts, AfterDisconnectNothingRunsAndNothingListens) {
    // Goes away before the fixture's engine does, so the engine must have let go of it by then.
    Core::CEventProvider event;
    AddEvent("changed", event);
    AddList("list").SetCount(1);
    Core::ICommand* command = engine->CreateCommand(R"(shown += "ran")", nullptr);
    ASSERT_TRUE(Build(R"(
        class Keeper {
            Qx::Param@ held = list[0].v;
            Keeper@ cycle;
            void hear() {}
            ~Keeper() { shown = "too late"; }
        }
        Keeper keeper;)"))
        << Log();
    // The keeper now refers to itself, so counting references alone would never free it, and the
    // event holds a callback to it.
    CSkin::Run("@keeper.cycle = keeper; changed += Qx::CallbackFunc(keeper.hear)");
    EXPECT_TRUE(event.HasListeners());

    engine->Disconnect();
    command->Execute();
    // The command did not run, and the keeper's destructor did not write to the model either.
    EXPECT_STREQ(shown.GetValue(), "");
    EXPECT_FALSE(event.HasListeners());
    EXPECT_FALSE(engine->Build(&log));
}

} // namespace
} // namespace Quarx::AppEngine
