/*
 * Stores an object of run-time class as a null flag, its class id and its content, the content
 * under a name derived from that id.
 */
#include "foundation/serialization/TypeSerializer.h"

#include "foundation/text/Codecs.h"

namespace Quarx::Serialization {

Core::CCharString GetContentItemName(const char* typeId) {
    // For a class id "Foo" the text to encode is "contentFoo".
    const Core::CCharString text = Core::CCharString(kContentItem) + typeId;
    return CoreUtilities::Base64Encode(reinterpret_cast<const unsigned char*>(text.GetString()), text.GetLength());
}

bool CTypeSerializer::SerializeTo(IWriteDataStream& stream) const {
    // A null object is complete with this flag alone.
    if (!stream.WriteBool(kIsNullItem, m_object == nullptr))
        return false;
    const char* typeId = m_object ? m_object->GetTypeId() : nullptr;
    if (!typeId)
        return true;
    return stream.WriteString(kTypeItem, typeId) && stream.WriteObject(GetContentItemName(typeId), *m_object);
}

} // namespace Quarx::Serialization
