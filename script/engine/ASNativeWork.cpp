/*
 * Links native calls to the bounds of the script run on their thread: counted work ends in
 * `ScriptRunMayGoOn`, which asks the context's engine.
 */
#include "script/engine/ASNativeWork.h"

#include "script/engine/ASEngine.h"

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

namespace {
thread_local std::uint64_t boundChecks = 0;
} // namespace

bool ScriptRunMayGoOn() {
    ++boundChecks;
    AngelScript::asIScriptContext* const context = AngelScript::asGetActiveContext();
    CASEngine* const engine = context ? CASEngine::Of(*context->GetEngine()) : nullptr;
    return !engine || engine->MayGoOn(*context);
}

std::uint64_t CountBoundChecks() {
    return boundChecks;
}

void CountRunWork(std::uint64_t units) {
    thread_local std::uint64_t counted = 0;
    counted += units;
    if (counted < kMaxNativeWorkBetweenChecks)
        return;
    // Whatever exceeded the threshold is dropped, so one huge call causes a single check.
    counted = 0;
    ScriptRunMayGoOn();
}

} // namespace Quarx::AngelScriptEngine
