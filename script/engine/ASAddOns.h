#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// The library's add-ons, in the order that scripts expect: string, array, string utilities, math, file, handle,
/// `any`, dictionary. Those whose loops or sizes scripts control are registered here through checks of their
/// arguments: `split` refuses an empty delimiter, `join` and `readString` a result longer than a string may grow,
/// and the file type opens only the places that the engine allows (`OpenScriptFile`). A refusal is a
/// script exception.
void RegisterGuardedAddOns(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
