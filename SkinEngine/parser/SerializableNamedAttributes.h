/*
 * Lets an attribute table be stored and read back as an object, by wrapping the table itself in a
 * short-lived serializer for each direction.
 */
#pragma once

#include "foundation/serialization/NamedAttributesSerializer.h"

namespace Quarx::Serialization {

/// A table of attributes that writes and reads itself.
class CSerializableNamedAttributes final : public Containers::CNamedAttributes, public virtual ISerializable {
public:
    // ReadNamedItems needs this: it makes an empty table first and then fills it from the stream.
    CSerializableNamedAttributes() = default;
    explicit CSerializableNamedAttributes(const Containers::IConstNamedAttributes& other) { CopyFrom(other); }

    bool SerializeTo(IWriteDataStream& stream) const override {
        return CNamedAttributesSerializer(*this).SerializeTo(stream);
    }
    bool DeSerializeFrom(const IReadDataStream& stream) override {
        return CNamedAttributesDeSerializer(*this).DeSerializeFrom(stream);
    }
};

} // namespace Quarx::Serialization
