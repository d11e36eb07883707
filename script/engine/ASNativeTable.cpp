/*
 * Feeds tables of declarations to the script library row by row, folding the library's codes into
 * one answer. `RegisterNativeType` builds on the two other functions, and its type must be known
 * to the library before they attach anything to it.
 */
#include "script/engine/ASNativeTable.h"

#include <algorithm>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

int RegisterNativeFunctions(asIScriptEngine& library, std::span<const SNativeFunction> functions) {
    int failure = 0;
    for (const SNativeFunction& row : functions) {
        const int result =
            row.type ? library.RegisterObjectMethod(row.type, row.declaration, row.function, row.callingConvention)
                     : library.RegisterGlobalFunction(row.declaration, row.function, row.callingConvention);
        // Success may be a positive function id, which `std::min` turns into 0, and the first
        // negative code sticks: results 12, -5, -10 leave -5.
        failure = failure < 0 ? failure : std::min(result, 0);
    }
    return failure;
}

int RegisterNativeBehaviours(asIScriptEngine& library, const char* type, std::span<const SNativeBehaviour> behaviours) {
    int failure = 0;
    for (const SNativeBehaviour& row : behaviours) {
        const int result =
            library.RegisterObjectBehaviour(type, row.behaviour, row.declaration, row.function, row.callingConvention);
        failure = failure < 0 ? failure : std::min(result, 0);
    }
    return failure;
}

int RegisterNativeType(asIScriptEngine& library, const SNativeType& type, std::span<const SNativeBehaviour> behaviours,
                       std::span<const SNativeFunction> methods) {
    // A braced list is evaluated from left to right, which guarantees that the type is registered
    // before its behaviours and methods.
    const int failures[] = {
        std::min(library.RegisterObjectType(type.name, type.size, type.flags), 0),
        RegisterNativeBehaviours(library, type.name, behaviours),
        RegisterNativeFunctions(library, methods),
    };
    const auto failure = std::ranges::find_if(failures, [](int code) { return code < 0; });
    return failure == std::end(failures) ? 0 : *failure;
}

} // namespace Quarx::AngelScriptEngine
