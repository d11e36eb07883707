#include "script/engine/ASArrayElements.h"

#include "script/engine/ASLibrary.h"
#include "script/engine/ASPrimitiveTypes.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <atomic>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// The head of the add-on's buffer of elements, as the source of the library's version lays it out.
struct SElementBuffer {
    asDWORD capacity;
    asDWORD length;
    asBYTE data[1];
};

/// Names the add-on's own fields of an array, to read them from any array.
class CArrayFields : public CScriptArray {
public:
    static constexpr auto kBuffer = &CArrayFields::buffer;
    static constexpr auto kElementSize = &CArrayFields::elementSize;
    static constexpr auto kSubTypeId = &CArrayFields::subTypeId;
};

const SElementBuffer* BufferOf(const CScriptArray& array) {
    return reinterpret_cast<const SElementBuffer*>(array.*CArrayFields::kBuffer);
}

/// Arrays of objects, but not of handles, hold a pointer to each element.
void* ElementIn(CScriptArray& array, const SElementBuffer& buffer, asUINT index) {
    auto* const place =
        const_cast<asBYTE*>(buffer.data) + static_cast<asUINT>(array.*CArrayFields::kElementSize) * index;
    const int type = array.*CArrayFields::kSubTypeId;
    const bool holdsPointers = IsObjectTypeId(type) && !IsHandleTypeId(type);
    return holdsPointers ? *reinterpret_cast<void**>(place) : place;
}

enum class ELayout { kUnknown, kKnown, kOther };

// The version whose source the layout above is read from; with any other, each look-up asks the add-on.
#if ANGELSCRIPT_VERSION == 23501
constexpr ELayout kExpectedLayout = ELayout::kUnknown;
#else
constexpr ELayout kExpectedLayout = ELayout::kOther;
#endif

std::atomic<ELayout> layout = kExpectedLayout;

/// Compares the layout with what the add-on answers for an array with elements: its length, where its elements
/// start, and where its last element lies.
ELayout CheckLayout(CScriptArray& array) {
    const SElementBuffer* const buffer = BufferOf(array);
    const asUINT length = array.GetSize();
    const bool isKnown = buffer && buffer->length == length && buffer->capacity >= length &&
                         buffer->data == array.GetBuffer() &&
                         ElementIn(array, *buffer, length - 1) == array.At(length - 1);
    return isKnown ? ELayout::kKnown : ELayout::kOther;
}

/// Where the layout is not known, or the index or the element is missing.
[[gnu::noinline]] void* LookUpSlowly(CScriptArray& array, asUINT index) {
    ELayout known = layout.load(std::memory_order_relaxed);
    if (known == ELayout::kUnknown && !array.IsEmpty()) {
        known = CheckLayout(array);
        layout.store(known, std::memory_order_relaxed);
    }
    const SElementBuffer* const buffer = BufferOf(array);
    void* element = nullptr;
    if (known != ELayout::kKnown)
        element = array.At(index);
    else if (buffer && index < buffer->length)
        element = ElementIn(array, *buffer, index);
    if (!element)
        RaiseScriptException(kIndexOutOfBounds);
    return element;
}

} // namespace

// Kept apart from the slow path, so that an index found costs a short call.
void* CArrayElements::At(unsigned index, CScriptArray& array) {
    if (layout.load(std::memory_order_relaxed) == ELayout::kKnown) {
        const SElementBuffer* const buffer = BufferOf(array);
        if (buffer && index < buffer->length) {
            if (void* const element = ElementIn(array, *buffer, index))
                return element;
        }
    }
    return LookUpSlowly(array, index);
}

} // namespace Quarx::AngelScriptEngine
