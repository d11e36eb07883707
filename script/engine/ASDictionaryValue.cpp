/*
 * Keeps one script value as a tagged union: the type id says which member counts, with 0 for an
 * empty value. Integers and enumerations are held as `int64`, reals as `double`, and objects and
 * handles as a pointer that owns a reference or a copy. Storing an object or handle first builds a
 * complete temporary and then moves it in, while reading goes by the type asked for and converts
 * numbers as needed. The free functions near the end adapt these methods to script operators, and
 * they take the library from the running context.
 */
#include "script/engine/ASDictionaryValue.h"

#include "script/engine/ASCollectedValue.h"
#include "script/engine/ASLibrary.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASPrimitiveTypes.h"
#include "script/engine/ASReferenceRoom.h"
#include "script/engine/ASString.h"
#include "script/engine/ASThreadMarks.h"

#include <angelscript.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

bool IsReal(int typeId) {
    return typeId == asTYPEID_FLOAT || typeId == asTYPEID_DOUBLE;
}

/// A number of any primitive type but the reals (enumerations included) as `int64`: signed ones widened by their
/// sign; any other id reads as 0.
asINT64 ReadInteger(asIScriptEngine& library, const void* value, int typeId) {
    // Past the library's own primitives, only enumerations hold a number: 32 bits, as `int` does.
    if ((typeId < asTYPEID_BOOL || typeId > asTYPEID_DOUBLE) && library.GetSizeOfPrimitiveType(typeId) != 4)
        return 0;
    return VisitPrimitive(typeId, [value]<class Number>(std::type_identity<Number>) {
        return static_cast<asINT64>(*static_cast<const Number*>(value));
    });
}

// Converts with a plain cast to the type that the id names: the double 3.9 goes into an `int` as
// 3, and the `int64` 300 into a `uint8` as 44.
template <class Number>
void WriteNumber(void* value, int typeId, Number number) {
    VisitPrimitive(typeId, [value, number]<class Held>(std::type_identity<Held>) {
        *static_cast<Held*>(value) = static_cast<Held>(number);
    });
}

/// The values on this thread for which a copy of an object is being made.
using CAssignedValues = TThreadMarks<CDictionaryValue>;

} // namespace

void CDictionaryValue::Set(asIScriptEngine& library, void* value, int typeId) {
    // Asked before any reference or copy is made, so that a refusal leaves nothing to undo.
    if (!MakeRoomToHold(library, value, typeId))
        return;
    CDictionaryValue made;
    made.m_library = &library;
    // Handle ids pass `IsObjectTypeId` too, so this test has to come first; otherwise the address
    // of the handle would be copied as if it were an object.
    if (IsHandleTypeId(typeId)) {
        made.m_object = *static_cast<void**>(value);
        if (made.m_object)
            library.AddRefScriptObject(made.m_object, library.GetTypeInfoById(typeId));
        // A null handle keeps its type id, which tells it from an empty value: `Get` answers true
        // with null for the one and false for the other.
        made.m_typeId = typeId;
    } else if (IsObjectTypeId(typeId)) {
        {
            const CAssignedValues::CScope assignment(*this);
            made.m_object = library.CreateScriptObjectCopy(value, library.GetTypeInfoById(typeId));
        }
        // An id without the handle bit thus never stands beside a null object. A failed copy still
        // goes through `Take` and leaves this value empty.
        made.m_typeId = made.m_object ? typeId : 0;
        if (!made.m_object)
            RaiseScriptException("Cannot create copy of object");
    } else if (IsReal(typeId)) {
        made.m_number =
            typeId == asTYPEID_FLOAT ? *static_cast<const float*>(value) : *static_cast<const double*>(value);
        made.m_typeId = asTYPEID_DOUBLE;
    } else {
        // A `uint64` above the signed range is kept by its bits: 18446744073709551615 is held as
        // -1 and reads back unchanged as `uint64`, but gives -1 as a `double`.
        made.m_integer = ReadInteger(library, value, typeId);
        made.m_typeId = asTYPEID_INT64;
    }
    Take(made);
}

/// What this value held goes only once the new value is whole: letting go of an object may run script code too.
void CDictionaryValue::Take(CDictionaryValue& other) {
    CDictionaryValue old;
    old.m_library = m_library;
    // `m_integer` is as wide as the union, so copying it moves a double or a pointer as well. The
    // reference moves along uncounted.
    old.m_integer = m_integer;
    old.m_typeId = m_typeId;
    m_library = other.m_library;
    m_integer = other.m_integer;
    m_typeId = other.m_typeId;
    // The destructor of `other` would otherwise release the object that now belongs to this value.
    other.m_integer = 0;
    other.m_typeId = 0;
}

