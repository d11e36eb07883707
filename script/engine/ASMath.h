#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// [main] The scripts' mathematical functions, in single precision as scripts know them, and the conversions of
/// numbers to and from their bits. Each takes constant time and allocates nothing.
void RegisterScriptMathFunctions(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
