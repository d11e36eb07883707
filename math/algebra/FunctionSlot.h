#pragma once

#include "foundation/core/Ownership.h"
#include "math/Function.h"

namespace Quarx::Math {

/// An entry of a persistent list of functions; it may be empty. A copy owns a clone.
class CFunctionSlot final : public Serialization::ISerializable {
public:
    const IFunction* Get() const { return m_holder.Get(); }

    /// Deletes the previous function if that was owned and is another one.
    void Set(const IFunction* function, bool owned) { m_holder.Set(function, owned); }

    /// Replaces a borrowed function by a clone of it.
    void MakeOwned() { m_holder.MakeOwned(); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// A stored null empties the slot; a failed read leaves it its function.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_holder;
};

} // namespace Quarx::Math
