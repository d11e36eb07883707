#include "script/engine/ASArray.h"
#include "script/engine/ASArrayElements.h"
#include "script/engine/ASCollected.h"
#include "script/engine/ASPrimitiveTypes.h"
#include "script/engine/ASThreadMarks.h"

#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASNativeWork.h"
#include "script/engine/ASReferenceRoom.h"
#include "script/engine/ASString.h"
#include "script/engine/ScriptBounds.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// What the library adds to each array's buffer of elements.
constexpr std::size_t kBufferOverhead = 64;

const std::string& LockedMessage() {
    static const std::string message = "The array cannot change while it is sorted or searched";
    return message;
}

const std::string& NestedMessage() {
    static const std::string message = "Sorts and searches of arrays are nested more than " +
                                       std::to_string(kMaxNestedArrayCallbacks) + " deep in their comparisons";
    return message;
}

/// The arrays on this thread whose sort or search runs a script comparison now.
using CLockedArrays = TThreadMarks<CScriptArray>;
using CLock = CLockedArrays::CScope;

/// True when the array may change; otherwise raises the exception.
bool MayChange(const CScriptArray& array) {
    if (!CLockedArrays::IsMarked(array))
        return true;
    RaiseScriptException(LockedMessage().c_str());
    return false;
}

asIScriptEngine& EngineOf(const CScriptArray& array) {
    return *array.GetArrayObjectType()->GetEngine();
}

std::size_t SlotBytes(const CScriptArray& array) {
    const int typeId = array.GetElementTypeId();
    return IsObjectTypeId(typeId) ? sizeof(void*)
                                  : static_cast<std::size_t>(EngineOf(array).GetSizeOfPrimitiveType(typeId));
}

/// The bytes of an array of `count` elements: its buffer, and the objects that it holds by value.
std::size_t ArrayBytes(const CScriptArray& array, std::size_t count) {
    std::size_t each = SlotBytes(array);
    const int typeId = array.GetElementTypeId();
    if (IsObjectTypeId(typeId) && !IsHandleTypeId(typeId)) {
        if (asITypeInfo* const type = EngineOf(array).GetTypeInfoById(typeId))
            each += type->GetSize();
    }
    return count * each + kBufferOverhead;
}

/// The work of moving or copying `count` elements of the array, counted across the run's straight statements.
void CountElements(const CScriptArray& array, std::size_t count) {
    CountRunWork(count * SlotBytes(array));
}

/// Refuses, before any work, an array that would grow to `count` elements past the memory budget.
bool MayGrow(const CScriptArray& array, std::size_t count) {
    if (!MayChange(array))
        return false;
    if (count <= array.GetSize() || CArrayMemory::Fits(ArrayBytes(array, count)))
        return true;
    RaiseScriptException(kOutOfMemory);
    return false;
}

/// Refuses, before any work, `count` more elements of an array of the type that would take one object, type or
/// function past `kMaxScriptReferences`: each element held by value is a new object of its type; each handle, a
/// reference to the object of `value` (the address of a handle; null for null handles).
bool MayAddElements(const asITypeInfo& arrayType, const void* value, std::size_t count) {
    const int typeId = arrayType.GetSubTypeId();
    const asITypeInfo* const element = arrayType.GetSubType();
    if (!IsObjectTypeId(typeId) || !element)
        return true;
    if (!IsHandleTypeId(typeId))
        return !(element->GetFlags() & asOBJ_REF) || MakeRoomForObjects(*element, count);
    return !value || MakeRoomForHandles(*element, *static_cast<void* const*>(value), count);
}

