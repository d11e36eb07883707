#include "script/engine/ASDictionary.h"
#include "script/engine/ASCollected.h"

#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASNativeWork.h"
#include "script/engine/ASPrimitiveTypes.h"
#include "script/engine/ASString.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// What one entry takes: the map's node with its links, the key and its value, and the key's characters.
std::size_t EntryBytes(const std::string& key) {
    return 4 * sizeof(void*) + sizeof(std::string) + sizeof(CDictionaryValue) + key.size() + 1;
}

/// Past the budget, raises the exception and answers false.
bool Fits(const void* counted, std::size_t bytes) {
    if (CArrayMemory::FitsNative(counted, bytes))
        return true;
    RaiseScriptException(kOutOfMemory);
    return false;
}

constexpr const char* kDroppedWhileCopied = "The dictionary cannot drop a value while a copy is made for it";

/// True when no value of the entries may be dropped now; otherwise raises the exception.
bool MayDrop(const std::map<std::string, CDictionaryValue>& entries) {
    if (!CDictionaryValue::AnyBeingAssigned() ||
        std::none_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.second.IsBeingAssigned(); }))
        return true;
    RaiseScriptException(kDroppedWhileCopied);
    return false;
}

} // namespace

CDictionary* CDictionary::Create(asITypeInfo& type) {
    if (!Fits(nullptr, sizeof(CDictionary)))
        return nullptr;
    return new CDictionary(type);
}

CDictionary::CDictionary(asITypeInfo& type) : m_library(type.GetEngine()), m_bytes(sizeof(CDictionary)) {
    CArrayMemory::RecountNative(nullptr, this, m_bytes);
    m_library->NotifyGarbageCollectorOfNewObject(this, &type);
}

CDictionary::~CDictionary() {
    m_entries.clear();
    CArrayMemory::RecountNative(this, nullptr, 0);
}

void CDictionary::AddRef() {
    m_collectorFlag = false;
    asAtomicInc(m_references);
}

void CDictionary::Release() {
    m_collectorFlag = false;
    if (asAtomicDec(m_references) == 0)
        delete this;
}

void CDictionary::EnumReferences(asIScriptEngine* library) const {
    for (const auto& [key, value] : m_entries)
        value.EnumerateReferences(*library);
}

void CDictionary::ReleaseAllHandles(asIScriptEngine*) {
    const auto gone = std::move(m_entries);
    m_entries.clear();
    m_bytes = sizeof(CDictionary);
    Recount();
}

void CDictionary::Recount() {
    CArrayMemory::RecountNative(this, this, m_bytes);
}

CDictionaryValue* CDictionary::Insert(const std::string& key) {
    if (const auto found = m_entries.find(key); found != m_entries.end())
        return &found->second;
    const std::size_t bytes = EntryBytes(key);
    if (!Fits(this, bytes))
        return nullptr;
    CDictionaryValue& value = m_entries[key];
    m_bytes += bytes;
    Recount();
    return &value;
}

