#include "script/engine/ASDictionaryValue.h"

#include "script/engine/ASLibrary.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASString.h"

#include <angelscript.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

bool IsObject(int typeId) {
    return (typeId & asTYPEID_MASK_OBJECT) != 0;
}

bool IsHandle(int typeId) {
    return (typeId & asTYPEID_OBJHANDLE) != 0;
}

bool IsReal(int typeId) {
    return typeId == asTYPEID_FLOAT || typeId == asTYPEID_DOUBLE;
}

/// A number of any primitive type (enumerations included) as `int64`: signed ones widened by their sign.
asINT64 ReadInteger(asIScriptEngine& library, const void* value, int typeId) {
    switch (typeId) {
    case asTYPEID_BOOL:
        return *static_cast<const bool*>(value) ? 1 : 0;
    case asTYPEID_INT8:
        return *static_cast<const asINT8*>(value);
    case asTYPEID_INT16:
        return *static_cast<const asINT16*>(value);
    case asTYPEID_INT64:
        return *static_cast<const asINT64*>(value);
    case asTYPEID_UINT8:
        return *static_cast<const asBYTE*>(value);
    case asTYPEID_UINT16:
        return *static_cast<const asWORD*>(value);
    case asTYPEID_UINT32:
        return *static_cast<const asUINT*>(value);
    case asTYPEID_UINT64:
        return static_cast<asINT64>(*static_cast<const asQWORD*>(value));
    default:
        break;
    }
    // Enumerations are of 32 bits, as `int` is.
    return library.GetSizeOfPrimitiveType(typeId) == 4 ? *static_cast<const int*>(value) : 0;
}

template <class Number>
void WriteNumber(void* value, int typeId, Number number) {
    switch (typeId) {
    case asTYPEID_BOOL:
        *static_cast<bool*>(value) = number != 0;
        return;
    case asTYPEID_INT8:
        *static_cast<asINT8*>(value) = static_cast<asINT8>(number);
        return;
    case asTYPEID_INT16:
        *static_cast<asINT16*>(value) = static_cast<asINT16>(number);
        return;
    case asTYPEID_INT64:
        *static_cast<asINT64*>(value) = static_cast<asINT64>(number);
        return;
    case asTYPEID_UINT8:
        *static_cast<asBYTE*>(value) = static_cast<asBYTE>(number);
        return;
    case asTYPEID_UINT16:
        *static_cast<asWORD*>(value) = static_cast<asWORD>(number);
        return;
    case asTYPEID_UINT32:
        *static_cast<asUINT*>(value) = static_cast<asUINT>(number);
        return;
    case asTYPEID_UINT64:
        *static_cast<asQWORD*>(value) = static_cast<asQWORD>(number);
        return;
    case asTYPEID_FLOAT:
        *static_cast<float*>(value) = static_cast<float>(number);
        return;
    case asTYPEID_DOUBLE:
        *static_cast<double*>(value) = static_cast<double>(number);
        return;
    default:
        *static_cast<int*>(value) = static_cast<int>(number);
        return;
    }
}

/// The values on this thread for which a copy of an object is being made.
thread_local std::vector<const CDictionaryValue*> assignedValues;

class CAssignment {
public:
    explicit CAssignment(const CDictionaryValue& value) { assignedValues.push_back(&value); }
    CAssignment(const CAssignment&) = delete;
    CAssignment& operator=(const CAssignment&) = delete;
    ~CAssignment() { assignedValues.pop_back(); }
};

} // namespace

void CDictionaryValue::Set(asIScriptEngine& library, void* value, int typeId) {
    CDictionaryValue made;
    made.m_library = &library;
    if (IsHandle(typeId)) {
        made.m_object = *static_cast<void**>(value);
        if (made.m_object)
            library.AddRefScriptObject(made.m_object, library.GetTypeInfoById(typeId));
        made.m_typeId = typeId;
    } else if (IsObject(typeId)) {
        {
            const CAssignment assignment(*this);
            made.m_object = library.CreateScriptObjectCopy(value, library.GetTypeInfoById(typeId));
        }
        made.m_typeId = made.m_object ? typeId : 0;
        if (!made.m_object)
            RaiseScriptException("Cannot create copy of object");
    } else if (IsReal(typeId)) {
        made.m_number =
            typeId == asTYPEID_FLOAT ? *static_cast<const float*>(value) : *static_cast<const double*>(value);
        made.m_typeId = asTYPEID_DOUBLE;
    } else {
        made.m_integer = ReadInteger(library, value, typeId);
        made.m_typeId = asTYPEID_INT64;
    }
    Take(made);
}

