#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// [script] Whether the function, and a delegate's object when that is a script object, can take one more
/// reference within `kMaxScriptReferences`. Raises the script exception that names the bound when not.
bool MakeRoomForReference(const AngelScript::asIScriptFunction& function);

} // namespace Quarx::AngelScriptEngine
