#pragma once

#include "foundation/core/Command.h"
#include "foundation/core/Ownership.h"
#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/TypeSerializer.h"

namespace Quarx::Serialization {

/// Reads what `CTypeSerializer` wrote into a pointer to the interface `T`. An object of the stored class that is
/// already there is read in place; otherwise a new one is made through the registry, and the pointer is null if that
/// fails. The reader owns nothing: the caller owns a new object and decides what becomes of the one that it replaced.
template <class T>
class TRuntimeDeSerializer : public virtual IDeSerialize {
public:
    using CreationObserver = Core::TIArgCommand<T*>;

    /// Reads into a slot of its own.
    TRuntimeDeSerializer() = default;

    /// The observer is borrowed; it sees each new object before its content is read. A null target fails every read.
    explicit TRuntimeDeSerializer(T** target, CreationObserver* observer = nullptr)
        : m_usesLocalSlot(false), m_target(target), m_observer(observer) {}

    T*& GetLocalSlot() { return m_localSlot; }

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        T** const slot = m_usesLocalSlot ? &m_localSlot : m_target;
        return slot && ReadInto(*slot, stream);
    }

private:
    bool ReadInto(T*& object, const IReadDataStream& stream) const {
        bool isNull = false;
        if (!stream.ReadBool(kIsNullItem, isNull) && !stream.HasChanged())
            return false;
        if (isNull) {
            object = nullptr;
            return true;
        }

        Core::CCharString typeId;
        if (!stream.ReadText(kTypeItem, typeId))
            return stream.HasChanged() && object && ReadContent(*object, stream);
        if (object && typeId == object->GetTypeId())
            return ReadContent(*object, stream);
        object = Create(typeId, stream).release();
        return object != nullptr;
    }

    std::unique_ptr<T> Create(const char* typeId, const IReadDataStream& stream) const {
        auto object = Runtime::CreateObject<T>(typeId);
        if (object && m_observer)
            m_observer->Execute(object.get());
        return object && ReadContent(*object, stream) ? std::move(object) : nullptr;
    }

    static bool ReadContent(T& object, const IReadDataStream& stream) {
        return stream.ReadObject(GetContentItemName(object.GetTypeId()), object) ||
               stream.ReadObject(kContentItem, object);
    }

    bool m_usesLocalSlot = true;
    T** m_target = nullptr;
    T* m_localSlot = nullptr;
    CreationObserver* m_observer = nullptr;
};

/// Reads what `CTypeSerializer` wrote into a holder. After a successful read the holder owns its object, or is empty
/// for a stored null; after a failed one it holds what it held. A borrowed object is never changed or deleted.
template <class T>
class TOwnershipWithCloneTypeDeSerializer : public virtual IDeSerialize {
public:
    explicit TOwnershipWithCloneTypeDeSerializer(Core::TOwnershipWithClone<const T>& holder) : m_holder(holder) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        std::unique_ptr<T> clone(NeedsClone(stream) ? m_holder->Clone() : nullptr);
        T* object = m_holder.IsOwned() ? const_cast<T*>(m_holder.Get()) : clone.get();
        if (!TRuntimeDeSerializer<T>(&object).DeSerializeFrom(stream))
            return stream.HasChanged();

        m_holder.Set(object == clone.get() ? clone.release() : object, true);
        return true;
    }

private:
    /// An undo difference without a class id updates the present object, which a borrowed one must be spared.
    bool NeedsClone(const IReadDataStream& stream) const {
        Core::CCharString typeId;
        return m_holder && !m_holder.IsOwned() && stream.HasChanged() && !stream.ReadText(kTypeItem, typeId);
    }

    Core::TOwnershipWithClone<const T>& m_holder;
};

} // namespace Quarx::Serialization
