#include "script/engine/ASReferenceRoom.h"

#include "script/engine/ScriptBounds.h"

#include <angelscript.h>

#include <string>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// The library tells a count only as it changes it.
template <class Counted>
int CountReferences(const Counted& counted) {
    const int count = counted.AddRef();
    counted.Release();
    return count - 1;
}

int CountObjectReferences(const asIScriptFunction& function) {
    const asITypeInfo* const type = function.GetDelegateObjectType();
    void* const object = function.GetDelegateObject();
    if (!object || !type || !(type->GetFlags() & asOBJ_SCRIPT_OBJECT))
        return 0;
    return CountReferences(*static_cast<const asIScriptObject*>(object));
}

} // namespace

bool MakeRoomForReference(const asIScriptFunction& function) {
    const asIScriptFunction* const method = function.GetDelegateFunction();
    if (CountReferences(function) < kMaxScriptReferences && CountObjectReferences(function) < kMaxScriptReferences &&
        (!method || CountReferences(*method) < kMaxScriptReferences))
        return true;
    static const std::string reason =
        "Too many references to one object: more than " + std::to_string(kMaxScriptReferences);
    RaiseScriptException(reason.c_str());
    return false;
}

} // namespace Quarx::AngelScriptEngine