/// The same for a copy of the elements of `source` that makes `newObjects` objects held by value: each object of its
/// handles takes as many references as it stands there.
bool MayCopyElements(const CScriptArray& source, std::size_t newObjects) {
    const asITypeInfo& type = *source.GetArrayObjectType();
    const asITypeInfo* const element = type.GetSubType();
    if (!IsHandleTypeId(source.GetElementTypeId()))
        return MayAddElements(type, nullptr, newObjects);
    if (!element || !CountsHandleReferences(*element))
        return true;
    std::unordered_map<const void*, std::size_t> occurrences;
    for (asUINT index = 0; index < source.GetSize(); ++index) {
        if (const void* const object = *static_cast<void* const*>(source.At(index)))
            ++occurrences[object];
    }
    for (const auto& [object, count] : occurrences) {
        if (!MakeRoomForHandles(*element, object, count))
            return false;
    }
    return true;
}

std::size_t Growth(const CScriptArray& array, std::size_t count) {
    return count > array.GetSize() ? count - array.GetSize() : 0;
}

// Creation, through the library's own array; each array holds a reference to its type.
CScriptArray* Make(asITypeInfo* type) {
    return MakeRoomForObjects(*type, 1) ? CScriptArray::Create(type) : nullptr;
}

bool FitsNew(asITypeInfo* type, asUINT length) {
    const int elementTypeId = type->GetSubTypeId();
    asIScriptEngine& engine = *type->GetEngine();
    std::size_t each = IsObjectTypeId(elementTypeId) ? sizeof(void*) : engine.GetSizeOfPrimitiveType(elementTypeId);
    if (IsObjectTypeId(elementTypeId) && !IsHandleTypeId(elementTypeId))
        each += type->GetSubType()->GetSize();
    if (!CArrayMemory::Fits(std::size_t{length} * each + kBufferOverhead)) {
        RaiseScriptException(kOutOfMemory);
        return false;
    }
    CountRunWork(std::size_t{length} * each);
    return MakeRoomForObjects(*type, 1);
}

CScriptArray* MakeOfLength(asITypeInfo* type, asUINT length) {
    return FitsNew(type, length) && MayAddElements(*type, nullptr, length) ? CScriptArray::Create(type, length)
                                                                           : nullptr;
}

CScriptArray* MakeFilled(asITypeInfo* type, asUINT length, void* value) {
    return FitsNew(type, length) && MayAddElements(*type, value, length) ? CScriptArray::Create(type, length, value)
                                                                         : nullptr;
}

/// A list is as long as the script's text that writes it.
CScriptArray* MakeFromList(asITypeInfo* type, void* list) {
    return MakeRoomForObjects(*type, 1) ? CScriptArray::Create(type, list) : nullptr;
}

/// Which types an array may hold, and whether arrays of them need the garbage collector: only when what they hold
/// can lead back to them.
bool AcceptElementType(asITypeInfo* type, bool& noGarbageCollection) {
    const int typeId = type->GetSubTypeId();
    if (typeId == asTYPEID_VOID)
        return false;
    if (!IsObjectTypeId(typeId)) {
        noGarbageCollection = true;
        return true;
    }
    asITypeInfo* const element = type->GetSubType();
    const asDWORD flags = element->GetFlags();
    if (!IsHandleTypeId(typeId)) {
        const bool value = (flags & asOBJ_VALUE) && !(flags & asOBJ_POD);
        bool constructible = !value && !(flags & asOBJ_REF);
        for (asUINT index = 0; value && index < element->GetBehaviourCount(); ++index) {
            asEBehaviours behaviour{};
            asIScriptFunction* const function = element->GetBehaviourByIndex(index, &behaviour);
            constructible |= behaviour == asBEHAVE_CONSTRUCT && function->GetParamCount() == 0;
        }
        for (asUINT index = 0; (flags & asOBJ_REF) && index < element->GetFactoryCount(); ++index)
            constructible |= element->GetFactoryByIndex(index)->GetParamCount() == 0;
        constructible |= (flags & asOBJ_POD) != 0;
        if (!constructible) {
            const char* const reason =
                (flags & asOBJ_REF) ? "The subtype has no default factory" : "The subtype has no default constructor";
            type->GetEngine()->WriteMessage("array", 0, 0, asMSGTYPE_ERROR, reason);
            return false;
        }
        noGarbageCollection = !(flags & asOBJ_GC);
        return true;
    }
    // A handle of a final script class that holds nothing collected, or of a registered type that is not collected.
    const bool scriptClass = (flags & asOBJ_SCRIPT_OBJECT) != 0;
    noGarbageCollection = !(flags & asOBJ_GC) && (!scriptClass || (flags & asOBJ_NOINHERIT));
    return true;
}