bool CDictionaryValue::IsBeingAssigned() const {
    return CAssignedValues::IsMarked(*this);
}

bool CDictionaryValue::AnyBeingAssigned() {
    return CAssignedValues::IsAnyMarked();
}

void CDictionaryValue::Set(asIScriptEngine& library, const CDictionaryValue& other) {
    // Without this, assigning a value to itself would copy its object only to replace it with the
    // copy.
    if (&other == this)
        return;
    if (IsObjectTypeId(other.m_typeId)) {
        // A handle is handed on as a handle; an object is copied.
        void* object = other.m_object;
        Set(library, IsHandleTypeId(other.m_typeId) ? static_cast<void*>(&object) : object, other.m_typeId);
    } else if (other.m_typeId == asTYPEID_DOUBLE) {
        SetNumber(library, other.m_number);
    } else if (other.m_typeId == asTYPEID_INT64) {
        SetInteger(library, other.m_integer);
    } else {
        Free();
    }
}

void CDictionaryValue::SetInteger(asIScriptEngine& library, asINT64 value) {
    // Writing a number over the pointer first would lose the reference that has to be released.
    Free();
    m_library = &library;
    m_integer = value;
    m_typeId = asTYPEID_INT64;
}

void CDictionaryValue::SetNumber(asIScriptEngine& library, double value) {
    Free();
    m_library = &library;
    m_number = value;
    m_typeId = asTYPEID_DOUBLE;
}

bool CDictionaryValue::Get(void* value, int typeId) const {
    if (IsHandleTypeId(typeId)) {
        if (!IsObjectTypeId(m_typeId))
            return false;
        if (!m_object) {
            *static_cast<void**>(value) = nullptr;
            return true;
        }
        // An object of another type is got as null, and the call still answers true.
        void* cast = nullptr;
        // The cast returns a reference already counted, which the handle at `value` takes over.
        // That handle is overwritten without a release, so it must own nothing beforehand.
        m_library->RefCastObject(m_object, m_library->GetTypeInfoById(m_typeId), m_library->GetTypeInfoById(typeId),
                                 &cast);
        *static_cast<void**>(value) = cast;
        return true;
    }
    if (IsObjectTypeId(typeId)) {
        // With the handle bit dropped, a held `Foo@` can fill a `Foo` just as a held copy can. The
        // class must match exactly, as no cast is tried here.
        if ((m_typeId & ~asTYPEID_OBJHANDLE) != typeId || !m_object)
            return false;
        m_library->AssignScriptObject(value, m_object, m_library->GetTypeInfoById(typeId));
        return true;
    }
    // Only a number can be asked for from here on. A held 7 is got as 7.0 by a `double`; an empty
    // value, object or handle falls through to false.
    if (m_typeId == asTYPEID_INT64) {
        WriteNumber(value, typeId, m_integer);
        return true;
    }
    if (m_typeId == asTYPEID_DOUBLE) {
        WriteNumber(value, typeId, m_number);
        return true;
    }
    return false;
}

bool CDictionaryValue::GetOrZero(void* value, int typeId) const {
    if (Get(value, typeId))
        return true;
    ZeroNumber(value, typeId);
    return false;
}

void ZeroNumber(void* value, int typeId) {
    if (!IsObjectTypeId(typeId))
        WriteNumber(value, typeId, 0);
}

bool CDictionaryValue::GetInteger(asINT64& value) const {
    return Get(&value, asTYPEID_INT64);
}

bool CDictionaryValue::GetNumber(double& value) const {
    return Get(&value, asTYPEID_DOUBLE);
}

// A second call finds type id 0 and does nothing, so the destructor may follow a release by the
// collector.
void CDictionaryValue::Free() {
    if (IsObjectTypeId(m_typeId) && m_object)
        m_library->ReleaseScriptObject(m_object, m_library->GetTypeInfoById(m_typeId));
    m_object = nullptr;
    m_integer = 0;
    m_typeId = 0;
}

void CDictionaryValue::EnumerateReferences(asIScriptEngine& library) const {
    if (!IsObjectTypeId(m_typeId) || !m_object)
        return;
    asITypeInfo* const type = library.GetTypeInfoById(m_typeId);
    // A reference type has its own count and is reported by its pointer. A value type has none, so
    // the references inside it are passed on instead.
    if (type->GetFlags() & asOBJ_REF)
        library.GCEnumCallback(m_object);
    else if (type->GetFlags() & asOBJ_GC)
        library.ForwardGCEnumReferences(m_object, type);
}

