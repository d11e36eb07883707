#pragma once

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

/// [main] The script type `ref`, a handle of an object of any reference type, with its behaviours and operators as
/// scripts know them. It allocates nothing of its own and each of its functions runs in a constant time; a number or
/// an object of a value type gives it no handle, and it stays null.
void RegisterScriptHandleType(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
