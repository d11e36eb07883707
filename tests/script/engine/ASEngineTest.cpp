// The 32-bit build runs these tests too, with the JIT compiler attached.

#include "script/engine/ASEngine.h"

#include "foundation/system/MemMessageLog.h"
#include "platform/system/Clock.h"
#include "script/engine/ASCommand.h"
#include "script/engine/ASContextAttention.h"
#include "tests/script/ScriptFault.h"

#include <angelscript.h>
#include <angelscript/scriptfile.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

namespace Quarx::AngelScriptEngine {
namespace {

using namespace AngelScript;
using namespace testing;
using CoreUtilities::CMemMessageLog;

std::vector<std::string> Messages(const CMemMessageLog& log, int kind) {
    std::vector<std::string> texts;
    for (const auto& message : log.GetMessages()) {
        if (message.kind == kind)
            texts.emplace_back(message.text.View());
    }
    return texts;
}

class ScriptEngine : public Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.InitScriptEngine()); }

    bool Build(const char* text) {
        return m_engine.AddScriptSection("main.as", text, &m_log) && m_engine.BuildModule(&m_log);
    }

    std::string Text(const char* snippet) {
        std::string result = "did not run";
        m_engine.ExecuteString(snippet, &result, m_engine.GetEngine()->GetTypeIdByDecl("string"), &m_log);
        return result;
    }

    std::vector<std::string> Errors() const { return Messages(m_log, CMemMessageLog::kError); }

    CMemMessageLog m_log;
    CASEngine m_engine;
};

TEST_F(ScriptEngine, MessagesCarryKindAndPlace) {
    EXPECT_FALSE(Build("void f() {\n    unknown = 1;\n}"));
    EXPECT_THAT(Errors(), ElementsAre(AllOf(StartsWith("Error: "), EndsWith(" in main.as(2:5)"))));
    EXPECT_FALSE(m_engine.BuildModule()) << "a failed build stays failed";

    m_log.Clear();
    EXPECT_FALSE(m_engine.ExecuteString("int i = 1.5; int zero = 0; print(\"hello\");\ni /= zero;", &m_log));
    EXPECT_THAT(Messages(m_log, CMemMessageLog::kWarning), ElementsAre(StartsWith("Warning: ")));
    EXPECT_THAT(Messages(m_log, CMemMessageLog::kInfo), Contains("hello"));
    EXPECT_THAT(Errors(), ElementsAre("Exception: Divide by zero in _LocalScript_(2:1)"));

    m_log.Clear();
    EXPECT_FALSE(m_engine.AddScriptFile("/no/such/file.as", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("/no/such/file.as")));
}

/// The names that scripts know of the engine: global functions, types, function definitions and properties, and the
/// methods of string and array, which other add-ons extend.
std::set<std::string> KnownNames(const asIScriptEngine& library) {
    std::set<std::string> names;
    for (asUINT index = 0; index < library.GetGlobalFunctionCount(); ++index)
        names.insert(library.GetGlobalFunctionByIndex(index)->GetName());
    for (asUINT index = 0; index < library.GetObjectTypeCount(); ++index)
        names.insert(library.GetObjectTypeByIndex(index)->GetName());
    for (asUINT index = 0; index < library.GetFuncdefCount(); ++index)
        names.insert(library.GetFuncdefByIndex(index)->GetName());
    for (asUINT index = 0; index < library.GetGlobalPropertyCount(); ++index) {
        const char* name = nullptr;
        library.GetGlobalPropertyByIndex(index, &name);
        names.insert(name);
    }
    for (const char* type : {"string", "array"}) {
        const asITypeInfo* const info = library.GetTypeInfoByName(type);
        for (asUINT index = 0; info && index < info->GetMethodCount(); ++index)
            names.insert(info->GetMethodByIndex(index)->GetName());
    }
    return names;
}

// An engine starts with string and array: a script reaches every other add-on, and the framework's functions, only by
// naming one of its names, and a text that names one finds it registered as if all were.
TEST(ScriptAddOnsOnDemand, EachNameOfAFullStartRegistersWhatItNames) {
    CASEngine full;
    ASSERT_TRUE(full.InitScriptEngine());
    const std::set<std::string> base = KnownNames(*full.GetEngine());
    full.RegisterEveryAddOn();
    std::vector<std::string> added;
    std::ranges::set_difference(KnownNames(*full.GetEngine()), base, std::back_inserter(added));
    ASSERT_THAT(added, IsSupersetOf({"dictionary", "sin", "split", "print", "eval", "ref", "file"}));
    for (const std::string& name : added) {
        CASEngine engine;
        ASSERT_TRUE(engine.InitScriptEngine());
        engine.RegisterAddOnsNamedIn("// " + name + "\n");
        EXPECT_TRUE(KnownNames(*engine.GetEngine()).contains(name)) << name;
    }
}

TEST(ScriptAddOnsOnDemand, AScriptRunsWithWhatItNamesAndTheEngineLeavesTheRestOut) {
    const struct {
        const char* body;
        std::string answer;
        const char* absent;
    } cases[] = {
        {R"s(int[] a = {3, 1, 2}; a.sortAsc(); return "" + (a[0] + a.length());)s", "4", "dictionary"},
        {R"s(dictionary d = {{"a", 1}}; int64 v = 0; d.get("a", v); return "" + v;)s", "1", "file"},
        {R"s(return "" + "1,2,3".split(",").length();)s", "3", "dictionary"},
        {R"s(return join({"a", "b"}, "-");)s", "a-b", "dictionary"},
        {R"s(return "" + floor(2.5f);)s", "2", "any"},
        {R"s(any a; a.store(5); int64 v = 0; a.retrieve(v); return "" + v;)s", "5", "dictionary"},
        {R"s(ref@ r = null; return "" + (r is null);)s", "true", "dictionary"},
        {R"s(file f; return "" + f.getSize();)s", "-1", "dictionary"},
        {R"s(return "" + (eval("2 + 3") !is null) + exec("int x = 1;");)s", "truetrue", nullptr},
    };
    for (const auto& [body, answer, absent] : cases) {
        CMemMessageLog log;
        CASEngine engine;
        ASSERT_TRUE(engine.InitScriptEngine());
        const std::string text = std::string("string f() { ") + body + " }";
        ASSERT_TRUE(engine.AddScriptSection("main.as", text.c_str(), &log) && engine.BuildModule(&log))
            << body << '\n'
            << ::testing::PrintToString(Messages(log, CMemMessageLog::kError));
        std::string result;
        EXPECT_TRUE(engine.ExecuteString("return f();", &result, engine.GetEngine()->GetTypeIdByDecl("string"), &log));
        EXPECT_EQ(result, answer) << body;
        if (absent) {
            EXPECT_FALSE(engine.GetEngine()->GetTypeInfoByName(absent)) << body;
        }
    }
}

