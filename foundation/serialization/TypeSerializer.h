#pragma once

#include "foundation/serialization/DataStream.h"

namespace Quarx::Serialization {

// The items of a member whose class is chosen at run time.
inline constexpr const char* kIsNullItem = "isNull";
inline constexpr const char* kTypeItem = "type";
/// Older documents hold the content under this name alone.
inline constexpr const char* kContentItem = "content";

/// The name under which an object of that class is stored: "content" and the class id, in Base64.
Core::CCharString GetContentItemName(const char* typeId);

/// Writes a borrowed object, which may be null, together with its class id.
class CTypeSerializer : public virtual ISerialize {
public:
    explicit CTypeSerializer(const ITypeSerializable* object) : m_object(object) {}

    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    const ITypeSerializable* m_object;
};

} // namespace Quarx::Serialization
