/*
 * Gives scripts the `any` type by wrapping the library's `CScriptAny` in checked functions. The
 * factories end in `Counted`, which charges the new object to the memory budget; `Release` takes
 * that charge back with the last reference. Calls that may take a reference to an object or its
 * type ask `MayHold` first, and a refusal leaves the target as it was. `MayHold` and `Counted`
 * find the engine through the active context, so they work only during a script call.
 */
#include "script/engine/ASAny.h"
#include "script/engine/ASCollected.h"

#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASPrimitiveTypes.h"
#include "script/engine/ASReferenceRoom.h"
#include "script/engine/ASString.h"

#include <angelscript.h>
#include <angelscript/scriptany.h>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// What an `any` holds, which the add-on keeps to itself.
struct SHeldByAny : CScriptAny {
    // Named through the derived struct, the protected member is accessible, yet the pointer has
    // type member of `CScriptAny`, so it applies to a plain `CScriptAny` without a cast.
    static constexpr auto kValue = &SHeldByAny::value;
};

/// Whether a value of the type can be held by one more `any`: the add-on takes a reference to the type of what it
/// holds, as well as one to the object of a handle.
bool MayHold(const void* reference, int typeId) {
    asIScriptEngine& library = *asGetActiveContext()->GetEngine();
    if (!MakeRoomToHold(library, reference, typeId))
        return false;
    const asITypeInfo* const type = IsHandleTypeId(typeId) ? library.GetTypeInfoById(typeId) : nullptr;
    return !type || MakeRoomForObjects(*type, 1);
}

bool MayCopy(const CScriptAny& any) {
    const auto& held = any.*SHeldByAny::kValue;
    // `MayHold` takes the address of a variable, as a `?&in` argument does: for a handle that is
    // the address of the stored pointer, for an object the pointer itself.
    return MayHold(IsHandleTypeId(held.typeId) ? &held.valueObj : held.valueObj, held.typeId);
}

/// Null, with the exception raised, past the budget.
template <class... Arguments>
CScriptAny* Counted(Arguments&&... arguments) {
    if (!CArrayMemory::FitsNative(nullptr, sizeof(CScriptAny))) {
        RaiseScriptException(kOutOfMemory);
        return nullptr;
    }
    auto* const any = new CScriptAny(arguments..., asGetActiveContext()->GetEngine());
    CArrayMemory::RecountNative(nullptr, any, sizeof(CScriptAny));
    return any;
}

CScriptAny* Make() {
    return Counted();
}

CScriptAny* MakeHolding(void* reference, int typeId) {
    return MayHold(reference, typeId) ? Counted(reference, typeId) : nullptr;
}

CScriptAny* MakeHoldingInteger(const asINT64& value) {
    return Counted(const_cast<asINT64*>(&value), static_cast<int>(asTYPEID_INT64));
}

CScriptAny* MakeHoldingDouble(const double& value) {
    return Counted(const_cast<double*>(&value), static_cast<int>(asTYPEID_DOUBLE));
}

void Release(CScriptAny& any) {
    // Must come before the release below, which may delete the object. With two references left
    // nothing is recounted; with one, this call is the last.
    if (any.GetRefCount() == 1)
        CArrayMemory::RecountNative(&any, nullptr, 0);
    any.Release();
}

CScriptAny& Assign(CScriptAny& other, CScriptAny& any) {
    if (&other != &any && MayCopy(other))
        any = other;
    return any;
}

void Store(void* reference, int typeId, CScriptAny& any) {
    if (MayHold(reference, typeId))
        any.Store(reference, typeId);
}

template <class Number>
void StoreNumber(const Number& value, CScriptAny& any) {
    // The add-on's `Store` takes a non-const reference, hence the copy. Numbers refer to no object
    // or type, so no room is asked for.
    Number copy = value;
    any.Store(copy);
}

bool Retrieve(void* reference, int typeId, const CScriptAny& any) {
    return any.Retrieve(reference, typeId);
}

// The add-on converts between its two number types: an `any` that holds the double 2.5 gives 2 to
// an `int64`.
template <class Number>
bool RetrieveNumber(Number& value, const CScriptAny& any) {
    return any.Retrieve(value);
}

using enum ENativeAllocation;
using enum ENativeTime;

// `asCALL_CDECL_OBJLAST` passes the `any` as the last argument, which fixes the parameter order of
// the functions above.
const SNativeFunction kAnyFunctions[] = {
    {"any", "any& opAssign(any&in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"any", "void store(?&in)", asFUNCTION(Store), asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"any", "void store(const int64&in)", asFUNCTION(StoreNumber<asINT64>), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"any", "void store(const double&in)", asFUNCTION(StoreNumber<double>), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"any", "bool retrieve(?&out)", asFUNCTION(Retrieve), asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"any", "bool retrieve(int64&out)", asFUNCTION(RetrieveNumber<asINT64>), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"any", "bool retrieve(double&out)", asFUNCTION(RetrieveNumber<double>), asCALL_CDECL_OBJLAST, kNothing, kConstant},
};

} // namespace

void RegisterScriptAnyType(asIScriptEngine& library) {
    // Collected, because an `any` can hold a handle that leads back to itself.
    library.RegisterObjectType("any", sizeof(CScriptAny), asOBJ_REF | asOBJ_GC);
    const SNativeBehaviour behaviours[] = {
        {asBEHAVE_FACTORY, "any@ f()", asFUNCTION(Make), asCALL_CDECL},
        {asBEHAVE_FACTORY, "any@ f(?&in) explicit", asFUNCTION(MakeHolding), asCALL_CDECL},
        {asBEHAVE_FACTORY, "any@ f(const int64&in) explicit", asFUNCTION(MakeHoldingInteger), asCALL_CDECL},
        {asBEHAVE_FACTORY, "any@ f(const double&in) explicit", asFUNCTION(MakeHoldingDouble), asCALL_CDECL},
    };
    RegisterNativeBehaviours(library, "any", behaviours);
    RegisterNativeBehaviours(library, "any", TCollected<CScriptAny, Release>::Behaviours());
    RegisterNativeFunctions(library, kAnyFunctions);
}

} // namespace Quarx::AngelScriptEngine