// Elements, and the growth and shrinking of arrays.
CScriptArray& Assign(const CScriptArray& other, CScriptArray& array) {
    if (&other != &array && MayGrow(array, other.GetSize()) && MayCopyElements(other, Growth(array, other.GetSize()))) {
        CountElements(array, other.GetSize());
        array = other;
    }
    return array;
}

/// The add-on grows an array by what an insertion needs alone, so a run of insertions would copy the whole array at
/// each. At each power of two of its length from 16 on, an array that grows takes room for twice as many, within the
/// memory budget, so that each element is copied a few times in all.
void ReserveAhead(CScriptArray& array, std::size_t count) {
    constexpr std::size_t kFirstRoom = 16;
    const std::size_t size = array.GetSize();
    const bool atPowerOfTwo = size >= kFirstRoom && (size & (size - 1)) == 0;
    if (atPowerOfTwo && count > size && count <= 2 * size && CArrayMemory::Fits(ArrayBytes(array, 2 * size)))
        array.Reserve(static_cast<asUINT>(2 * size));
}

void InsertValue(asUINT index, void* value, CScriptArray& array) {
    if (index > array.GetSize()) {
        RaiseScriptException(kIndexOutOfBounds);
        return;
    }
    if (MayGrow(array, std::size_t{array.GetSize()} + 1) && MayAddElements(*array.GetArrayObjectType(), value, 1)) {
        CountElements(array, array.GetSize() - index);
        ReserveAhead(array, std::size_t{array.GetSize()} + 1);
        array.InsertAt(index, value);
    }
}

void InsertArray(asUINT index, const CScriptArray& other, CScriptArray& array) {
    if (index > array.GetSize()) {
        RaiseScriptException(kIndexOutOfBounds);
        return;
    }
    if (array.GetArrayTypeId() != other.GetArrayTypeId())
        return;
    if (MayGrow(array, std::size_t{array.GetSize()} + other.GetSize()) && MayCopyElements(other, other.GetSize())) {
        CountElements(array, std::size_t{array.GetSize()} + other.GetSize());
        array.InsertAt(index, other);
    }
}

void InsertLast(void* value, CScriptArray& array) {
    InsertValue(array.GetSize(), value, array);
}

void RemoveAt(asUINT index, CScriptArray& array) {
    if (index >= array.GetSize())
        RaiseScriptException(kIndexOutOfBounds);
    else if (MayChange(array)) {
        CountElements(array, array.GetSize() - index);
        array.RemoveAt(index);
    }
}

void RemoveLast(CScriptArray& array) {
    if (array.IsEmpty())
        RaiseScriptException(kIndexOutOfBounds);
    else if (MayChange(array))
        array.RemoveLast();
}

/// A range past the end is cut to it; the library's own sum of the two would wrap.
void RemoveRange(asUINT start, asUINT count, CScriptArray& array) {
    if (MayChange(array) && start < array.GetSize()) {
        CountElements(array, array.GetSize() - start);
        array.RemoveRange(start, std::min(count, array.GetSize() - start));
    }
}

asUINT Length(const CScriptArray& array) {
    return array.GetSize();
}

bool IsEmpty(const CScriptArray& array) {
    return array.IsEmpty();
}

void Reserve(asUINT length, CScriptArray& array) {
    if (MayGrow(array, length)) {
        CountElements(array, std::max<std::size_t>(length, array.GetSize()));
        array.Reserve(length);
    }
}

