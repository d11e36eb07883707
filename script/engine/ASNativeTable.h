#pragma once

#include <angelscript.h>

#include <span>

namespace Quarx::AngelScriptEngine {

/// One native function that scripts reach: its declaration and our wrapper, which checks its own arguments against
/// the engine's bounds before it works. A method's row names its type; a global function's row has none.
struct SNativeFunction {
    const char* type;
    const char* declaration;
    AngelScript::asSFuncPtr function;
    AngelScript::asDWORD callingConvention;
};

/// One behaviour of a type that scripts reach: a constructor, a factory, its reference count or a call of the garbage
/// collector.
struct SNativeBehaviour {
    AngelScript::asEBehaviours behaviour;
    const char* declaration;
    AngelScript::asSFuncPtr function;
    AngelScript::asDWORD callingConvention = AngelScript::asCALL_CDECL_OBJLAST;
};

/// One type that scripts reach, as the library takes it.
struct SNativeType {
    const char* name;
    int size;
    AngelScript::asQWORD flags;
};

/// [main] Registers each row as a behaviour of the type. Goes on past a failure, and answers the library's code of the
/// first, or 0.
int RegisterNativeBehaviours(AngelScript::asIScriptEngine& library, const char* type,
                             std::span<const SNativeBehaviour> behaviours);

/// [main] Registers each row as a method of its type or as a global function. Goes on past a failure, and answers the
/// library's code of the first, or 0.
int RegisterNativeFunctions(AngelScript::asIScriptEngine& library, std::span<const SNativeFunction> functions);

/// [main] Registers the type, then its behaviours and its methods. Goes on past a failure, and answers the library's
/// code of the first, or 0.
int RegisterNativeType(AngelScript::asIScriptEngine& library, const SNativeType& type,
                       std::span<const SNativeBehaviour> behaviours, std::span<const SNativeFunction> methods);

} // namespace Quarx::AngelScriptEngine
