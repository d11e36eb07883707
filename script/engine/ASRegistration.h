#pragma once

#include <angelscript.h>

#include <algorithm>
#include <span>
#include <utility>

namespace Quarx::AngelScriptEngine {

/// [main] Registers a type of reference whose objects count their references themselves, with `AddRef` and
/// `Release` of `Counted`. Its factory and methods are the caller's to register. Answers the library's code of the
/// first registration that failed, or 0.
template <class Counted>
int RegisterCountedType(AngelScript::asIScriptEngine& library, const char* name) {
    using namespace AngelScript;
    int failure = library.RegisterObjectType(name, 0, asOBJ_REF);
    const int added =
        library.RegisterObjectBehaviour(name, asBEHAVE_ADDREF, "void f()", asMETHOD(Counted, AddRef), asCALL_THISCALL);
    const int released = library.RegisterObjectBehaviour(name, asBEHAVE_RELEASE, "void f()", asMETHOD(Counted, Release),
                                                         asCALL_THISCALL);
    for (const int result : {added, released})
        failure = failure < 0 ? failure : result;
    return failure < 0 ? failure : 0;
}

/// A function as scripts declare it, and what they call.
using SDeclaredFunction = std::pair<const char*, AngelScript::asSFuncPtr>;

/// [main] Registers each function of the table as a global one, all with one calling convention and, for those that
/// are methods called as globals, one object. Goes on past a failure, and answers the library's code of the first, or
/// 0.
inline int RegisterGlobalFunctions(AngelScript::asIScriptEngine& library, std::span<const SDeclaredFunction> functions,
                                   AngelScript::asDWORD callingConvention, void* object = nullptr) {
    int failure = 0;
    for (const auto& [declaration, function] : functions) {
        const int result = library.RegisterGlobalFunction(declaration, function, callingConvention, object);
        failure = failure < 0 ? failure : std::min(result, 0);
    }
    return failure;
}

/// [main] The same for methods of the type `type`.
inline int RegisterObjectMethods(AngelScript::asIScriptEngine& library, const char* type,
                                 std::span<const SDeclaredFunction> methods, AngelScript::asDWORD callingConvention) {
    int failure = 0;
    for (const auto& [declaration, method] : methods) {
        const int result = library.RegisterObjectMethod(type, declaration, method, callingConvention);
        failure = failure < 0 ? failure : std::min(result, 0);
    }
    return failure;
}

} // namespace Quarx::AngelScriptEngine