const CDictionaryValue* CDictionary::Find(const std::string& key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool CDictionary::Delete(const std::string& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return false;
    if (found->second.IsBeingAssigned()) {
        RaiseScriptException(kDroppedWhileCopied);
        return false;
    }
    // The value may hold what leads to scripts that change this dictionary; it goes once the map is whole again.
    const auto gone = m_entries.extract(found);
    m_bytes -= EntryBytes(key);
    Recount();
    return true;
}

void CDictionary::DeleteAll() {
    if (!MayDrop(m_entries))
        return;
    CNativeWork work;
    while (!m_entries.empty() && work.Add(1)) {
        const auto gone = m_entries.extract(m_entries.begin());
        m_bytes -= EntryBytes(gone.key());
        Recount();
    }
}

void CDictionary::CopyFrom(const CDictionary& other) {
    if (&other == this || !MayDrop(m_entries))
        return;
    DeleteAll();
    CNativeWork work;
    // Each entry is found again after the one before: a copy of an object runs script code that may change either.
    for (auto next = other.m_entries.begin(); next != other.m_entries.end();) {
        if (!work.Add(1))
            return;
        const std::string key = next->first;
        CDictionaryValue* const inserted = Insert(key);
        if (!inserted)
            return;
        if (const auto source = other.m_entries.find(key); source != other.m_entries.end())
            inserted->Set(*m_library, source->second);
        next = other.m_entries.upper_bound(key);
    }
}

namespace {

/// The library gives a factory no object of ours; the run that calls it knows its engine.
asITypeInfo& DictionaryType() {
    return *asGetActiveContext()->GetEngine()->GetTypeInfoByName("dictionary");
}

CDictionary* Make() {
    return CDictionary::Create(DictionaryType());
}

/// The list's buffer: the count, then for each entry its key and the type id and value of `?`, each aligned to 4
/// bytes; objects of reference types stand as their address, and null as a null address. Every entry is walked,
/// also past a refusal: the library destroys the buffer after the call from the same layout.
CDictionary* MakeFromList(asBYTE* list) {
    asITypeInfo* const type = &DictionaryType();
    CDictionary* const dictionary = CDictionary::Create(*type);
    asIScriptEngine& library = *type->GetEngine();
    const asUINT count = *reinterpret_cast<asUINT*>(list);
    list += sizeof(asUINT);
    bool refused = dictionary == nullptr;
    for (asUINT index = 0; index < count; ++index) {
        if (const auto misalignment = reinterpret_cast<asPWORD>(list) & 3)
            list += 4 - misalignment;
        const std::string& key = *reinterpret_cast<const std::string*>(list);
        list += sizeof(std::string);
        int& typeId = *reinterpret_cast<int*>(list);
        list += sizeof(int);
        void* value = list;
        asITypeInfo* const valueType = library.GetTypeInfoById(typeId);
        std::size_t size = sizeof(void*);
        if (IsObjectTypeId(typeId) && !IsHandleTypeId(typeId)) {
            if (valueType->GetFlags() & asOBJ_REF)
                value = *static_cast<void**>(value);
            else
                size = valueType->GetSize();
        } else if (typeId != 0 && !IsObjectTypeId(typeId)) {
            size = library.GetSizeOfPrimitiveType(typeId);
        }
        list += size;
        CDictionaryValue* const entry = refused ? nullptr : dictionary->Insert(key);
        refused = entry == nullptr;
        if (entry && typeId != 0)
            entry->Set(library, value, typeId);
        else if (entry)
            entry->Free();
        // The library's destruction of the buffer takes a null for a value of no size and reads the entries after it
        // from the wrong place; a number of the null's size, which needs no destruction, keeps it in step.
        if (typeId == 0)
            typeId = sizeof(void*) == sizeof(asINT64) ? asTYPEID_INT64 : asTYPEID_INT32;
    }
    return dictionary;
}

CDictionary& Assign(const CDictionary& other, CDictionary& dictionary) {
    dictionary.CopyFrom(other);
    return dictionary;
}

void Set(const std::string& key, void* value, int typeId, CDictionary& dictionary) {
    if (CDictionaryValue* const entry = dictionary.Insert(key))
        entry->Set(dictionary.Library(), value, typeId);
}

void SetInteger(const std::string& key, const asINT64& value, CDictionary& dictionary) {
    if (CDictionaryValue* const entry = dictionary.Insert(key))
        entry->SetInteger(dictionary.Library(), value);
}

void SetNumber(const std::string& key, const double& value, CDictionary& dictionary) {
    if (CDictionaryValue* const entry = dictionary.Insert(key))
        entry->SetNumber(dictionary.Library(), value);
}

bool Get(const std::string& key, void* value, int typeId, const CDictionary& dictionary) {
    if (const CDictionaryValue* const entry = dictionary.Find(key))
        return entry->GetOrZero(value, typeId);
    ZeroNumber(value, typeId);
    return false;
}

/// A number that cannot be got is 0, as for `?&out`: the library may give the call a place of its own, never written.
template <class Number>
bool GetNumberOf(const std::string& key, Number& value, const CDictionary& dictionary) {
    const CDictionaryValue* const entry = dictionary.Find(key);
    if (entry && entry->Get(&value, std::is_same_v<Number, double> ? asTYPEID_DOUBLE : asTYPEID_INT64))
        return true;
    value = 0;
    return false;
}

bool Exists(const std::string& key, const CDictionary& dictionary) {
    return dictionary.Find(key) != nullptr;
}

bool IsEmpty(const CDictionary& dictionary) {
    return dictionary.GetSize() == 0;
}

asUINT GetSize(const CDictionary& dictionary) {
    return static_cast<asUINT>(dictionary.GetSize());
}

bool Delete(const std::string& key, CDictionary& dictionary) {
    return dictionary.Delete(key);
}

void DeleteAll(CDictionary& dictionary) {
    dictionary.DeleteAll();
}

/// Sized and counted before the array is made, as a split is.
CScriptArray* GetKeys(const CDictionary& dictionary) {
    std::size_t characters = 0;
    for (const auto& [key, value] : dictionary.Entries())
        characters += key.size() + 1;
    const std::size_t count = dictionary.GetSize();
    if (!CArrayMemory::Fits(count * (sizeof(void*) + sizeof(std::string)) + characters)) {
        RaiseScriptException(kOutOfMemory);
        return nullptr;
    }
    CScriptArray* const keys = CScriptArray::Create(dictionary.Library().GetTypeInfoByDecl("array<string>"));
    keys->Reserve(static_cast<asUINT>(count));
    CNativeWork work;
    for (const auto& [key, value] : dictionary.Entries()) {
        if (!work.Add(1))
            return keys;
        keys->InsertLast(const_cast<std::string*>(&key));
    }
    return keys;
}

CDictionaryValue* Index(const std::string& key, CDictionary& dictionary) {
    return dictionary.Insert(key);
}

const CDictionaryValue* IndexConstant(const std::string& key, const CDictionary& dictionary) {
    const CDictionaryValue* const entry = dictionary.Find(key);
    if (!entry)
        RaiseScriptException("Invalid access to non-existing value");
    return entry;
}

using enum ENativeAllocation;
using enum ENativeTime;

const SNativeFunction kDictionaryFunctions[] = {
    {"dictionary", "dictionary &opAssign(const dictionary &in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST, kElements,
     kCountedWork},
    {"dictionary", "void set(const string &in, const ?&in)", asFUNCTION(Set), asCALL_CDECL_OBJLAST, kElements, kLinear},
    {"dictionary", "bool get(const string &in, ?&out) const", asFUNCTION(Get), asCALL_CDECL_OBJLAST, kOneString,
     kLinear},
    {"dictionary", "void set(const string &in, const int64&in)", asFUNCTION(SetInteger), asCALL_CDECL_OBJLAST,
     kElements, kLinear},
    {"dictionary", "bool get(const string &in, int64&out) const", asFUNCTION(GetNumberOf<asINT64>),
     asCALL_CDECL_OBJLAST, kNothing, kLinear},
    {"dictionary", "void set(const string &in, const double&in)", asFUNCTION(SetNumber), asCALL_CDECL_OBJLAST,
     kElements, kLinear},
    {"dictionary", "bool get(const string &in, double&out) const", asFUNCTION(GetNumberOf<double>),
     asCALL_CDECL_OBJLAST, kNothing, kLinear},
    {"dictionary", "bool exists(const string &in) const", asFUNCTION(Exists), asCALL_CDECL_OBJLAST, kNothing, kLinear},
    {"dictionary", "bool isEmpty() const", asFUNCTION(IsEmpty), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"dictionary", "uint getSize() const", asFUNCTION(GetSize), asCALL_CDECL_OBJLAST, kNothing, kConstant},
    {"dictionary", "bool delete(const string &in)", asFUNCTION(Delete), asCALL_CDECL_OBJLAST, kNothing, kLinear},
    {"dictionary", "void deleteAll()", asFUNCTION(DeleteAll), asCALL_CDECL_OBJLAST, kNothing, kCountedWork},
    {"dictionary", "array<string> @getKeys() const", asFUNCTION(GetKeys), asCALL_CDECL_OBJLAST, kElements,
     kCountedWork},
    {"dictionary", "dictionaryValue &opIndex(const string &in)", asFUNCTION(Index), asCALL_CDECL_OBJLAST, kElements,
     kLinear},
    {"dictionary", "const dictionaryValue &opIndex(const string &in) const", asFUNCTION(IndexConstant),
     asCALL_CDECL_OBJLAST, kNothing, kLinear},
};

} // namespace

void RegisterScriptDictionaryType(asIScriptEngine& library) {
    RegisterScriptDictionaryValueType(library);
    library.RegisterObjectType("dictionary", sizeof(CDictionary), asOBJ_REF | asOBJ_GC);
    library.RegisterObjectBehaviour("dictionary", asBEHAVE_FACTORY, "dictionary@ f()", asFUNCTION(Make), asCALL_CDECL);
    library.RegisterObjectBehaviour("dictionary", asBEHAVE_LIST_FACTORY, "dictionary @f(int &in) {repeat {string, ?}}",
                                    asFUNCTION(MakeFromList), asCALL_CDECL);
    RegisterNativeBehaviours(library, "dictionary", TCollected<CDictionary>::Behaviours());
    RegisterNativeFunctions(library, kDictionaryFunctions);
}

} // namespace Quarx::AngelScriptEngine