void Resize(asUINT length, CScriptArray& array) {
    if (MayGrow(array, length) && MayAddElements(*array.GetArrayObjectType(), nullptr, Growth(array, length))) {
        CountElements(array, std::max<std::size_t>(length, array.GetSize()));
        array.Resize(length);
    }
}

void Reverse(CScriptArray& array) {
    if (MayChange(array)) {
        CountElements(array, array.GetSize());
        array.Reverse();
    }
}

int FindByReference(asUINT start, void* reference, const CScriptArray& array) {
    CountElements(array, array.GetSize());
    return array.FindByRef(start, reference);
}

int FindByReferenceFromStart(void* reference, const CScriptArray& array) {
    CountElements(array, array.GetSize());
    return array.FindByRef(0, reference);
}

/// How elements of one array compare: directly for numbers, through the element type's `opCmp` or `opEquals`, or a
/// script's `less`. Each script comparison runs nested in the calling run, under its bounds.
class CElementOrder {
public:
    CElementOrder(const CScriptArray& array, asIScriptFunction* less = nullptr)
        : m_engine(EngineOf(array)), m_typeId(array.GetElementTypeId()),
          m_type(IsObjectTypeId(m_typeId) ? m_engine.GetTypeInfoById(m_typeId) : nullptr), m_less(less) {}

    /// False, with an exception raised, when elements of the type cannot be ordered (or compared for equality).
    bool Prepare(bool equality) {
        if (m_less || !m_type)
            return true;
        if (equality)
            m_compare = FindMethod("opEquals", asTYPEID_BOOL);
        if (!m_compare)
            m_compare = FindMethod("opCmp", asTYPEID_INT32);
        m_comparesEqual = m_compare && m_compare->GetReturnTypeId() == asTYPEID_BOOL;
        if (m_compare)
            return true;
        const std::string reason = std::string("Type '") + m_type->GetName() + "' does not have a matching " +
                                   (equality ? "opEquals or opCmp" : "opCmp") + " method";
        RaiseScriptException(reason.c_str());
        return false;
    }

    /// Below zero, zero or above, for the elements at these places of a buffer (the slots, for objects and handles).
    /// Once a comparison failed, `Failed` is true and the answers mean nothing.
    int Compare(const void* first, const void* second) {
        if (!m_type)
            return ComparePrimitives(first, second);
        if (m_less)
            return CallLess(first, second);
        void* const a = Object(first);
        void* const b = Object(second);
        if (!a || !b)
            return (a != nullptr) - (b != nullptr);
        return CallCompare(a, b);
    }

    bool Failed() const { return m_failed; }
    bool IsObjectType() const { return m_type != nullptr; }

private:
    asIScriptFunction* FindMethod(const char* name, int returnTypeId) const {
        asIScriptFunction* found = nullptr;
        for (asUINT index = 0; index < m_type->GetMethodCount(); ++index) {
            asIScriptFunction* const method = m_type->GetMethodByIndex(index);
            int parameterTypeId = 0;
            asDWORD modifiers = 0;
            if (std::strcmp(method->GetName(), name) != 0 || method->GetReturnTypeId() != returnTypeId ||
                method->GetParamCount() != 1 || method->GetParam(0, &parameterTypeId, &modifiers) < 0)
                continue;
            const int mask = ~(asTYPEID_OBJHANDLE | asTYPEID_HANDLETOCONST);
            if ((parameterTypeId & mask) != (m_typeId & mask) || (modifiers & asTM_OUTREF))
                continue;
            if (!found || method->IsReadOnly())
                found = method;
        }
        return found;
    }

    void* Object(const void* slot) const { return *static_cast<void* const*>(slot); }

    int ComparePrimitives(const void* first, const void* second) const {
        // A bool compares as the byte that holds it, whatever a script left there.
        if (m_typeId == asTYPEID_BOOL)
            return Order<signed char>(first, second);
        return VisitPrimitive(m_typeId,
                              [&]<class Number>(std::type_identity<Number>) { return Order<Number>(first, second); });
    }

