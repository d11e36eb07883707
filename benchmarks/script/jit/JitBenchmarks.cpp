// Times scripts with and without the JIT compiler. Google Benchmark is not installed for 32 bits, hence the own main.

#include "script/engine/ASEngine.h"

#include <angelscript.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Quarx::AngelScriptEngine::CASEngine;
using Quarx::AngelScriptEngine::IASScript;

/// Rounds of the two sides in turns, the order changing each round; odd, so that the median is one of them.
constexpr int kRounds = 21;
constexpr double kBudgetMilliseconds = 600'000;

constexpr const char* kModule = R"(
    int add(int a, int b) { return a + b; }
    int fibonacci(int n) { return n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2); }
    array<int> values(1000);
    int total;
    class Counter { int value; }
    Counter counter;
    class Point { int x; Point(int x) { this.x = x; } }
    Point@ make(int x) { return Point(x); })";

constexpr struct {
    const char* name;
    const char* script;
    int hostCalls; ///< runs of the script that make one round: the host's cost of calling into it
} kCases[] = {
    {"integer loop", "int sum = 0; for (int i = 0; i < 2000000; i++) sum += (i * 3) ^ (sum >> 2);", 1},
    {"real loop", "double y = 0; for (int i = 0; i < 500000; i++) y = y * 0.5 + i;", 1},
    {"calls", "int sum = 0; for (int i = 0; i < 300000; i++) sum = add(sum, i);", 1},
    {"recursion", "fibonacci(26);", 1},
    {"array loop", "for (int n = 0; n < 300; n++) for (uint i = 1; i < 1000; i++) values[i] = values[i - 1] + n;", 1},
    {"global variable", "for (int i = 0; i < 1000000; i++) total += i;", 1},
    {"class property", "for (int i = 0; i < 1000000; i++) counter.value += i;", 1},
    {"string built up", "for (int n = 0; n < 100; n++) { string s; for (int i = 0; i < 1000; i++) s += 'ab'; }", 1},
    {"returned objects", "int sum = 0; for (int i = 0; i < 100000; i++) sum += make(i).x;", 1},
    {"host's calls", "add(1, 2);", 20000},
};

/// An engine of the framework, compiled or interpreted, with one script to run.
class CSide {
public:
    CSide(const char* text, bool compiled) {
        m_engine.InitScriptEngine();
        // Under the emulator the interpreter takes longer than a skin's script may.
        m_engine.SetTimeBudget(kBudgetMilliseconds);
        // Generated code is entered through these instructions only.
        m_engine.GetEngine()->SetEngineProperty(AngelScript::asEP_INCLUDE_JIT_INSTRUCTIONS, compiled);
        m_engine.AddScriptSection("module", kModule);
        if (m_engine.BuildModule())
            m_script = m_engine.Compile(text);
        if (!m_script)
            std::abort();
    }
    ~CSide() { m_script.reset(); }

    /// Milliseconds.
    double Time(int hostCalls) {
        const auto start = std::chrono::steady_clock::now();
        for (int call = 0; call < hostCalls; ++call) {
            if (!m_script->Execute(nullptr))
                std::abort();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    CASEngine m_engine;
    std::unique_ptr<IASScript> m_script;
};

struct SSpread {
    double median;
    double lowest;
    double highest;
};

SSpread Summarise(std::vector<double> times) {
    std::ranges::sort(times);
    return {times[times.size() / 2], times.front(), times.back()};
}

void Print(const char* name, const SSpread& interpreted, const SSpread& compiled) {
    std::printf("%-17s %8.2f ms (%.2f-%.2f) %8.2f ms (%.2f-%.2f) %7.2fx\n", name, interpreted.median,
                interpreted.lowest, interpreted.highest, compiled.median, compiled.lowest, compiled.highest,
                interpreted.median / compiled.median);
}

} // namespace

/// Arguments, if any, name the scripts to time; "compiled" alone times only the compiled code, as for a profiler.
/// Each figure is the median of the rounds, with the fastest and the slowest in brackets.
int main(int argumentCount, char** arguments) {
    const std::vector<std::string_view> names(arguments + 1, arguments + argumentCount);
    const bool onlyCompiled = std::ranges::find(names, "compiled") != names.end();
    const auto isChosen = [&](std::string_view name) {
        return std::ranges::none_of(names, [](std::string_view word) { return word != "compiled"; }) ||
               std::ranges::find(names, name) != names.end();
    };
    std::printf("%-17s %26s %26s %8s\n", "", "interpreted", "compiled", "speed");
    for (const auto& [name, script, hostCalls] : kCases) {
        if (!isChosen(name))
            continue;
        const auto interpreter = onlyCompiled ? nullptr : std::make_unique<CSide>(script, false);
        CSide compiler(script, true);
        std::vector<double> interpretedTimes;
        std::vector<double> compiledTimes;
        for (int round = 0; round < kRounds; ++round) {
            if (round % 2 == 0)
                compiledTimes.push_back(compiler.Time(hostCalls));
            if (interpreter)
                interpretedTimes.push_back(interpreter->Time(hostCalls));
            if (round % 2 == 1)
                compiledTimes.push_back(compiler.Time(hostCalls));
        }
        const SSpread none = {0, 0, 0};
        Print(name, interpreter ? Summarise(interpretedTimes) : none, Summarise(compiledTimes));
    }
}
