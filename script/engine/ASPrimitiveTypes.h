#pragma once

#include <angelscript.h>

#include <type_traits>

namespace Quarx::AngelScriptEngine {

/// Whether a type id names an object or a handle, rather than a primitive.
inline bool IsObjectTypeId(int typeId) {
    return (typeId & AngelScript::asTYPEID_MASK_OBJECT) != 0;
}

/// Whether a type id names a handle.
inline bool IsHandleTypeId(int typeId) {
    return (typeId & AngelScript::asTYPEID_OBJHANDLE) != 0;
}

/// [any] Calls `visit` with `std::type_identity<T>` for the C++ type that holds a primitive of the scripts: each of
/// the library's primitives, and `int` for 32-bit integers, enumerations and any other id. Answers what it answers.
template <class Visit>
decltype(auto) VisitPrimitive(int typeId, Visit&& visit) {
    using namespace AngelScript;
    switch (typeId) {
    case asTYPEID_BOOL:
        return visit(std::type_identity<bool>{});
    case asTYPEID_INT8:
        return visit(std::type_identity<asINT8>{});
    case asTYPEID_INT16:
        return visit(std::type_identity<asINT16>{});
    case asTYPEID_INT64:
        return visit(std::type_identity<asINT64>{});
    case asTYPEID_UINT8:
        return visit(std::type_identity<asBYTE>{});
    case asTYPEID_UINT16:
        return visit(std::type_identity<asWORD>{});
    case asTYPEID_UINT32:
        return visit(std::type_identity<asUINT>{});
    case asTYPEID_UINT64:
        return visit(std::type_identity<asQWORD>{});
    case asTYPEID_FLOAT:
        return visit(std::type_identity<float>{});
    case asTYPEID_DOUBLE:
        return visit(std::type_identity<double>{});
    default:
        return visit(std::type_identity<int>{});
    }
}

} // namespace Quarx::AngelScriptEngine