    template <class Number>
    static int Order(const void* first, const void* second) {
        Number a{};
        Number b{};
        std::memcpy(&a, first, sizeof a);
        std::memcpy(&b, second, sizeof b);
        return a < b ? -1 : b < a ? 1 : 0;
    }

    /// The address that a `const T&in` of the element takes.
    const void* Argument(const void* slot) const { return IsHandleTypeId(m_typeId) ? slot : Object(slot); }

    int CallLess(const void* first, const void* second) {
        int answer = 0;
        Call(
            m_less, nullptr,
            [&](asIScriptContext& context) {
                context.SetArgAddress(0, const_cast<void*>(IsObjectTypeId(m_typeId) ? Argument(first) : first));
                context.SetArgAddress(1, const_cast<void*>(IsObjectTypeId(m_typeId) ? Argument(second) : second));
            },
            [&](asIScriptContext& context) { answer = context.GetReturnByte() ? -1 : 0; });
        return answer;
    }

    int CallCompare(void* a, void* b) {
        int answer = 0;
        Call(
            m_compare, a, [&](asIScriptContext& context) { context.SetArgAddress(0, b); },
            [&](asIScriptContext& context) {
                answer =
                    m_comparesEqual ? (context.GetReturnByte() ? 0 : 1) : static_cast<int>(context.GetReturnDWord());
            });
        return answer;
    }

    template <class Arguments, class Answer>
    void Call(asIScriptFunction* function, void* object, Arguments&& arguments, Answer&& answer) {
        if (m_failed)
            return;
        asIScriptContext* context = asGetActiveContext();
        const bool nested = context && context->GetEngine() == &m_engine && context->PushState() >= 0;
        if (!nested)
            context = m_engine.RequestContext();
        if (!context) {
            m_failed = true;
            return;
        }
        int state = context->Prepare(function);
        if (state >= 0 && object)
            state = context->SetObject(object);
        if (state >= 0) {
            arguments(*context);
            state = context->Execute();
        }
        std::string exception;
        if (state == asEXECUTION_FINISHED)
            answer(*context);
        else if (state == asEXECUTION_EXCEPTION)
            exception = context->GetExceptionString() ? context->GetExceptionString() : "";
        m_failed = state != asEXECUTION_FINISHED;
        if (nested)
            context->PopState();
        else
            m_engine.ReturnContext(context);
        if (!exception.empty())
            RaiseScriptException(exception.c_str());
    }

    asIScriptEngine& m_engine;
    int m_typeId;
    asITypeInfo* m_type;
    asIScriptFunction* m_less;
    asIScriptFunction* m_compare = nullptr;
    bool m_comparesEqual = false;
    bool m_failed = false;
};

thread_local int nestedCallbacks = 0;

/// Locks the array for a sort or search that may call scripts, and bounds how deep these nest.
class CCallbackScope {
public:
    explicit CCallbackScope(const CScriptArray& array) : m_lock(array) { ++nestedCallbacks; }
    CCallbackScope(const CCallbackScope&) = delete;
    CCallbackScope& operator=(const CCallbackScope&) = delete;
    ~CCallbackScope() { --nestedCallbacks; }

    static bool MayEnter() {
        if (nestedCallbacks < kMaxNestedArrayCallbacks)
            return true;
        RaiseScriptException(NestedMessage().c_str());
        return false;
    }

private:
    CLock m_lock;
};

