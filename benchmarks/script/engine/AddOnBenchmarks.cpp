// What the scripts' own strings and arrays cost against the library's add-ons, each on a library engine of its own
// with nothing else: ours count their memory and their work, check their arguments and sort safely.

#include "benchmarks/support/Interleaved.h"
#include "script/engine/ASAddOns.h"
#include "script/engine/ASMemoryBudget.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <stdexcept>

namespace {

using namespace AngelScript;
using namespace Quarx::Benchmarks;
using Quarx::AngelScriptEngine::CArrayMemory;

// As 10007 is prime, the products leave no duplicates to sort: 0, 7919, 5831 and so on. The
// largest, 4999 * 7919, is about 39.6 million and fits an int. The search doubles two characters
// 19 times to 1048576, so the needle lies behind the whole text.
constexpr const char* kModule = R"(
    string build() { string s; for (int i = 0; i < 20000; i++) s += "abc" + i; return s; }
    void sortNumbers() { array<int> a(5000); for (int i = 0; i < 5000; i++) a[i] = (i * 7919) % 10007; a.sortAsc(); }
    void sortTexts() { array<string> a(5000); for (int i = 0; i < 5000; i++) a[i] = "" + ((i * 7919) % 10007); a.sortAsc(); }
    int search() { string s = "ab"; for (int i = 0; i < 19; i++) s += s; s += "needle"; return s.findFirst("needle"); })";

/// A library engine with one module and a function of it to run; ours count for an account while they run.
class CAddOnEngine {
public:
    // The types must be registered before the module is built, since its functions name string and
    // array.
    explicit CAddOnEngine(bool ours) : m_library(asCreateScriptEngine()) {
        if (ours) {
            Quarx::AngelScriptEngine::RegisterGuardedAddOns(*m_library);
        } else {
            RegisterStdString(m_library);
            RegisterScriptArray(m_library, true);
            RegisterScriptMath(m_library);
        }
        asIScriptModule* const module = m_library->GetModule("benchmark", asGM_ALWAYS_CREATE);
        if (module->AddScriptSection("benchmark", kModule) < 0 || module->Build() < 0)
            throw std::runtime_error("the module did not build");
        // One context serves every run, so that making it is not timed.
        m_context = m_library->CreateContext();
    }
    CAddOnEngine(const CAddOnEngine&) = delete;
    CAddOnEngine& operator=(const CAddOnEngine&) = delete;
    // The context goes first, as it belongs to the engine that is shut down next.
    ~CAddOnEngine() {
        m_context->Release();
        m_library->ShutDownAndRelease();
    }

    // The run keeps a pointer to this engine, which must therefore outlive it.
    SMeasuredRun GetRun(const char* function) {
        return {[this, function] { Run(function); }};
    }

private:
    void Run(const char* function) {
        // Opened for both sides, so that its own cost falls on each alike.
        const CArrayMemory::CScope scope(m_memory);
        asIScriptFunction* const called = m_library->GetModule("benchmark")->GetFunctionByName(function);
        // Prepare refuses a null function, so a misspelt name throws here. It also frees what the
        // last run returned, such as the built string, and that counts towards the next run's
        // time.
        if (m_context->Prepare(called) < 0 || m_context->Execute() != asEXECUTION_FINISHED)
            throw std::runtime_error("the function did not run");
    }

    CArrayMemory m_memory;
    asIScriptEngine* m_library;
    asIScriptContext* m_context = nullptr;
};

void Compare(benchmark::State& state, const char* function) {
    // Both modules are compiled before the clock starts. Ours is the subject, so a ratio above 1
    // means that ours is slower.
    CAddOnEngine ours(true);
    CAddOnEngine library(false);
    CompareInterleaved(state, ours.GetRun(function), library.GetRun(function));
}

void BuildString(benchmark::State& state) {
    Compare(state, "build");
}
void SortNumbers(benchmark::State& state) {
    Compare(state, "sortNumbers");
}
void SortStrings(benchmark::State& state) {
    Compare(state, "sortTexts");
}
void SearchString(benchmark::State& state) {
    Compare(state, "search");
}
BENCHMARK(BuildString)->Iterations(kComparisonRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SortNumbers)->Iterations(kComparisonRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SortStrings)->Iterations(kComparisonRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchString)->Iterations(kComparisonRepetitions)->Unit(benchmark::kMillisecond);

} // namespace
