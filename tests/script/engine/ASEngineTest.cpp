// The 32-bit build runs these tests too, with the JIT compiler attached.

#include "script/engine/ASEngine.h"

#include "foundation/system/MemMessageLog.h"
#include "platform/system/Clock.h"
#include "script/engine/ASCommand.h"

#include <angelscript.h>
#include <gmock/gmock.h>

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
        {"string text = \"xxxxxxxxxxxxxxxx\"; Grow(text);",
         StartsWith("Error: Script aborted: a string grew longer than 16 MiB in main.as(9:9)")},
        {"DoubleGlobal();", StartsWith("Error: Script aborted: a string grew longer than 16 MiB in main.as(14:14)")},
        // The interpreter and the compiled code stop at different places of the line.
        {"Recurse();", StartsWith("Error: Script aborted: calls are nested more than 10000 deep in main.as(1:")},
        {"Nest();", StartsWith("Error: Script aborted: runs are nested more than 64 deep in main.as(2:15)")}};
    for (const auto& [call, error] : cases) {
        m_log.Clear();
        EXPECT_FALSE(m_engine.ExecuteString(call, &m_log)) << call;
        EXPECT_THAT(Errors(), ElementsAre(error)) << call;
        ExpectUsable();
    }
}

// Long enough, also natively, for the watchdog to stop them for a moment several times.
TEST_F(BoundedScripts, ALongRunWithinItsBoundsGoesOnAfterEachCheck) {
    ASSERT_TRUE(Build("int Sum() {\n    int sum = 0;\n    string text = \"x\";\n"
                      "    for (int i = 0; i < 4000000; i++)\n        sum += i % 7;\n    return sum;\n}"));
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

TEST_F(BoundedScripts, EachCallHasABudgetOfItsOwn) {
    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(m_engine.ExecuteString("for (int i = 0; i < 9; ++i) advance(100);", &m_log)) << call;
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
    EXPECT_THAT(Errors(), Contains("Error: Script aborted: it ran for longer than 1000 ms in main.as(2:5)"));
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

TEST_F(ScriptEngine, CyclesAreCollectedOnRequest) {
    ASSERT_TRUE(Build("int destroyed = 0; class Node { Node@ next; ~Node() { destroyed++; } }"));
    EXPECT_EQ(Text(R"({ Node node; @node.next = node; } return "" + destroyed)"), "0");
    m_engine.GarbageCollectFull();
    EXPECT_EQ(Text(R"(return "" + destroyed)"), "1");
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

} // namespace
} // namespace Quarx::AngelScriptEngine
