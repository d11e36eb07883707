#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// [main] The script type `array<T>`, the default array, whose objects are the library's `CScriptArray`, as scripts
/// know it. Growth is refused before it works when it would pass the engine's memory budget; sorts and searches are
/// ours: safe with any comparison, counted as work, and the array is locked while a script comparison runs on it (a
/// change then is a script exception).
void RegisterScriptArrayType(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