/// Keeps the objects that a sort compares alive, whatever its comparisons do to the array's handles.
class CHeldObjects {
public:
    CHeldObjects(asIScriptEngine& engine, int typeId, const std::vector<unsigned char>& slots, std::size_t slotBytes)
        : m_engine(engine), m_type(engine.GetTypeInfoById(typeId)) {
        const bool counted = IsObjectTypeId(typeId) && m_type && (m_type->GetFlags() & asOBJ_REF);
        for (std::size_t offset = 0; counted && offset < slots.size(); offset += slotBytes) {
            void* object = nullptr;
            std::memcpy(&object, slots.data() + offset, sizeof object);
            if (object) {
                m_engine.AddRefScriptObject(object, m_type);
                m_objects.push_back(object);
            }
        }
    }
    CHeldObjects(const CHeldObjects&) = delete;
    CHeldObjects& operator=(const CHeldObjects&) = delete;
    ~CHeldObjects() {
        for (void* const object : m_objects)
            m_engine.ReleaseScriptObject(object, m_type);
    }

private:
    asIScriptEngine& m_engine;
    asITypeInfo* m_type;
    std::vector<void*> m_objects;
};

/// A merge sort of the places of the elements: it ends after n log n comparisons whatever they answer, and what it
/// makes is always a permutation. False when a comparison failed or the run must stop.
bool SortOrder(std::vector<asUINT>& order, const std::vector<unsigned char>& slots, std::size_t slotBytes,
               CElementOrder& compare, bool ascending) {
    CNativeWork work;
    std::vector<asUINT> merged(order.size());
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t start = 0; start < order.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, order.size());
            const std::size_t end = std::min(start + 2 * width, order.size());
            std::size_t left = start;
            std::size_t right = middle;
            for (std::size_t out = start; out < end; ++out) {
                bool takeRight = left == middle;
                if (!takeRight && right < end) {
                    const int order_ = compare.Compare(slots.data() + order[right] * slotBytes,
                                                       slots.data() + order[left] * slotBytes);
                    takeRight = ascending ? order_ < 0 : order_ > 0;
                    if (compare.Failed() || !work.Add(1))
                        return false;
                }
                merged[out] = takeRight ? order[right++] : order[left++];
            }
        }
        order.swap(merged);
    }
    return true;
}

/// A range past the end is refused, but the count of a sort with `less` is cut to the end. Scripts know the end of
/// a range as a signed 32-bit sum: one that wraps below its start sorts nothing.
bool SortsRange(const CScriptArray& array, asUINT start, asUINT& count, bool cutToEnd) {
    const auto size = static_cast<std::int64_t>(array.GetSize());
    const auto end = static_cast<std::int64_t>(static_cast<std::int32_t>(start + count));
    if (start < array.GetSize() && (cutToEnd || end <= size)) {
        if (!cutToEnd && end <= std::int64_t{start})
            count = 0;
        return true;
    }
    RaiseScriptException(kIndexOutOfBounds);
    return false;
}

void SortRange(CScriptArray& array, asUINT start, asUINT count, bool ascending, asIScriptFunction* less) {
    if (count < 2 || !MayChange(array) || !SortsRange(array, start, count, less != nullptr) || count < 2 ||
        !CCallbackScope::MayEnter())
        return;
    const asUINT length = std::min<asUINT>(count, array.GetSize() - start);
    CElementOrder compare(array, less);
    if (!compare.Prepare(false))
        return;
    const std::size_t slotBytes = SlotBytes(array);
    auto* const buffer = static_cast<unsigned char*>(array.GetBuffer()) + start * slotBytes;
    // The comparisons see a copy of the slots, which no change of the array's handles reaches.
    const std::vector<unsigned char> slots(buffer, buffer + length * slotBytes);
    const CHeldObjects held(EngineOf(array), array.GetElementTypeId(), slots, slotBytes);
    std::vector<asUINT> order(length);
    for (asUINT index = 0; index < length; ++index)
        order[index] = index;
    bool sorted = false;
    {
        const CCallbackScope scope(array);
        sorted = SortOrder(order, slots, slotBytes, compare, ascending);
    }
    if (!sorted)
        return;
    // The same permutation of what the slots hold now, so that every handle stays counted once.
    const std::vector<unsigned char> now(buffer, buffer + length * slotBytes);
    for (asUINT index = 0; index < length; ++index)
        std::memcpy(buffer + index * slotBytes, now.data() + order[index] * slotBytes, slotBytes);
}

