#pragma once

#include "foundation/runtime/TypeInfo.h"
#include "foundation/serialization/ValueBuffer.h"

namespace Quarx::Serialization {

class CMemDataObject;

/// The value of one item of a `CMemDataObject`. Stored as "type", its code, and "value", its bytes or its object.
class CDataBuffer : public CValueBuffer, public virtual ITypeSerializable {
public:
    explicit CDataBuffer(const Containers::IConstNamedAttributes* context = nullptr)
        : CValueBuffer(context, EValueType::kInt64) {}

    bool SetObject(const ISerialize& object) override;

    /// Writes the value as an ordinary item of another stream. False when no well-formed value is held.
    bool WriteTo(IWriteDataStream& stream, const char* name) const;

    const char* GetTypeId() const override;
    bool SerializeTo(IWriteDataStream& stream) const override;
    /// A value that cannot be read leaves the buffer without one.
    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    const CMemDataObject* GetNestedObject() const;
    bool RestoreBytes(const IReadDataStream& stream, EValueType type);
    bool RestoreObject(const IReadDataStream& stream);
};

} // namespace Quarx::Serialization

QUARX_TYPE_INFO(Quarx::Serialization::CDataBuffer, "Serialization::CDataBuffer",
                "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}");
