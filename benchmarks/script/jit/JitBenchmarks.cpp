// Times scripts with and without the JIT compiler. Google Benchmark is not installed for 32 bits, hence the own main.

#include "script/engine/ASEngine.h"

#include <angelscript.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using Quarx::AngelScriptEngine::CASEngine;

constexpr int kRepetitions = 7;
constexpr double kBudgetMilliseconds = 600'000;

constexpr const char* kModule = R"(
    int add(int a, int b) { return a + b; }
    int fibonacci(int n) { return n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2); }
    array<int> values(1000);)";

constexpr struct {
    const char* name;
    const char* script;
} kCases[] = {
    {"integer loop", "int sum = 0; for (int i = 0; i < 2000000; i++) sum += (i * 3) ^ (sum >> 2);"},
    {"real loop", "double y = 0; for (int i = 0; i < 500000; i++) y = y * 0.5 + i;"},
    {"calls", "int sum = 0; for (int i = 0; i < 300000; i++) sum = add(sum, i);"},
    {"recursion", "fibonacci(26);"},
    {"array loop", "for (int n = 0; n < 300; n++) for (uint i = 1; i < 1000; i++) values[i] = values[i - 1] + n;"},
};

/// The best of several runs, in milliseconds.
double Measure(const char* text, bool compiled) {
    CASEngine engine;
    engine.InitScriptEngine();
    // Under the emulator the interpreter takes longer than a skin's script may.
    engine.SetTimeBudget(kBudgetMilliseconds);
    // Generated code is entered through these instructions only.
    engine.GetEngine()->SetEngineProperty(AngelScript::asEP_INCLUDE_JIT_INSTRUCTIONS, compiled);
    engine.AddScriptSection("module", kModule);
    const auto script = engine.BuildModule() ? engine.Compile(text) : nullptr;

    auto best = std::chrono::duration<double, std::milli>::max();
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        const auto start = std::chrono::steady_clock::now();
        if (!script || !script->Execute(nullptr))
            std::abort();
        best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

} // namespace

/// Arguments, if any, name the scripts to time; "compiled" alone times only the compiled code, as for a profiler.
int main(int argumentCount, char** arguments) {
    const std::vector<std::string_view> names(arguments + 1, arguments + argumentCount);
    const bool onlyCompiled = std::ranges::find(names, "compiled") != names.end();
    const auto isChosen = [&](std::string_view name) {
        return std::ranges::none_of(names, [](std::string_view word) { return word != "compiled"; }) ||
               std::ranges::find(names, name) != names.end();
    };
    std::printf("%-14s %14s %14s %8s\n", "", "interpreted", "compiled", "speed");
    for (const auto& [name, script] : kCases) {
        if (!isChosen(name))
            continue;
        const double interpreted = onlyCompiled ? 0 : Measure(script, false);
        const double compiled = Measure(script, true);
        std::printf("%-14s %11.1f ms %11.1f ms %7.1fx\n", name, interpreted, compiled, interpreted / compiled);
    }
}