void SortAscending(CScriptArray& array) {
    SortRange(array, 0, array.GetSize(), true, nullptr);
}
void SortAscendingRange(asUINT start, asUINT count, CScriptArray& array) {
    SortRange(array, start, count, true, nullptr);
}
void SortDescending(CScriptArray& array) {
    SortRange(array, 0, array.GetSize(), false, nullptr);
}
void SortDescendingRange(asUINT start, asUINT count, CScriptArray& array) {
    SortRange(array, start, count, false, nullptr);
}
void SortWith(asIScriptFunction* less, asUINT start, asUINT count, CScriptArray& array) {
    if (less)
        SortRange(array, start, count, true, less);
    else
        RaiseScriptException("Null pointer access");
}

/// The first place from `start` whose element equals the value, or -1.
int Find(asUINT start, void* value, const CScriptArray& array) {
    if (start >= array.GetSize() || !CCallbackScope::MayEnter())
        return -1;
    CElementOrder compare(array);
    if (!compare.Prepare(true))
        return -1;
    const std::size_t slotBytes = SlotBytes(array);
    const bool handles = IsHandleTypeId(array.GetElementTypeId());
    // A value held by value is found through its object; a handle through the handle.
    void* const valueSlot = compare.IsObjectType() && !handles ? &value : value;
    const CCallbackScope scope(array);
    CNativeWork work;
    for (asUINT index = start; index < array.GetSize(); ++index) {
        const auto* const slot = static_cast<const unsigned char*>(array.At(index));
        const void* const element = compare.IsObjectType() && !handles ? static_cast<const void*>(&slot) : slot;
        (void)slotBytes;
        if (compare.Compare(element, valueSlot) == 0 && !compare.Failed())
            return static_cast<int>(index);
        if (compare.Failed() || !work.Add(1))
            return -1;
    }
    return -1;
}

int FindFromStart(void* value, const CScriptArray& array) {
    return Find(0, value, array);
}

bool Equals(const CScriptArray& other, const CScriptArray& array) {
    if (other.GetArrayTypeId() != array.GetArrayTypeId() || other.GetSize() != array.GetSize())
        return false;
    if (!CCallbackScope::MayEnter())
        return false;
    CElementOrder compare(array);
    if (!compare.Prepare(true))
        return false;
    const bool byValue = compare.IsObjectType() && !IsHandleTypeId(array.GetElementTypeId());
    const CCallbackScope scope(array);
    const CLock otherLock(other);
    CNativeWork work;
    for (asUINT index = 0; index < array.GetSize() && index < other.GetSize(); ++index) {
        const void* a = array.At(index);
        const void* b = other.At(index);
        if (compare.Compare(byValue ? &a : a, byValue ? &b : b) != 0 || compare.Failed() || !work.Add(1))
            return false;
    }
    return true;
}

