/*
 * Wraps the script handle add-on as the script type `ref`, so that each path by which a handle
 * gains an object first asks whether that object can take one more reference. A source, either
 * another `ref` or a value of any type, is first reduced to an `SHeldObject`. `MayTake` then
 * decides. Constructors go through `Holdable` and fall back to a null handle, while assignments
 * leave the target untouched. Casts, comparisons and the collector's calls go straight to the
 * add-on, without that check.
 */
#include "script/engine/ASHandle.h"

#include "script/engine/ASCollectedValue.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASReferenceRoom.h"

#include <angelscript.h>
#include <angelscript/scripthandle.h>

#include <new>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

// A borrowed view that takes no reference itself. An empty one has both members null; whenever
// `object` is set, `type` must be too, because `MayTake` dereferences it.
struct SHeldObject {
    void* object = nullptr;
    asITypeInfo* type = nullptr;
};

/// The object that a reference of any type leads to, and its type; none for numbers and values, which have no handle.
SHeldObject HeldObject(void* reference, int typeId) {
    if (!(typeId & asTYPEID_MASK_OBJECT))
        return {};
    // Needs an active context, so this may run only while a script is calling.
    asIScriptEngine& library = *asGetActiveContext()->GetEngine();
    asITypeInfo* const type = library.GetTypeInfoById(typeId);
    if (!type || !(type->GetFlags() & asOBJ_REF))
        return {};
    // For a handle, `reference` is the address of the handle and has to be followed once more; for
    // an object it is the object's own address.
    void* const object = (typeId & asTYPEID_OBJHANDLE) ? *static_cast<void**>(reference) : reference;
    return object ? SHeldObject{object, type} : SHeldObject{};
}

/// False, with the exception raised, where one more reference would take the object past `kMaxScriptReferences`.
bool MayTake(const SHeldObject& held) {
    // A null object takes no reference and passes before `held.type`, null as well, is touched.
    return !held.object || MakeRoomForHandles(*held.type, held.object, 1);
}

// Lets a constructor always build a valid `CScriptHandle`, even after a refusal.
SHeldObject Holdable(const SHeldObject& held) {
    return MayTake(held) ? held : SHeldObject{};
}

SHeldObject HeldBy(const CScriptHandle& handle) {
    // The cast is needed only to call the add-on's accessors; the handle is not changed.
    auto& other = const_cast<CScriptHandle&>(handle);
    return other.GetRef() ? SHeldObject{other.GetRef(), other.GetType()} : SHeldObject{};
}

void ConstructCopy(const CScriptHandle& other, void* memory) {
    const SHeldObject held = Holdable(HeldBy(other));
    new (memory) CScriptHandle(held.object, held.type);
}

void ConstructHolding(void* reference, int typeId, void* memory) {
    const SHeldObject held = Holdable(HeldObject(reference, typeId));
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

/// Past the bound, the handle keeps what it held.
CScriptHandle& Assign(const CScriptHandle& other, CScriptHandle& handle) {
    // Self-assignment skips the check: it adds no reference, and would otherwise raise an
    // exception for an object already at the bound.
    if (&other == &handle || MayTake(HeldBy(other)))
        handle = other;
    return handle;
}

// A number yields an empty `held`, which passes and sets the handle to null; a refused object
// leaves the old one in place.
CScriptHandle& AssignHolding(void* reference, int typeId, CScriptHandle& handle) {
    if (const SHeldObject held = HeldObject(reference, typeId); MayTake(held))
        handle.Set(held.object, held.type);
    return handle;
}

bool Equals(const CScriptHandle& other, const CScriptHandle& handle) {
    return handle == other;
}

bool EqualsHolding(void* reference, int typeId, const CScriptHandle& handle) {
    return handle.Equals(reference, typeId);
}

using enum ENativeAllocation;
using enum ENativeTime;

// A `?` parameter arrives as two arguments, an address and a type id, and the object comes last by
// the calling convention.
const SNativeFunction kHandleFunctions[] = {
    {"ref", "void opCast(?&out)", asFUNCTION(Cast), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"ref", "ref &opHndlAssign(const ref &in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"ref", "ref &opHndlAssign(const ?&in)", asFUNCTION(AssignHolding), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"ref", "bool opEquals(const ref &in) const", asFUNCTION(Equals), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"ref", "bool opEquals(const ?&in) const", asFUNCTION(EqualsHolding), asCALL_CDECL_OBJLAST, kNothing, kConstant},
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