/// What this value held goes only once the new value is whole: letting go of an object may run script code too.
void CDictionaryValue::Take(CDictionaryValue& other) {
    CDictionaryValue old;
    old.m_library = m_library;
    old.m_integer = m_integer;
    old.m_typeId = m_typeId;
    m_library = other.m_library;
    m_integer = other.m_integer;
    m_typeId = other.m_typeId;
    other.m_integer = 0;
    other.m_typeId = 0;
}

bool CDictionaryValue::IsBeingAssigned() const {
    return std::find(assignedValues.begin(), assignedValues.end(), this) != assignedValues.end();
}

bool CDictionaryValue::AnyBeingAssigned() {
    return !assignedValues.empty();
}

void CDictionaryValue::Set(asIScriptEngine& library, const CDictionaryValue& other) {
    if (&other == this)
        return;
    if (IsObject(other.m_typeId)) {
        // A handle is handed on as a handle; an object is copied.
        void* object = other.m_object;
        Set(library, IsHandle(other.m_typeId) ? static_cast<void*>(&object) : object, other.m_typeId);
    } else if (other.m_typeId == asTYPEID_DOUBLE) {
        SetNumber(library, other.m_number);
    } else if (other.m_typeId == asTYPEID_INT64) {
        SetInteger(library, other.m_integer);
    } else {
        Free();
    }
}

void CDictionaryValue::SetInteger(asIScriptEngine& library, asINT64 value) {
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
    if (IsHandle(typeId)) {
        if (!IsObject(m_typeId))
            return false;
        if (!m_object) {
            *static_cast<void**>(value) = nullptr;
            return true;
        }
        // An object of another type is got as null, and the call still answers true.
        void* cast = nullptr;
        m_library->RefCastObject(m_object, m_library->GetTypeInfoById(m_typeId), m_library->GetTypeInfoById(typeId),
                                 &cast);
        *static_cast<void**>(value) = cast;
        return true;
    }
    if (IsObject(typeId)) {
        if ((m_typeId & ~asTYPEID_OBJHANDLE) != typeId || !m_object)
            return false;
        m_library->AssignScriptObject(value, m_object, m_library->GetTypeInfoById(typeId));
        return true;
    }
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
    if (!IsObject(typeId))
        WriteNumber(value, typeId, 0);
}

bool CDictionaryValue::GetInteger(asINT64& value) const {
    return Get(&value, asTYPEID_INT64);
}

bool CDictionaryValue::GetNumber(double& value) const {
    return Get(&value, asTYPEID_DOUBLE);
}

void CDictionaryValue::Free() {
    if (IsObject(m_typeId) && m_object)
        m_library->ReleaseScriptObject(m_object, m_library->GetTypeInfoById(m_typeId));
    m_object = nullptr;
    m_integer = 0;
    m_typeId = 0;
}

void CDictionaryValue::EnumerateReferences(asIScriptEngine& library) const {
    if (!IsObject(m_typeId) || !m_object)
        return;
    asITypeInfo* const type = library.GetTypeInfoById(m_typeId);
    if (type->GetFlags() & asOBJ_REF)
        library.GCEnumCallback(m_object);
    else if (type->GetFlags() & asOBJ_GC)
        library.ForwardGCEnumReferences(m_object, type);
}

namespace {

asIScriptEngine& ActiveLibrary() {
    return *asGetActiveContext()->GetEngine();
}

void Construct(void* memory) {
    new (memory) CDictionaryValue();
}

void Destruct(CDictionaryValue& value) {
    value.~CDictionaryValue();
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
    if (IsObject(typeId) && !IsHandle(typeId)) {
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
    value.GetOrZero(out, typeId);
}

asINT64 ToInteger(CDictionaryValue& value) {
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
    library.RegisterObjectType("dictionaryValue", sizeof(CDictionaryValue),
                               asOBJ_VALUE | asOBJ_ASHANDLE | asOBJ_GC | asOBJ_APP_CLASS_CDK);
    const SNativeBehaviour behaviours[] = {
        {asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Construct)},
        {asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct)},
        {asBEHAVE_ENUMREFS, "void f(int&in)", asFUNCTION(EnumerateValue)},
        {asBEHAVE_RELEASEREFS, "void f(int&in)", asFUNCTION(ReleaseValue)},
    };
    RegisterNativeBehaviours(library, "dictionaryValue", behaviours);
    RegisterNativeFunctions(library, kValueFunctions);
}

} // namespace Quarx::AngelScriptEngine