/// Scripts pass the time by calling `advance`, so that no test waits for the budget.
class BoundedScripts : public ScriptEngine {
protected:
    void SetUp() override {
        ScriptEngine::SetUp();
        ASSERT_GE(m_engine.GetEngine()->RegisterGlobalFunction("void advance(double)",
                                                               asMETHOD(Platform::CManualClock, Advance),
                                                               asCALL_THISCALL_ASGLOBAL, &m_clock),
                  0);
    }

    /// The engine goes on after the abort.
    void ExpectUsable() { EXPECT_EQ(Text("return \"still here\";"), "still here"); }

    /// Runs the snippet, which must fail, and answers the errors that it logged.
    std::vector<std::string> ErrorsOfFailedRun(const char* call) {
        m_log.Clear();
        EXPECT_FALSE(m_engine.ExecuteString(call, &m_log)) << call;
        return Errors();
    }

    Platform::CManualClock m_clock;
};

TEST_F(BoundedScripts, ACallThatPassesABoundIsAbortedAtItsLine) {
    ASSERT_TRUE(Build("void Recurse() { Recurse(); }\n"
                      "void Nest() { exec(\"Nest();\"); }\n"
                      "void Spin() {\n    while (true)\n        advance(10);\n}\n"
                      "void Grow(string& text) {\n    while (true)\n        text += text;\n}\n"
                      "string global;\nvoid DoubleGlobal() {\n    global = \"x\";\n    for (;;) global += global;\n}"));
    const struct {
        const char* call;
        Matcher<const std::string&> error;
    } cases[] = {
        // The watchdog's check comes at either line of the loop, as the threads happen to run.
        {"Spin();",
         ContainsRegex(R"(^Error: Script aborted: it ran for longer than 1000 ms in main\.as\((4:5|5:9)\))")},
        // The string refuses to grow, where it would.
        {"string text = \"xxxxxxxxxxxxxxxx\"; Grow(text);",
         StartsWith("Exception: The result would be longer than 16 MiB in main.as(9:9)")},
        {"DoubleGlobal();", StartsWith("Exception: The result would be longer than 16 MiB in main.as(14:14)")},
        // The interpreter and the compiled code stop at different places of the line.
        {"Recurse();", StartsWith("Error: Script aborted: calls are nested more than 10000 deep in main.as(1:")},
        {"Nest();", StartsWith("Error: Script aborted: runs are nested more than 64 deep in main.as(2:15)")}};
    for (const auto& [call, error] : cases) {
        EXPECT_THAT(ErrorsOfFailedRun(call), ElementsAre(error)) << call;
        ExpectUsable();
    }
}