const SNativeFunction kArrayFunctions[] = {
    {"array<T>", "T& opIndex(uint index)", asFUNCTION(CArrayElements::At), asCALL_CDECL_OBJLAST},
    {"array<T>", "const T& opIndex(uint index) const", asFUNCTION(CArrayElements::At), asCALL_CDECL_OBJLAST},
    {"array<T>", "array<T>& opAssign(const array<T>&in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST},
    {"array<T>", "void insertAt(uint index, const T&in value)", asFUNCTION(InsertValue), asCALL_CDECL_OBJLAST},
    {"array<T>", "void insertAt(uint index, const array<T>&inout arr)", asFUNCTION(InsertArray), asCALL_CDECL_OBJLAST},
    {"array<T>", "void insertLast(const T&in value)", asFUNCTION(InsertLast), asCALL_CDECL_OBJLAST},
    {"array<T>", "void removeAt(uint index)", asFUNCTION(RemoveAt), asCALL_CDECL_OBJLAST},
    {"array<T>", "void removeLast()", asFUNCTION(RemoveLast), asCALL_CDECL_OBJLAST},
    {"array<T>", "void removeRange(uint start, uint count)", asFUNCTION(RemoveRange), asCALL_CDECL_OBJLAST},
    {"array<T>", "uint length() const", asFUNCTION(Length), asCALL_CDECL_OBJLAST},
    {"array<T>", "void reserve(uint length)", asFUNCTION(Reserve), asCALL_CDECL_OBJLAST},
    {"array<T>", "void resize(uint length)", asFUNCTION(Resize), asCALL_CDECL_OBJLAST},
    {"array<T>", "void sortAsc()", asFUNCTION(SortAscending), asCALL_CDECL_OBJLAST},
    {"array<T>", "void sortAsc(uint startAt, uint count)", asFUNCTION(SortAscendingRange), asCALL_CDECL_OBJLAST},
    {"array<T>", "void sortDesc()", asFUNCTION(SortDescending), asCALL_CDECL_OBJLAST},
    {"array<T>", "void sortDesc(uint startAt, uint count)", asFUNCTION(SortDescendingRange), asCALL_CDECL_OBJLAST},
    {"array<T>", "void reverse()", asFUNCTION(Reverse), asCALL_CDECL_OBJLAST},
    {"array<T>", "int find(const T&in value) const", asFUNCTION(FindFromStart), asCALL_CDECL_OBJLAST},
    {"array<T>", "int find(uint startAt, const T&in value) const", asFUNCTION(Find), asCALL_CDECL_OBJLAST},
    {"array<T>", "int findByRef(const T&in value) const", asFUNCTION(FindByReferenceFromStart), asCALL_CDECL_OBJLAST},
    {"array<T>", "int findByRef(uint startAt, const T&in value) const", asFUNCTION(FindByReference),
     asCALL_CDECL_OBJLAST},
    {"array<T>", "bool opEquals(const array<T>&in) const", asFUNCTION(Equals), asCALL_CDECL_OBJLAST},
    {"array<T>", "bool isEmpty() const", asFUNCTION(IsEmpty), asCALL_CDECL_OBJLAST},
    {"array<T>", "void sort(less&in, uint startAt = 0, uint count = uint(-1))", asFUNCTION(SortWith),
     asCALL_CDECL_OBJLAST},
};

void RegisterBehaviours(asIScriptEngine& library) {
    const SNativeBehaviour behaviours[] = {
        {asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)", asFUNCTION(AcceptElementType), asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in)", asFUNCTION(Make), asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length) explicit", asFUNCTION(MakeOfLength), asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length, const T&in value)", asFUNCTION(MakeFilled), asCALL_CDECL},
        {asBEHAVE_LIST_FACTORY, "array<T>@ f(int&in type, int&in list) {repeat T}", asFUNCTION(MakeFromList),
         asCALL_CDECL},
    };
    RegisterNativeBehaviours(library, "array<T>", behaviours);
    RegisterNativeBehaviours(library, "array<T>", TCollected<CScriptArray>::Behaviours());
}

/// Where the add-on keeps, for each type of array, which comparisons its elements have, in a block of its allocator.
constexpr asPWORD kArrayCacheKey = 1000;

void FreeArrayCache(asITypeInfo* type) {
    if (void* const cache = type->GetUserData(kArrayCacheKey))
        CArrayMemory::FreeArrayBlock(cache);
}

} // namespace

void RegisterScriptArrayType(asIScriptEngine& library) {
    library.SetTypeInfoUserDataCleanupCallback(FreeArrayCache, kArrayCacheKey);
    library.RegisterObjectType("array<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);
    library.RegisterFuncdef("bool array<T>::less(const T&in a, const T&in b)");
    RegisterBehaviours(library);
    RegisterNativeFunctions(library, kArrayFunctions);
    library.RegisterDefaultArrayType("array<T>");
}

} // namespace Quarx::AngelScriptEngine
