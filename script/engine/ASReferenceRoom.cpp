/*
 * Checks, before a reference is taken, that the library's count for the object, function or type
 * stays within the bound. The public checks read the current count, compare it through `Fits` and
 * end in `Refuse`, which raises the exception and answers false. They reserve nothing, so the
 * caller takes its references right after a true answer.
 */
#include "script/engine/ASReferenceRoom.h"

#include "script/engine/ScriptBounds.h"

#include <angelscript.h>

#include <string>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

// Zero stands for no delegate object, or one that is not a script object, and lets the caller's
// check pass.
int CountObjectReferences(const asIScriptFunction& function) {
    const asITypeInfo* const type = function.GetDelegateObjectType();
    void* const object = function.GetDelegateObject();
    if (!object || !type || !(type->GetFlags() & asOBJ_SCRIPT_OBJECT))
        return 0;
    return CountReferences(*static_cast<const asIScriptObject*>(object));
}

/// Whether a count can grow by `more` within the bound.
bool Fits(int count, std::size_t more) {
    // The first test keeps the cast to `int` lossless, and subtracting avoids an overflowing sum.
    // With a bound of 100, a count of 98 has room for 2 more but not for 3.
    return more <= static_cast<std::size_t>(kMaxScriptReferences) &&
           count <= kMaxScriptReferences - static_cast<int>(more);
}

bool Refuse() {
    static const std::string reason =
        "Too many references to one object: more than " + std::to_string(kMaxScriptReferences);
    RaiseScriptException(reason.c_str());
    return false;
}

} // namespace

// For a delegate, the method behind it is checked along with the delegate and its object.
bool MakeRoomForReference(const asIScriptFunction& function) {
    const asIScriptFunction* const method = function.GetDelegateFunction();
    if (Fits(CountReferences(function), 1) && Fits(CountObjectReferences(function), 1) &&
        (!method || Fits(CountReferences(*method), 1)))
        return true;
    return Refuse();
}

bool MakeRoomForObjects(const asITypeInfo& type, std::size_t count) {
    return count == 0 || Fits(CountReferences(type), count) || Refuse();
}

bool CountsHandleReferences(const asITypeInfo& type) {
    return (type.GetFlags() & (asOBJ_SCRIPT_OBJECT | asOBJ_FUNCDEF)) != 0;
}

bool MakeRoomForHandles(const asITypeInfo& type, const void* object, std::size_t count) {
    if (!object || count == 0 || !CountsHandleReferences(type))
        return true;
    // A function handle leads to an `asIScriptFunction`, not an `asIScriptObject`, so the type's
    // flag must choose the cast.
    const int references = (type.GetFlags() & asOBJ_FUNCDEF)
                               ? CountReferences(*static_cast<const asIScriptFunction*>(object))
                               : CountReferences(*static_cast<const asIScriptObject*>(object));
    return Fits(references, count) || Refuse();
}

bool MakeRoomToHold(asIScriptEngine& library, const void* value, int typeId) {
    if (!(typeId & asTYPEID_MASK_OBJECT) || !value)
        return true;
    const asITypeInfo* const type = library.GetTypeInfoById(typeId);
    if (!type)
        return true;
    if (typeId & asTYPEID_OBJHANDLE)
        return MakeRoomForHandles(*type, *static_cast<const void* const*>(value), 1);
    // An object held by value is copied, and the new copy counts against its type rather than
    // against the original.
    return MakeRoomForObjects(*type, 1);
}

} // namespace Quarx::AngelScriptEngine
