#include "script/engine/ASLibrary.h"

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

void SFunctionReleaser::operator()(AngelScript::asIScriptFunction* function) const {
    function->Release();
}

// A native call that the add-ons repeat for each element (a copy of an array) raises its first refusal only.
void RaiseScriptException(const char* text) {
    if (auto* context = AngelScript::asGetActiveContext();
        context && context->GetState() != AngelScript::asEXECUTION_EXCEPTION)
        context->SetException(text);
}

} // namespace Quarx::AngelScriptEngine