namespace {

// Needs a script running on this thread, since `asGetActiveContext` gives null otherwise. C++
// callers pass the library to `Set` themselves.
asIScriptEngine& ActiveLibrary() {
    return *asGetActiveContext()->GetEngine();
}

void EnumerateValue(asIScriptEngine* library, CDictionaryValue& value) {
    value.EnumerateReferences(*library);
}

void ReleaseValue(asIScriptEngine*, CDictionaryValue& value) {
    value.Free();
}

CDictionaryValue& Assign(const CDictionaryValue& other, CDictionaryValue& value) {
    value.Set(ActiveLibrary(), other);
    return value;
}

CDictionaryValue& AssignAny(void* other, int typeId, CDictionaryValue& value) {
    value.Set(ActiveLibrary(), other, typeId);
    return value;
}

/// A handle is kept as a handle: an object given as a reference is taken by its handle.
CDictionaryValue& AssignHandle(void* other, int typeId, CDictionaryValue& value) {
    if (IsObjectTypeId(typeId) && !IsHandleTypeId(typeId)) {
        // `other` points to the object itself, so its own address serves as the address of a
        // handle. With the handle bit added, `Set` takes a reference instead of making a copy.
        value.Set(ActiveLibrary(), &other, typeId | asTYPEID_OBJHANDLE);
        return value;
    }
    value.Set(ActiveLibrary(), other, typeId);
    return value;
}

CDictionaryValue& AssignInteger(asINT64 other, CDictionaryValue& value) {
    value.SetInteger(ActiveLibrary(), other);
    return value;
}

CDictionaryValue& AssignNumber(double other, CDictionaryValue& value) {
    value.SetNumber(ActiveLibrary(), other);
    return value;
}

void Convert(void* out, int typeId, CDictionaryValue& value) {
    // The answer is dropped, so a script cannot tell a number that was 0 from one that could not
    // be had.
    value.GetOrZero(out, typeId);
}

asINT64 ToInteger(CDictionaryValue& value) {
    // `GetInteger` leaves this 0 alone when the value is empty or holds an object or a handle.
    asINT64 integer = 0;
    value.GetInteger(integer);
    return integer;
}

double ToNumber(CDictionaryValue& value) {
    double number = 0;
    value.GetNumber(number);
    return number;
}

using enum ENativeAllocation;
using enum ENativeTime;

// `kLinear` marks the calls that may copy or assign a whole object, `kConstant` those that only
// pass a number or a handle. `opCast` and `opConv` share `Convert` but differ here, because a cast
// yields handles while a conversion may fill an object.
const SNativeFunction kValueFunctions[] = {
    {"dictionaryValue", "dictionaryValue &opAssign(const dictionaryValue &in)", asFUNCTION(Assign),
     asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"dictionaryValue", "dictionaryValue &opHndlAssign(const ?&in)", asFUNCTION(AssignHandle), asCALL_CDECL_OBJLAST,
     kNothing, kConstant},
    {"dictionaryValue", "dictionaryValue &opHndlAssign(const dictionaryValue &in)", asFUNCTION(Assign),
     asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"dictionaryValue", "dictionaryValue &opAssign(const ?&in)", asFUNCTION(AssignAny), asCALL_CDECL_OBJLAST,
     kOneString, kLinear},
    {"dictionaryValue", "dictionaryValue &opAssign(double)", asFUNCTION(AssignNumber), asCALL_CDECL_OBJLAST, kNothing,
     kConstant},
    {"dictionaryValue", "dictionaryValue &opAssign(int64)", asFUNCTION(AssignInteger), asCALL_CDECL_OBJLAST, kNothing,
     kConstant},
    {"dictionaryValue", "void opCast(?&out)", asFUNCTION(Convert), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"dictionaryValue", "void opConv(?&out)", asFUNCTION(Convert), asCALL_CDECL_OBJLAST, kOneString, kLinear},
    {"dictionaryValue", "int64 opConv()", asFUNCTION(ToInteger), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"dictionaryValue", "double opConv()", asFUNCTION(ToNumber), asCALL_CDECL_OBJLAST, kNothing, kConstant},
};

} // namespace

void RegisterScriptDictionaryValueType(asIScriptEngine& library) {
    // `asOBJ_ASHANDLE` lets scripts use `@` on this value type, which leads to `opHndlAssign`.
    // `asOBJ_GC` requires behaviours that enumerate and release references, made here from
    // `EnumerateValue` and `ReleaseValue`.
    RegisterNativeType(
        library,
        {"dictionaryValue", sizeof(CDictionaryValue), asOBJ_VALUE | asOBJ_ASHANDLE | asOBJ_GC | asOBJ_APP_CLASS_CDK},
        TCollectedValue<CDictionaryValue, EnumerateValue, ReleaseValue>::Behaviours(), kValueFunctions);
}

} // namespace Quarx::AngelScriptEngine
