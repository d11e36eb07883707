#include "script/engine/ASHandle.h"

#include "script/engine/ASCollectedValue.h"
#include "script/engine/ASNativeTable.h"

#include <angelscript.h>
#include <angelscript/scripthandle.h>

#include <new>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

struct SHeldObject {
    void* object = nullptr;
    asITypeInfo* type = nullptr;
};

/// The object that a reference of any type leads to, and its type; none for numbers and values, which have no handle.
SHeldObject HeldObject(void* reference, int typeId) {
    if (!(typeId & asTYPEID_MASK_OBJECT))
        return {};
    asIScriptEngine& library = *asGetActiveContext()->GetEngine();
    asITypeInfo* const type = library.GetTypeInfoById(typeId);
    if (!type || !(type->GetFlags() & asOBJ_REF))
        return {};
    void* const object = (typeId & asTYPEID_OBJHANDLE) ? *static_cast<void**>(reference) : reference;
    return object ? SHeldObject{object, type} : SHeldObject{};
}

void ConstructCopy(const CScriptHandle& other, void* memory) {
    new (memory) CScriptHandle(other);
}

void ConstructHolding(void* reference, int typeId, void* memory) {
    const SHeldObject held = HeldObject(reference, typeId);
    new (memory) CScriptHandle(held.object, held.type);
}

void EnumerateReferences(asIScriptEngine* library, CScriptHandle& handle) {
    handle.EnumReferences(library);
}

void ReleaseReferences(asIScriptEngine* library, CScriptHandle& handle) {
    handle.ReleaseReferences(library);
}

void Cast(void** out, int typeId, CScriptHandle& handle) {
    handle.Cast(out, typeId);
}

CScriptHandle& Assign(const CScriptHandle& other, CScriptHandle& handle) {
    handle = other;
    return handle;
}

CScriptHandle& AssignHolding(void* reference, int typeId, CScriptHandle& handle) {
    const SHeldObject held = HeldObject(reference, typeId);
    handle.Set(held.object, held.type);
    return handle;
}

bool Equals(const CScriptHandle& other, const CScriptHandle& handle) {
    return handle == other;
}

bool EqualsHolding(void* reference, int typeId, const CScriptHandle& handle) {
    return handle.Equals(reference, typeId);
}

const SNativeFunction kHandleFunctions[] = {
    {"ref", "void opCast(?&out)", asFUNCTION(Cast), asCALL_CDECL_OBJLAST},
    {"ref", "ref &opHndlAssign(const ref &in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST},
    {"ref", "ref &opHndlAssign(const ?&in)", asFUNCTION(AssignHolding), asCALL_CDECL_OBJLAST},
    {"ref", "bool opEquals(const ref &in) const", asFUNCTION(Equals), asCALL_CDECL_OBJLAST},
    {"ref", "bool opEquals(const ?&in) const", asFUNCTION(EqualsHolding), asCALL_CDECL_OBJLAST},
};

} // namespace

void RegisterScriptHandleType(asIScriptEngine& library) {
    RegisterNativeType(
        library,
        {"ref", sizeof(CScriptHandle),
         static_cast<asQWORD>(asOBJ_VALUE | asOBJ_ASHANDLE | asOBJ_GC | asGetTypeTraits<CScriptHandle>())},
        TCollectedValue<CScriptHandle, EnumerateReferences, ReleaseReferences>::Behaviours(), kHandleFunctions);
    const SNativeBehaviour constructors[] = {
        {asBEHAVE_CONSTRUCT, "void f(const ref &in)", asFUNCTION(ConstructCopy)},
        {asBEHAVE_CONSTRUCT, "void f(const ?&in)", asFUNCTION(ConstructHolding)},
    };
    RegisterNativeBehaviours(library, "ref", constructors);
}

} // namespace Quarx::AngelScriptEngine
