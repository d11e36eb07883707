#include "script/engine/ASLibrary.h"

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

void SFunctionReleaser::operator()(AngelScript::asIScriptFunction* function) const {
    function->Release();
}

void RaiseScriptException(const char* text) {
    if (auto* context = AngelScript::asGetActiveContext())
        context->SetException(text);
}

} // namespace Quarx::AngelScriptEngine
