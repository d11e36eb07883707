#include "script/engine/ASNativeWork.h"

#include "script/engine/ASEngine.h"

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

bool ScriptRunMayGoOn() {
    AngelScript::asIScriptContext* const context = AngelScript::asGetActiveContext();
    CASEngine* const engine = context ? CASEngine::Of(*context->GetEngine()) : nullptr;
    return !engine || engine->MayGoOn(*context);
}

} // namespace Quarx::AngelScriptEngine
