#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "script/engine/ASEngine.h"
#include "script/engine/ASSourceMeasure.h"

#include <angelscript.h>

namespace Quarx::Fuzzing {

namespace {

AngelScriptEngine::CASEngine& Engine() {
    static AngelScriptEngine::CASEngine engine;
    // The module below is built past the engine, which registers only what the texts that it compiles name.
    static const bool ready = engine.InitScriptEngine() && (engine.RegisterEveryAddOn(), true);
    (void)ready;
    return engine;
}

} // namespace

// Only what the measure lets through reaches the library, which compiles it as a module and as a snippet. Nothing
// runs, so that the input bounds the library's work and not the script's.
void FuzzScriptSource(std::span<const uint8_t> input) {
    const std::string_view text = AsText(input);
    if (!AngelScriptEngine::CScriptSourceMeasure::Measure(text).passedBound.empty())
        return;
    AngelScriptEngine::CASEngine& engine = Engine();
    AngelScript::asIScriptModule* const module = engine.GetEngine()->GetModule("fuzz", AngelScript::asGM_ALWAYS_CREATE);
    if (module && module->AddScriptSection("fuzz.as", text.data(), text.size()) >= 0)
        module->Build();
    if (module)
        module->Discard();
    engine.Compile(text.data());
    engine.GarbageCollectFull();
}

} // namespace Quarx::Fuzzing
