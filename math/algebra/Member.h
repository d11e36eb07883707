#pragma once

#include "foundation/core/Ownership.h"
#include "math/Function.h"

namespace Quarx::Math {

/// A constant, function or binary function inside another. It is never empty: in place of a missing object it borrows
/// a shared default (the constant 0, the identity, the average). A copy owns a clone.
template <class Interface>
class TMember {
public:
    TMember(const Interface* object, bool owned) { Set(object, owned); }

    const Interface* operator->() const { return m_holder.Get(); }

    /// Deletes the previous object if that was owned and is another one.
    void Set(const Interface* object, bool owned);

    /// Replaces a borrowed object by a clone of it.
    void MakeOwned();

    bool Write(Serialization::IWriteDataStream& stream, const char* name) const;

    /// False when the item is missing or damaged. The member is then the default, unless the stream is an undo
    /// difference. A borrowed object is never changed.
    bool Read(const Serialization::IReadDataStream& stream, const char* name);

private:
    Core::TOwnershipWithClone<const Interface> m_holder;
};

} // namespace Quarx::Math
