#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// Registers the type names, constants and functions of OpenGL 1.1, unless the script library cannot call native
/// functions. The functions act on the context that is current on the script's thread.
void ImportOpenGLLibrary(AngelScript::asIScriptEngine& engine);

/// The steps of the import, in their order. All register into the engine's default namespace.
void RegisterOpenGLTypes(AngelScript::asIScriptEngine& engine);
void RegisterOpenGLConstants(AngelScript::asIScriptEngine& engine);
void RegisterOpenGLFunctions(AngelScript::asIScriptEngine& engine);

} // namespace Quarx::AngelScriptEngine
