#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// The library's add-ons, in the order that scripts expect: string, array, string utilities, math, file, handle,
/// `any`, dictionary. All but `ref` and dictionary are our own tables of functions (`SNativeFunction`), which check
/// their arguments before they work: `split` refuses an empty delimiter, `join`, `readString` and `readLine` a result
/// longer than a string may grow, and the file type opens only the places that the engine allows
/// (`OpenScriptFile`). A refusal is a script exception.
void RegisterGuardedAddOns(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
