#pragma once

#include <angelscript.h>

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

} // namespace Quarx::AngelScriptEngine
