#pragma once

#include "foundation/core/NamedAttributes.h"
#include "foundation/serialization/Serializable.h"

namespace Quarx::Serialization {

/// Writes a borrowed table as the list "namedValues", sorted by name.
class CNamedAttributesSerializer : public virtual ISerialize {
public:
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& table) : m_table(table) {}

    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    const Containers::IConstNamedAttributes& m_table;
};

/// Replaces the content of a borrowed table. A failed read from a plain stream leaves it empty.
class CNamedAttributesDeSerializer : public virtual IDeSerialize {
public:
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& table) : m_table(table) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    Containers::INamedAttributes& m_table;
};

} // namespace Quarx::Serialization
