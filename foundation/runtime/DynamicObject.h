#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Ownership.h"
#include "foundation/runtime/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Quarx::Runtime {

/// An object that offers its interfaces under their type ids, so that callers ask instead of casting.
class IDynamicObject {
public:
    virtual ~IDynamicObject() = default;

    /// A borrowed pointer to exactly that interface, or null.
    virtual void* GetInterface(const char* interfaceId) = 0;
    virtual const void* GetConstInterface(const char* interfaceId) const = 0;
};

/// Null when the object is null or lacks the interface.
template <class Interface>
Interface* QueryInterface(IDynamicObject* object) {
    return object ? static_cast<Interface*>(object->GetInterface(TypeId<Interface>())) : nullptr;
}

template <class Interface>
const Interface* QueryInterface(const IDynamicObject* object) {
    return object ? static_cast<const Interface*>(object->GetConstInterface(TypeId<Interface>())) : nullptr;
}

/// [owner] A table from interface id to implementation.
/// Owned implementations are destroyed in the reverse order of their addition.
class CDynamicObject : public virtual IDynamicObject {
public:
    CDynamicObject() = default;
    explicit CDynamicObject(unsigned int expectedCount) { m_interfaces.reserve(expectedCount); }
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;
    ~CDynamicObject() override;

    /// Takes over the holder. When the id is null, empty or taken, destroys it and answers false.
    bool AddInterface(Core::IVoid* holder, const char* interfaceId);

    /// Offers the object as `Interface`, which the caller must name. A borrowed one takes no block of its own.
    template <class Interface>
    bool AddInterface(std::type_identity_t<Interface>* implementation, bool owned) {
        if (owned)
            return AddInterface(new Core::TOwnership<Interface>(implementation, true), TypeId<Interface>());
        return AddBorrowedInterface(implementation, TypeId<Interface>());
    }

    void RemoveInterface(const char* interfaceId);

    void* GetInterface(const char* interfaceId) override;
    const void* GetConstInterface(const char* interfaceId) const override;

private:
    /// The hash of the id is kept so that a search reads the text of only the entry that matches: the texts lie
    /// elsewhere on the heap, and in a large skin far from the cache.
    /// A type's id is a text of the program's own and is kept as a pointer; any other is the entry's own copy, which
    /// a flag beside the hash marks, so that an entry takes four pointers: a skin has several for each of its objects.
    struct Entry {
        Entry(std::uint32_t idHash, const char* interfaceId, bool idCopied, const void* implementation,
              std::unique_ptr<Core::IVoid> ownedHolder)
            : hash(idHash), copiedId(idCopied), id(interfaceId), borrowed(implementation),
              holder(std::move(ownedHolder)) {}
        Entry(Entry&& other) noexcept
            : hash(other.hash), copiedId(std::exchange(other.copiedId, false)), id(other.id), borrowed(other.borrowed),
              holder(std::move(other.holder)) {}
        Entry& operator=(Entry&& other) noexcept;
        ~Entry() { FreeId(); }

        const void* GetImplementation() const { return holder ? holder->GetConst() : borrowed; }
        void FreeId();

        std::uint32_t hash;
        bool copiedId;
        const char* id;
        const void* borrowed; ///< when there is no holder
        std::unique_ptr<Core::IVoid> holder;
    };
    using Entries = std::vector<Entry>; // a handful at most, so a search beats a table

    /// The id is a type's id, which lives as long as the program.
    bool AddBorrowedInterface(const void* implementation, const char* interfaceId);
    bool CanAdd(const char* interfaceId) const;
    Entries::const_iterator Find(const char* interfaceId) const;

    Entries m_interfaces;
};

} // namespace Quarx::Runtime

QUARX_TYPE_INFO(Quarx::Runtime::CDynamicObject, "CDynamicObject", "{333790A5-1B99-4191-9302-B44A3503D4E4}");