// Long enough, also natively, for the watchdog to stop them for a moment several times; a delegate is held meanwhile.
TEST_F(BoundedScripts, ALongRunWithinItsBoundsGoesOnAfterEachCheck) {
    ASSERT_TRUE(Build("int Sum() {\n    int sum = 0;\n    string text = \"x\";\n"
                      "    for (int i = 0; i < 4000000; i++)\n        sum += i % 7;\n    return sum;\n}\n"
                      "funcdef void F();\nclass Listener {\n    void Hear() {}\n}\nListener listener;\n"
                      "F@ heard = F(listener.Hear);"));
    const char* const snippets[] = {"return Sum();", "return Sum() - (exec(\"Sum();\") ? 0 : 1);"};
    for (const char* snippet : snippets) {
        int sum = 0;
        EXPECT_TRUE(m_engine.ExecuteString(snippet, &sum, asTYPEID_INT32, &m_log)) << snippet;
        EXPECT_EQ(sum, 11999994) << snippet;
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

// On the running clock: the watchdog stops a loop that calls nothing, compiled or not, at one of its lines. A thread
// that waits for a processor longer than the watchdog's first period is stopped before the loop, on its first line.
TEST_F(ScriptEngine, ALoopThatCallsNothingIsStoppedOnTime) {
    m_engine.SetTimeBudget(1);
    EXPECT_FALSE(m_engine.ExecuteString("int i = 0;\nwhile (true)\n    i++;", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("it ran for longer than 1 ms"), ContainsRegex(R"(\([123]:)"))));
}

// Each run has its second from its own start, however far the runs before it moved the clock: it looks as it compiles.
TEST_F(BoundedScripts, EachCallHasABudgetOfItsOwn) {
    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(m_engine.ExecuteString("for (int i = 0; i < 9; ++i) advance(100); compile(\"int x;\");", &m_log))
            << call;
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(BoundedScripts, AProgramMayGiveRunsAnotherBudget) {
    m_engine.SetTimeBudget(5000);
    EXPECT_TRUE(m_engine.ExecuteString("for (int i = 0; i < 40; ++i) advance(100);", &m_log));
    EXPECT_FALSE(m_engine.ExecuteString("while (true) advance(100);", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("it ran for longer than 5000 ms")));
}

TEST_F(BoundedScripts, AGlobalInitialiserThatLoopsFailsTheBuild) {
    EXPECT_FALSE(Build("int Loop() {\n    while (true) advance(100);\n    return 0;\n}\nint global = Loop();"));
    EXPECT_THAT(Errors(),
                Contains("Error: Script aborted: it ran for longer than 1000 ms in main.as(2:5), within int Loop()"));
    ExpectUsable();
}

TEST_F(ScriptEngine, ALogGivenToACallStandsInOnlyForThatCall) {
    CMemMessageLog own;
    m_engine.SetMessageLog(&own);
    m_engine.ExecuteString(R"(print("first"))", &m_log);
    m_engine.ExecuteString(R"(print("second"))");
    EXPECT_THAT(Messages(m_log, CMemMessageLog::kInfo), ElementsAre("first"));
    EXPECT_THAT(Messages(own, CMemMessageLog::kInfo), ElementsAre("second"));

    m_engine.SetMessageLog(nullptr);
    internal::CaptureStdout();
    m_engine.ExecuteString(R"(print("100%s"); print(""))");
    EXPECT_EQ(internal::GetCapturedStdout(), "100%s");
}

TEST_F(ScriptEngine, ScriptsCompileAndRunText) {
    ASSERT_TRUE(Build(R"(
        int counter = 0;
        int returned = 7;
        int get_twice() { return 2 * counter; }
        bytecode@ kept = null;
        string show(any@ value) {
            int64 number;
            return value is null ? "null" : value.retrieve(number) ? "" + number : "no number";
        })"));
    const struct {
        const char* snippet;
        const char* result;
    } cases[] = {
        {R"(return show(eval("1+2;")) + show(eval("1+2")))", "33"},
        {R"x(return show(eval("return any(5);")))x", "5"},
        {R"(return show(eval("returned")))", "null"},
        {R"(return show(eval("1 / counter")))", "null"},
        {R"(int local = 4; bool ran = exec("counter = 20"); return "" + ran + local + twice)", "true440"},
        {R"(int local = 4; bool ran = exec("not a script"); return "" + ran + local)", "false4"},
        {R"(@kept = compile("counter++"); exec(kept); exec(kept); return "" + counter)", "22"},
        {R"(return show(eval(compile("counter++"))) + counter)", "null23"},
        {R"(bytecode@ next = compileEval("++counter"); eval(next); return show(eval(next)))", "25"},
        {R"x(return "" + (compile("(") is null) + (compileEval(")") is null))x", "truetrue"},
        {R"(dictionary d = {{"k", 9}}; return join("a b".split(" "), "-") + int(d["k"]) + sqrt(4) + 'A')", "a-b9265"},
    };
    for (const auto& [snippet, result] : cases)
        EXPECT_EQ(Text(snippet), result) << snippet << PrintToString(Errors());
}

TEST_F(ScriptEngine, AResultOfAnotherTypeIsNotTaken) {
    const auto script = m_engine.Compile("return 2.5", asTYPEID_DOUBLE);
    double result = 0;
    EXPECT_FALSE(script->ExecuteWithResult(&result, asTYPEID_INT64, nullptr));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(script->ExecuteWithResult(&result, asTYPEID_DOUBLE, nullptr));
    EXPECT_EQ(result, 2.5);
}

TEST_F(ScriptEngine, RandStartsFromSeedZero) {
    CoreUtilities::CRandomGenerator reference;
    double value = 0;
    ASSERT_TRUE(m_engine.ExecuteString("return rand()", &value, asTYPEID_DOUBLE));
    EXPECT_DOUBLE_EQ(value, reference.GetDouble(0, 1));
    ASSERT_TRUE(m_engine.ExecuteString("return rand(10, 20)", &value, asTYPEID_DOUBLE));
    EXPECT_DOUBLE_EQ(value, reference.GetDouble(10, 20));
}

TEST_F(ScriptEngine, ScriptsOfTwoEnginesCallEachOther) {
    CASEngine other;
    ASSERT_TRUE(other.InitScriptEngine());
    const auto offer = [](CASEngine& engine, const char* declaration, CASCommand& command) {
        engine.GetEngine()->RegisterGlobalFunction(declaration, asMETHOD(CASCommand, Execute), asCALL_THISCALL_ASGLOBAL,
                                                   &command);
    };
    int steps = 0;
    CASCommand there;
    CASCommand back;
    offer(m_engine, "void there()", there);
    offer(other, "void back()", back);
    ASSERT_TRUE(m_engine.RegisterGlobalProperty("int steps", &steps));
    there.SetScript(other.Compile("back(); back()").release(), true);
    back.SetScript(m_engine.Compile("int local = 100; steps++").release(), true);

    EXPECT_EQ(Text(R"(int local = 5; there(); return "" + local + steps)"), "52");
}

// Through objects, and through dictionaries that hold handles, their own or of what holds them.
TEST_F(ScriptEngine, CyclesAreCollectedOnRequest) {
    ASSERT_TRUE(Build("int destroyed = 0; class Node { Node@ next; dictionary@ d; ~Node() { destroyed++; } }"));
    const char* const cycles[] = {
        "Node node; @node.next = node;",
        "Node node; dictionary d; @node.d = d; @d[\"node\"] = node;",
        "Node node; dictionary d = {{\"node\", @node}}; @node.d = d;",
        "Node node; dictionary d; d.set(\"self\", @d); d.set(\"node\", @node); dictionaryValue v; @v = d; @d[\"v\"] = "
        "v;",
    };
    for (const char* cycle : cycles) {
        EXPECT_EQ(Text(("destroyed = 0; { " + std::string(cycle) + " } return \"\" + destroyed").c_str()), "0")
            << cycle;
        m_engine.GarbageCollectFull();
        EXPECT_EQ(Text(R"(return "" + destroyed)"), "1") << cycle;
    }
}

/// A type of the garbage collector's that holds nothing and counts the collector's looks at its objects' counts:
/// each pass of the collector looks at every object that it holds.
class CWatchedLeaf {
public:
    static void Register(asIScriptEngine& library) {
        library.RegisterObjectType("Leaf", 0, asOBJ_REF | asOBJ_GC);
        library.RegisterObjectBehaviour("Leaf", asBEHAVE_FACTORY, "Leaf@ f()", asFUNCTION(Make), asCALL_CDECL);
        const std::pair<asEBehaviours, const char*> behaviours[] = {
            {asBEHAVE_ADDREF, "void f()"},           {asBEHAVE_RELEASE, "void f()"},
            {asBEHAVE_GETREFCOUNT, "int f()"},       {asBEHAVE_SETGCFLAG, "void f()"},
            {asBEHAVE_GETGCFLAG, "bool f()"},        {asBEHAVE_ENUMREFS, "void f(int&in)"},
            {asBEHAVE_RELEASEREFS, "void f(int&in)"}};
        const asSFuncPtr functions[] = {asFUNCTION(AddRef),  asFUNCTION(Release), asFUNCTION(Count),
                                        asFUNCTION(SetFlag), asFUNCTION(GetFlag), asFUNCTION(Nothing),
                                        asFUNCTION(Nothing)};
        for (std::size_t index = 0; index < std::size(behaviours); ++index)
            library.RegisterObjectBehaviour("Leaf", behaviours[index].first, behaviours[index].second, functions[index],
                                            asCALL_CDECL_OBJLAST);
    }

    static inline std::size_t looks = 0;

private:
    static CWatchedLeaf* Make() {
        auto* const leaf = new CWatchedLeaf;
        asIScriptEngine* const library = asGetActiveContext()->GetEngine();
        library->NotifyGarbageCollectorOfNewObject(leaf, library->GetTypeInfoByName("Leaf"));
        return leaf;
    }
    static void AddRef(CWatchedLeaf& leaf) { ++leaf.m_references; }
    static void Release(CWatchedLeaf& leaf) {
        if (--leaf.m_references == 0)
            delete &leaf;
    }
    static int Count(CWatchedLeaf& leaf) {
        ++looks;
        return leaf.m_references;
    }
    static void SetFlag(CWatchedLeaf& leaf) { leaf.m_flag = true; }
    static bool GetFlag(CWatchedLeaf& leaf) { return leaf.m_flag; }
    static void Nothing(int&, CWatchedLeaf&) {}

    int m_references = 1;
    bool m_flag = false;
};

// The collector frees what only it still holds, a pass over all of it at a time: a chain went one link a pass, and
// 99,000 links held up the closing of a skin for half a minute. The last link of each chain holds a thousand leaves,
// which the collector looks at in each pass until the end.
TEST(ScriptEngineLifecycle, AChainOfAnyLengthIsFreedInAFewPasses) {
    const std::string leaves = "array<Leaf@>@ Leaves() { array<Leaf@> a(1000); for (uint i = 0; i < a.length(); i++) "
                               "@a[i] = Leaf(); return a; }\nclass Node { Node@ next; array<Leaf@>@ leaves; }\n"
                               "class Linked { ref next; array<Leaf@>@ leaves; }\n"
                               "dictionary@ dictionaries; any@ anys; Node@ nodes; Linked@ links;\n";
    const char* const chains[] = {
        R"(dictionary@ d = {{"leaves", @Leaves()}}; for (int i = 0; i < 5000; i++) { dictionary n = {{"next", @d}}; @d = n; } @dictionaries = d;)",
        "any@ d = any(@Leaves()); for (int i = 0; i < 5000; i++) { any n(@d); @d = n; } @anys = d;",
        "Node@ d = Node(); @d.leaves = Leaves(); for (int i = 0; i < 5000; i++) { Node n; @n.next = d; @d = n; } "
        "@nodes = d;",
        "Linked@ d = Linked(); @d.leaves = Leaves(); for (int i = 0; i < 5000; i++) { Linked n; @n.next = d; @d = n; "
        "} @links = d;",
    };
    for (const char* chain : chains) {
        CASEngine engine;
        ASSERT_TRUE(engine.InitScriptEngine());
        CWatchedLeaf::Register(*engine.GetEngine());
        ASSERT_TRUE(engine.AddScriptSection("chain", leaves.c_str()) && engine.BuildModule());
        ASSERT_TRUE(engine.ExecuteString(chain)) << chain;
        CWatchedLeaf::looks = 0;
        engine.Shutdown();
        EXPECT_LE(CWatchedLeaf::looks, 10 * 1000u) << chain;
    }
}

TEST(ScriptEngineLifecycle, WorksOnlyBetweenSetUpAndShutdown) {
    static int imports;
    imports = 0;
    CASEngine engine([](asIScriptEngine&) { ++imports; });
    for (int round = 1; round <= 2; ++round) {
        EXPECT_FALSE(engine.ExecuteString("") || engine.BuildModule() || engine.ImportLibrary("OpenGL"));
        ASSERT_TRUE(engine.InitScriptEngine());
        EXPECT_FALSE(engine.ImportLibrary("opengl") || engine.ImportLibrary(nullptr));
        EXPECT_TRUE(engine.ImportLibrary("OpenGL"));
        EXPECT_FALSE(engine.ImportLibrary("OpenGL"));
        EXPECT_EQ(imports, round);
        EXPECT_TRUE(engine.AddScriptSection("last words", R"(class C { ~C() { exec("1"); } } C c;)"));
        EXPECT_TRUE(engine.BuildModule());
        engine.Shutdown();
    }
}

namespace Hostile {

std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int index = 0; index < count; ++index)
        text += piece;
    return text;
}

std::string Nested(std::string_view open, std::string_view middle, std::string_view close, int depth) {
    return Repeat(open, depth) + std::string(middle) + Repeat(close, depth);
}

} // namespace Hostile

// The callbacks of the add-ons and the constructors and destructors that the library runs itself, each longer than
// the watchdog's slice: every one ends the run with a message, and the engine goes on.
TEST_F(BoundedScripts, HostileCallsEndTheirRunWithAMessage) {
    ASSERT_TRUE(
        Build("class Slow {\n    int v;\n    Slow() {}\n"
              "    int opCmp(const Slow &in o) const {\n        while (true) advance(100);\n        return 0;\n    }\n"
              "    bool opEquals(const Slow &in o) const {\n        while (true) advance(100);\n        return false;\n"
              "    }\n}\n"
              "class Stuck {\n    Stuck() {\n        while (true) advance(100);\n    }\n}\n"
              "class Stubborn {\n    ~Stubborn() {\n        while (true) advance(100);\n    }\n}"));
    const char* const aborted = "Error: Script aborted: it ran for longer than 1000 ms in main.as(";
    const struct {
        const char* call;
        std::string error;
    } cases[] = {
        {"\"abc\".split(\"\");", "Exception: Empty delimiter"},
        {"\"\".split(\"\");", "Exception: Empty delimiter"},
        {"string d = \"x\"; for (int i = 0; i < 20; i++) d += d; array<string> a(100); join(a, d);",
         "Exception: The result would be longer than 16 MiB"},
        {"array<Slow> a(3); a.sortAsc();", aborted},
        {"array<Slow> a(3); a.sortDesc();", aborted},
        {"array<Slow> a(3); a.find(Slow());", aborted},
        {"array<Stuck> a(2);", aborted},
        {"{ Stubborn s; }", aborted},
    };
    for (const auto& [call, error] : cases) {
        EXPECT_THAT(ErrorsOfFailedRun(call), Contains(StartsWith(error))) << call;
        ExpectUsable();
    }
    EXPECT_EQ(Text("return join(\"a,b,,c\".split(\",\"), \"+\");"), "a+b++c");
}

// Straight lines of statements, without a loop or a call of a script function, on the running clock: the watchdog
// reaches each statement.
TEST_F(ScriptEngine, ARunWithoutLoopsOrCallsIsStoppedAtAStatement) {
    using Hostile::Repeat;
    // Each copy takes a mebibyte; together they take far longer than the budget. The budget is long enough that the
    // run has come to its statements when it passes, on a busy machine too: a run that is found past its budget
    // before its first statement is stopped where no line tells.
    const std::string copies = "string s = \"x\";\n" + Repeat("s += s;\n", 20) + Repeat("s = s + \"\";\n", 5000);
    const struct {
        std::string script;
        double budget;
        const char* error;
    } cases[] = {
        {"string s = \"x\";\n" + Repeat("s += s;\n", 30), kScriptTimeBudgetMilliseconds,
         "Exception: The result would be longer than 16 MiB in _LocalScript_(26:1)"},
        {copies, 50, "Error: Script aborted: it ran for longer than 50 ms in _LocalScript_("},
        {"array<int> a(250000);\narray<int> b;\n" + Repeat("b = a;\n", 5000), 50,
         "Error: Script aborted: it ran for longer than 50 ms in _LocalScript_("},
    };
    for (const auto& [script, budget, error] : cases) {
        m_log.Clear();
        m_engine.SetTimeBudget(budget);
        EXPECT_FALSE(m_engine.ExecuteString(script.c_str(), &m_log)) << error;
        EXPECT_THAT(Errors(), ElementsAre(StartsWith(error)));
    }
}

// Each object holds a reference to its class, which the script library counts up to a million and no further: a loop
// that makes a million objects in a third of a second is stopped on the way. (Objects that the library's collector
// need not free keep the test short: it frees a long list of nodes in time that grows with the square of its length.)
TEST_F(ScriptEngine, ObjectsOfOneClassStayFarBelowTheLibrarysCount) {
    ASSERT_TRUE(Build("final class Leaf {\n    int value;\n}"));
    EXPECT_FALSE(m_engine.ExecuteString(
        "array<Leaf@> held(1000001);\nfor (uint i = 0; i < held.length(); i++)\n    @held[i] = Leaf();", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(StartsWith(
                              "Error: Script aborted: the scripts hold more than 100000 objects of one class in ")));
    m_engine.GarbageCollectFull();
    EXPECT_TRUE(m_engine.ExecuteString("Leaf l;", &m_log));
}

// The array add-on grows an array by one at each insertion; a run of them would copy the array each time and pass the
// run's second long before its memory budget.
TEST_F(ScriptEngine, ARunOfInsertionsTakesTimeInItsLengthAndEndsWithinItsBound) {
    const char* const cases[] = {
        "array<int> a; for (int i = 0; i < 200000; i++) a.insertLast(i); return \"\" + a.length();",
        "array<string> a; for (int i = 0; i < 200000; i++) a.insertLast(\"x\"); return \"\" + a.length();",
        "array<int> a; for (int i = 0; i < 200000; i++) a.insertAt(a.length(), i); return \"\" + a.length();",
    };
    for (const char* snippet : cases)
        EXPECT_EQ(Text(snippet), "200000") << snippet;
}

// Runs that never end by themselves: only the memory bound stops them, and the engine goes on.
TEST_F(BoundedScripts, ArraysAndStringsShareOneMemoryBudget) {
    ASSERT_TRUE(
        Build("class Holder {\n    string text;\n}\narray<Holder@> held;\n"
              "string Big() {\n    string s = \"x\";\n    for (int i = 0; i < 23; i++) s += s;\n    return s;\n}"));
    const char* const heldTooMuch = "Exception: Out of memory";
    const Testing::SScriptFault cases[] = {
        {"array<int64> a; a.resize(500000000);", "Exception: Out of memory"},
        {"array<double> a(100000000);", "Exception: Out of memory"},
        {"array<string> a = {\"x\"};\nfor (int i = 0; i < 40; i++)\n    a[0] += a[0];",
         "Exception: The result would be longer than 16 MiB in _LocalScript_(3:5)"},
        {"array<string> a; string s = Big();\nwhile (true)\n    a.insertLast(s);", heldTooMuch},
        {"dictionary d; string s = Big();\nfor (int i = 0; ; i++)\n    d.set(\"\" + i, s);", heldTooMuch},
        {"string s = Big();\nwhile (true) {\n    Holder h;\n    h.text = s;\n    held.insertLast(h);\n}", heldTooMuch},
    };
    for (const auto& [call, error] : cases) {
        EXPECT_THAT(ErrorsOfFailedRun(call), Contains(StartsWith(error))) << call;
        m_engine.ExecuteString("held.resize(0);");
        ExpectUsable();
    }
}

// Memory is counted as it is allocated, whatever holds it, so no path past the budget is left open; no walk of what
// the scripts hold runs beside them.
TEST_F(BoundedScripts, MemoryIsCountedWhereItIsAllocated) {
    // Wide enough that the memory budget comes before the bound of objects of one class.
    std::string wide = "class Wide {\n";
    for (int member = 0; member < 400; ++member)
        wide += "    int64 m" + std::to_string(member) + ";\n";
    ASSERT_TRUE(Build((wide + "}\narray<any@> anys;\ndictionary kept;\n"
                              "string Big() {\n    string s = \"x\";\n    for (int i = 0; i < 23; i++) s += s;\n"
                              "    return s;\n}")
                          .c_str()));
    const Testing::SScriptFault cases[] = {
        {"string s = Big();\nwhile (true)\n    anys.insertLast(any(s));", "Exception: Out of memory"},
        {"string s = Big();\nfor (int i = 0; ; i++)\n    kept[\"\" + i] = s;", "Exception: Out of memory"},
        {"string s = Big();\nwhile (true) {\n    any a;\n    a.store(s);\n    anys.insertLast(a);\n}",
         "Exception: Out of memory"},
        {"string s = Big();\narray<array<string>@> lists;\nwhile (true) {\n    array<string>@ a = {s};\n"
         "    lists.insertLast(a);\n}",
         "Exception: Out of memory"},
        {"string key = Big().substr(0, 1 << 20);\nfor (int i = 0; i < 300; i++)\n    kept[key + i] = i;",
         "Exception: Out of memory"},
        {"string key = Big().substr(0, 1 << 20);\nfor (int i = 0; i < 200; i++)\n    kept.set(key + i, i);\n"
         "dictionary copy = kept;",
         "Exception: Out of memory"},
        {"string key = Big().substr(0, 1 << 20);\nfor (int i = 0; i < 200; i++)\n    kept.set(key + i, i);\n"
         "array<string>@ keys = kept.getKeys();",
         "Exception: Out of memory"},
        {"dictionary wides;\nfor (int i = 0; ; i++)\n    @wides[\"\" + i] = Wide();",
         "Error: Script aborted: the scripts hold more than 256 MiB in arrays, strings and objects"},
    };
    for (const auto& [call, error] : cases) {
        EXPECT_THAT(ErrorsOfFailedRun(call), Contains(StartsWith(error))) << call;
        m_engine.ExecuteString("anys.resize(0); kept.deleteAll();");
        ExpectUsable();
    }
}

// Each took time in the square of its length while what the scripts held was walked every 10 ms, and a method bound
// to an object, kept in a global, failed an assertion of the library in that walk. What they cost now is a benchmark's
// matter; the sanitizers are given the time that they need.
TEST_F(ScriptEngine, LongListsAndKeptDelegatesRunToTheirEnd) {
    m_engine.SetTimeBudget(60000);
    ASSERT_TRUE(Build("class Node {\n    Node@ next;\n}\nclass H {\n    void m() {}\n}\nfuncdef void F();\n"
                      "H h;\nF@ kept = F(h.m);\nNode@ head;\narray<dictionary@> dictionaries;"));
    const char* const snippets[] = {
        "for (int i = 0; i < 50000; i++) {\n    Node n;\n    @n.next = head;\n    @head = n;\n}",
        "dictionary@ last = dictionary();\nfor (int i = 0; i < 50000; i++) {\n    dictionary d;\n"
        "    d.set(\"next\", @last);\n    @last = d;\n}\ndictionaries.insertLast(last);",
        "int sum = 0;\nfor (int i = 0; i < 3000000; i++)\n    sum += i % 3;\nkept();",
    };
    for (const char* snippet : snippets) {
        m_log.Clear();
        EXPECT_TRUE(m_engine.ExecuteString(snippet, &m_log)) << snippet;
        EXPECT_THAT(Errors(), IsEmpty()) << snippet;
    }
}

TEST_F(BoundedScripts, DestructorsThatNeverEndDoNotHoldUpTheShutdown) {
    ASSERT_TRUE(Build("class Stubborn {\n    ~Stubborn() {\n        while (true) advance(100);\n    }\n}\n"
                      "array<Stubborn@> kept = {Stubborn(), Stubborn(), Stubborn()};"));
    m_engine.Shutdown();
    EXPECT_EQ(m_engine.GetEngine(), nullptr);
}

TEST_F(ScriptEngine, SourceNestedTooDeepNeverReachesTheLibrary) {
    using Hostile::Nested;
    using Hostile::Repeat;
    const struct {
        std::string module;
        bool builds;
    } modules[] = {
        {"int f() { return " + Nested("(", "1", ")", 5000) + "; }", false},
        {"void f() { " + Nested("if (true) {", "", "}", 200000) + " }", false},
        {"void f(int a) { " + Repeat("if (a == 1) ", 300) + "a = 2; }", false},
        {"void f(int a) { if (a == 0) a = 1;" + Repeat(" else if (a == 2) a = 3;", 300) + " }", false},
        {"int f(int a) { return a" + Repeat(" + a", 1200) + "; }", false},
        {"void f() { int a = 1; " + Repeat("a = ", 1200) + "1; }", false},
        // Within the bounds, and in comments and literals, which count for nothing.
        {"int f() { return " + Nested("(", "1", ")", 200) + "; }", true},
        {"void f(int a) { " + Repeat("if (a == 1) a = 2; ", 3000) + "}", true},
        {"// " + Repeat("(", 5000) + "\nstring s = \"" + Repeat("{", 5000) + "\";\n/* " + Repeat("[", 5000) + " */",
         true},
    };
    for (const auto& [module, builds] : modules) {
        m_log.Clear();
        ASSERT_TRUE(m_engine.StartModule("nested", &m_log));
        EXPECT_EQ(Build(module.c_str()), builds) << module.substr(0, 60);
        if (!builds) {
            EXPECT_THAT(Errors(), ElementsAre(AllOf(StartsWith("Error: nested too deep"), HasSubstr("main.as(1:"))))
                << module.substr(0, 60);
        }
    }

    const std::string parentheses = Nested("(", "1", ")", 10000);
    const std::string snippets[] = {
        "return eval(\"" + parentheses + "\") is null;", "return compile(\"int x = " + parentheses + ";\") is null;",
        "return compileEval(\"" + parentheses + "\") is null;", "return !exec(\"int x = " + parentheses + ";\");"};
    for (const std::string& snippet : snippets) {
        m_log.Clear();
        bool refused = false;
        EXPECT_TRUE(m_engine.ExecuteString(snippet.c_str(), &refused, asTYPEID_BOOL, &m_log)) << snippet.substr(0, 30);
        EXPECT_TRUE(refused) << snippet.substr(0, 30);
        EXPECT_THAT(Errors(), ElementsAre(StartsWith("Error: nested too deep"))) << snippet.substr(0, 30);
    }
    EXPECT_EQ(m_engine.Compile(parentheses.c_str()), nullptr);
}

// The library's compiler fails an assertion for these, which would end the host.
TEST_F(ScriptEngine, SourceThatTheLibraryCannotCompileNeverReachesIt) {
    const char* const texts[] = {"int x = \"\"&7;", "int x = 7 | (\"a\");", "int x = ~\"\";", "int x = \"\" << 1;",
                                 "int x = \"one line\nand another\"&7;"};
    for (const char* text : texts) {
        m_log.Clear();
        EXPECT_EQ(m_engine.Compile(text, &m_log), nullptr) << text;
        EXPECT_THAT(Errors(), ElementsAre(StartsWith("Error: a string cannot be an operand of a bitwise operator")))
            << text;
    }
    EXPECT_TRUE(Build("bool f(const string &in a = \"x\") {\n    return a == \"\" && (1 & 3) == 1;\n}"));
}

TEST_F(ScriptEngine, AModuleDeclaresABoundedNumberOfThings) {
    std::string functions;
    for (int index = 0; index < 6000; ++index)
        functions += "int f" + std::to_string(index) + "() { return 1; }\n";
    EXPECT_TRUE(m_engine.AddScriptSection("first.as", functions.c_str(), &m_log));
    EXPECT_FALSE(m_engine.AddScriptSection("second.as", functions.c_str(), &m_log)) << "together past the bound";
    EXPECT_THAT(Errors(), ElementsAre(AllOf(StartsWith("Error: too many declarations: more than 10000"),
                                            HasSubstr("second.as(4001:"))));

    m_log.Clear();
    ASSERT_TRUE(m_engine.StartModule("small", &m_log));
    EXPECT_TRUE(Build("class A {\n    int x;\n    void f() { x = 1; x = 2; }\n}\nint g() { int a = 1; return a; }"));
    EXPECT_THAT(Errors(), IsEmpty());
}

// The library compiles without looking at the clock, and took seconds for a text of some thousands of variables: what a
// run compiles is measured first, and refused past the compiler's work that fits in a tenth of the run.
TEST_F(BoundedScripts, ARunCompilesOnlyWhatFitsInItsTime) {
    ASSERT_TRUE(Build("string Text(const string &in before, const string &in after, int count) {\n"
                      "    string text;\n"
                      "    for (int i = 0; i < count; i++) text += before + i + after;\n"
                      "    return text;\n"
                      "}"));
    const std::string refused = "Error: too much to compile while a script runs: more than 25000 tokens' work for the "
                                "compiler in _LocalScript_(";
    const struct {
        const char* text;
        bool compiles;
    } cases[] = {
        {R"(Text("int a", " = 1;\n", 2000))", false},
        {R"("{ int b = 0; " + Text("int a", " = b;\n", 2000) + "}")", false},
        {R"("int a = 0" + Text(", a", " = 1", 2000) + ";")", false},
        {R"(Text("array<int> a", " = {1, 2};\n", 1500))", false},
        {R"("int x = 0;" + Text("x = x + ", ";\n", 5000))", false},
        // Blocks let go of their variables; a few hundred in one scope compile at once.
        {R"("int x = 0;" + Text("{ int a = ", "; x += a; }\n", 1500))", true},
        {R"(Text("int a", " = 1;\n", 500))", true},
    };
    for (const auto& [text, compiles] : cases) {
        const std::string calls[] = {std::string("return compile(") + text + ") !is null;",
                                     std::string("return exec(") + text + ");"};
        for (const std::string& call : calls) {
            m_log.Clear();
            bool answer = !compiles;
            EXPECT_TRUE(m_engine.ExecuteString(call.c_str(), &answer, asTYPEID_BOOL, &m_log)) << call;
            EXPECT_EQ(answer, compiles) << call;
            EXPECT_THAT(Errors(), compiles ? Matcher<std::vector<std::string>>(IsEmpty())
                                           : Matcher<std::vector<std::string>>(ElementsAre(StartsWith(refused))))
                << call;
        }
    }
    // The program itself compiles what it takes the time for.
    std::string variables;
    for (int index = 0; index < 2000; ++index)
        variables += "int a" + std::to_string(index) + " = 1;\n";
    EXPECT_NE(m_engine.Compile(variables.c_str(), &m_log), nullptr);

    // A run past its time compiles nothing more, and ends there.
    m_log.Clear();
    EXPECT_FALSE(m_engine.ExecuteString("advance(2000); compile(\"int x;\"); print(\"after\");", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(StartsWith("Error: Script aborted: it ran for longer than 1000 ms")));
    EXPECT_THAT(Messages(m_log, CMemMessageLog::kInfo), Not(Contains("after")));
    ExpectUsable();
}

#ifndef __i386__
// The 32-bit test program is static, so nothing stands in there for the C library's clock (below).
thread_local int clockReads = 0;

// While the watchdog is awake, it keeps the time for the runs to start at: a short run reads no clock.
TEST_F(ScriptEngine, AShortRunReadsNoClockWhileTheWatchdogIsAwake) {
    ASSERT_TRUE(Build("int add(int a, int b) { return a + b; }"));
    const auto script = m_engine.Compile("add(1, 2);");
    ASSERT_NE(script, nullptr);
    // The first run starts the watchdog, which then stays awake for a second without work.
    ASSERT_TRUE(script->Execute(nullptr));
    const int before = clockReads;
    constexpr int kRuns = 100;
    for (int run = 0; run < kRuns; ++run)
        ASSERT_TRUE(script->Execute(nullptr));
    // A run that waits for a processor long enough for the watchdog to ask it reads the clock to look at its bounds.
    EXPECT_LT(clockReads - before, kRuns / 10);
}
#endif

// The line callback of a context whose attention is lowered is passed by at every statement until it is raised again.
TEST(ContextAttention, ALoweredFlagPassesTheLineCallbackBy) {
    ASSERT_TRUE(CContextAttention::Learn());
    asIScriptEngine* const library = asCreateScriptEngine();
    library->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, false);
    asIScriptFunction* function = nullptr;
    ASSERT_GE(
        library->GetModule("m", asGM_ALWAYS_CREATE)
            ->CompileFunction("f", "void f() { int s = 0; for (int i = 0; i < 1000; i++) s += i; }", 0, 0, &function),
        0);
    struct SCalls {
        bool lowers;
        int count = 0;
    };
    // Raised once more by the first call, so that the next statement calls again.
    const auto onLine = +[](asIScriptContext* context, SCalls* calls) {
        ++calls->count;
        if (calls->lowers)
            CContextAttention::Lower(*context);
        if (calls->count == 1)
            CContextAttention::Raise(*context);
    };
    for (const bool lowers : {false, true}) {
        SCalls calls{lowers};
        asIScriptContext* const context = library->CreateContext();
        context->SetLineCallback(asFUNCTION(onLine), &calls, asCALL_CDECL);
        ASSERT_EQ(context->Prepare(function), 0);
        EXPECT_EQ(context->Execute(), asEXECUTION_FINISHED);
        // Lowered: the calls as the execution starts, where the library raises the flag itself, and one at the
        // statement after the raise; otherwise one at each of some 3000 statements.
        EXPECT_EQ(calls.count < 10, lowers) << calls.count;
        EXPECT_EQ(calls.count > 1000, !lowers) << calls.count;
        context->Release();
    }
    function->Release();
    library->ShutDownAndRelease();
}

class ScriptFiles : public ScriptEngine {
protected:
    void SetUp() override {
        ScriptEngine::SetUp();
        std::string pattern = TempDir() + "script-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        std::filesystem::create_directories(m_scratch / "skin" / "sub");
        std::filesystem::create_directories(m_scratch / "data");
        std::filesystem::create_symlink(m_scratch, m_scratch / "skin" / "link");
        m_engine.SetFileFolders({Path("skin"), Path("data")}, Path("skin"));
        m_engine.SetTimeBudget(kFileWorkBudgetMilliseconds);
    }
    void TearDown() override { std::filesystem::remove_all(m_scratch); }

    /// What these scripts meet are the bounds of files, not of time: the mebibytes that some of them write and read
    /// take longer than a skin's second under the emulator on a loaded machine.
    static constexpr double kFileWorkBudgetMilliseconds = 60000;

    std::string Path(const std::string& name) const { return (m_scratch / name).string(); }
    static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string ReadText(const std::string& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    /// What `open` answers, or -2 when it raised an exception. An open file to write gets a line.
    int Open(const std::string& name, const char* mode = "w") {
        const std::string snippet = std::string("file f; int r = -2;\ntry { r = f.open(\"") + name + "\", \"" + mode +
                                    "\"); } catch {}\n"
                                    "if (r >= 0 && \"r\" != \"" +
                                    mode + "\") { f.writeString(\"written\"); }\nf.close();\nreturn r;";
        int result = 99;
        m_engine.ExecuteString(snippet.c_str(), &result, asTYPEID_INT32, &m_log);
        return result;
    }

    std::filesystem::path m_scratch;
};

TEST_F(ScriptFiles, OpenOnlyBeneathTheSkinsFolderAndTheDataFolderAndWriteOnlyInTheSkins) {
    const std::string scratch = m_scratch.string();
    WriteText(Path("data/read.txt"), "data");
    constexpr const char* kOutside = "outside the folders that scripts may use";
    constexpr const char* kReadOnly = "scripts write only in their own skin's folder";
    const struct {
        std::string name;
        const char* mode;
        int answer;
        const char* refusal;
    } cases[] = {
        {"inside.txt", "w", 0, nullptr},
        {"sub/./nested.txt", "a", 0, nullptr},
        {scratch + "/skin/../skin/again.txt", "w", 0, nullptr},
        {scratch + "/data/read.txt", "r", 0, nullptr},
        {scratch + "/skin/../data/read.txt", "r", 0, nullptr},
        {"missing.txt", "r", -1, nullptr},
        {"missing/new.txt", "w", -1, nullptr},
        {"inside.txt", "rw", -1, nullptr},
        {scratch + "/data/kept.txt", "w", -2, kReadOnly},
        {scratch + "/data/read.txt", "a", -2, kReadOnly},
        {"../outside.txt", "w", -2, kOutside},
        {scratch + "/outside.txt", "a", -2, kOutside},
        {"link/outside.txt", "w", -2, kOutside},
        {"link/skin/back.txt", "w", -2, kOutside},
        {"sub", "r", -2, kOutside},
        {".", "r", -2, kOutside},
        {"/dev/zero", "r", -2, kOutside},
        {"", "r", -2, kOutside},
    };
    for (const auto& [name, mode, answer, refusal] : cases) {
        m_log.Clear();
        EXPECT_EQ(Open(name, mode), answer) << name << " " << mode;
        if (refusal) {
            EXPECT_THAT(Errors(), Contains(HasSubstr(refusal))) << name << " " << mode;
        }
    }
    EXPECT_EQ(ReadText(Path("skin/inside.txt")), "written");
    EXPECT_EQ(ReadText(Path("skin/sub/nested.txt")), "written");
    EXPECT_EQ(ReadText(Path("data/read.txt")), "data");
    for (const char* made : {"outside.txt", "back.txt", "skin/back.txt", "data/kept.txt"})
        EXPECT_FALSE(std::filesystem::exists(m_scratch / made)) << made;

    m_engine.SetFileFolders({Path("skin")});
    EXPECT_EQ(Open("inside.txt", "r"), 0) << "to read, no writable folder is needed";
    EXPECT_EQ(Open("inside.txt", "w"), -2) << "without a writable folder scripts write nothing";
    m_engine.SetFileFolders({});
    EXPECT_EQ(Open("inside.txt", "r"), -2) << "without folders scripts open nothing";
}

// What lies in the skin's folder may be made to point anywhere; only its own files are opened.
TEST_F(ScriptFiles, NoLinkNorOtherNameOfAFileLeadsOutOfTheSkinsFolder) {
    const std::string outside = Path("planted.txt");
    WriteText(Path("secret.txt"), "secret");
    std::filesystem::create_symlink(outside, Path("skin/dangling.txt"));
    std::filesystem::create_symlink(Path("secret.txt"), Path("skin/secret.txt"));
    std::filesystem::create_hard_link(Path("secret.txt"), Path("skin/shared.txt"));
    ASSERT_EQ(mkfifo(Path("skin/pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* mode;
        int answer;
        const char* refusal;
    } cases[] = {
        {"dangling.txt", "w", -2, "outside the folders"},
        {"dangling.txt", "a", -2, "outside the folders"},
        {"secret.txt", "r", -2, "outside the folders"},
        {"secret.txt", "a", -2, "outside the folders"},
        {"shared.txt", "w", -2, "it has other names"},
        {"shared.txt", "a", -2, "it has other names"},
        {"shared.txt", "r", 0, nullptr},
        {"pipe", "r", -2, "outside the folders"},
        {"pipe", "w", -2, "outside the folders"},
    };
    for (const auto& [name, mode, answer, refusal] : cases) {
        m_log.Clear();
        EXPECT_EQ(Open(name, mode), answer) << name << " " << mode;
        if (refusal) {
            EXPECT_THAT(Errors(), Contains(HasSubstr(refusal))) << name << " " << mode;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(ReadText(Path("secret.txt")), "secret");
}

// The add-on's own reading of a line had no bound; ours reads lines as it does, up to the bound of a string.
TEST_F(ScriptFiles, LinesReadAsTheAddOnReadsThemUpToTheBoundOfAString) {
    const std::string lines = "ab\ncd\n\n" + std::string(5000, 'y') + "\nlast";
    std::ofstream(m_scratch / "skin" / "lines.txt") << lines;
    std::ofstream(m_scratch / "skin" / "long.txt") << std::string((16 << 20) + 1, 'x');

    CScriptFile* const reference = new CScriptFile();
    ASSERT_GE(reference->Open((m_scratch / "skin" / "lines.txt").string(), "r"), 0);
    std::string expected;
    while (!reference->IsEOF())
        expected += reference->ReadLine() + "|";
    reference->Release();

    std::string read;
    ASSERT_TRUE(m_engine.ExecuteString(R"(file f; f.open("lines.txt", "r"); string all;
        while (!f.isEndOfFile()) all += f.readLine() + "|";
        return all;)",
                                       &read, m_engine.GetEngine()->GetTypeIdByDecl("string"), &m_log));
    EXPECT_EQ(read, expected);

    int position = -1;
    EXPECT_TRUE(m_engine.ExecuteString(R"(file f; f.open("long.txt", "r");
        try { f.readLine(); } catch {} return f.getPos();)",
                                       &position, asTYPEID_INT32, &m_log));
    EXPECT_EQ(position, 0);
    m_log.Clear();
    EXPECT_FALSE(m_engine.ExecuteString(R"(file f; f.open("long.txt", "r"); f.readLine();)", &m_log));
    EXPECT_THAT(Errors(), ElementsAre(StartsWith("Exception: The result would be longer than 16 MiB")));
}

// A skin's scripts fill no disk: what one engine writes, over every file and every kind of write, is bounded.
TEST_F(ScriptFiles, WhatAnEngineWritesToFilesIsBoundedOverAllItsFiles) {
    // 63 files of a mebibyte and one of a mebibyte but 8 bytes; then 8 bytes more fit, and no byte after them.
    const std::string filled =
        "string m = \"x\"; for (int i = 0; i < 20; i++) m += m;\n"
        "for (int n = 0; n < 63; n++) { file f; f.open(\"out\" + n, \"w\"); f.writeString(m); }\n"
        "file f; f.open(\"last\", \"w\"); f.writeString(m.substr(8));\n";
    const char* const writes[] = {"f.writeString(\"12345678\");", "f.writeDouble(1);", "f.writeInt(1, 8);",
                                  "f.writeUInt(1, 8);"};
    for (const char* write : writes) {
        CASEngine engine;
        ASSERT_TRUE(engine.InitScriptEngine());
        engine.SetFileFolders({Path("skin")}, Path("skin"));
        engine.SetTimeBudget(kFileWorkBudgetMilliseconds);
        m_log.Clear();
        EXPECT_TRUE(engine.ExecuteString((filled + write).c_str(), &m_log)) << write;
        EXPECT_FALSE(engine.ExecuteString("file f; f.open(\"more\", \"w\"); f.writeFloat(1);", &m_log)) << write;
        EXPECT_THAT(Errors(), ElementsAre(StartsWith("Exception: Scripts may write at most 64 MiB to files"))) << write;
        std::uintmax_t written = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_scratch / "skin")) {
            if (entry.is_regular_file()) {
                written += entry.file_size();
                std::filesystem::remove(entry.path());
            }
        }
        EXPECT_EQ(written, std::uintmax_t{64} << 20) << write;
    }
}

TEST_F(ScriptFiles, AnIntegerIsReadAndWrittenInEightBytesAtTheMost) {
    std::ofstream(m_scratch / "skin" / "numbers.bin") << std::string(64, '\x7f');
    const Testing::SScriptFault cases[] = {
        {"file f; f.open(\"wide.bin\", \"w\"); f.writeInt(1, 12);", "Exception: An integer has at most 8 bytes"},
        {"file f; f.open(\"wide.bin\", \"w\"); f.writeUInt(1, 4096);", "Exception: An integer has at most 8 bytes"},
        {"file f; f.open(\"numbers.bin\", \"r\"); f.readInt(9);", "Exception: An integer has at most 8 bytes"},
        {"file f; f.open(\"numbers.bin\", \"r\"); f.readUInt(64);", "Exception: An integer has at most 8 bytes"},
    };
    for (const auto& [script, error] : cases) {
        m_log.Clear();
        EXPECT_FALSE(m_engine.ExecuteString(script, &m_log)) << script;
        EXPECT_THAT(Errors(), ElementsAre(StartsWith(error))) << script;
    }
    std::uint64_t value = 0;
    EXPECT_TRUE(m_engine.ExecuteString("file f; f.open(\"numbers.bin\", \"r\"); return f.readUInt(8);", &value,
                                       asTYPEID_UINT64, &m_log));
    EXPECT_EQ(value, 0x7f7f7f7f7f7f7f7full);
}

} // namespace
} // namespace Quarx::AngelScriptEngine

#ifndef __i386__
// The stand-in that counts, for the whole program, the reads of each thread.
extern "C" int clock_gettime(clockid_t clock, timespec* time) {
    using Read = int (*)(clockid_t, timespec*);
    static const auto original = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "clock_gettime"));
    ++Quarx::AngelScriptEngine::clockReads;
    return original(clock, time);
}
#endif
