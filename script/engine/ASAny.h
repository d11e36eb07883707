#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// [main] The script type `any`, whose objects are the library's `CScriptAny`, as scripts know it. Each `any` counts in
/// the memory budget of the engine whose run made it, and what it holds is counted where that is allocated.
void RegisterScriptAnyType(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
