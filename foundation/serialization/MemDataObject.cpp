/*
 * Holds items by name and passes them on in two ways: replayed into another stream under their own
 * names, which is also how a copy is made, or packed as a counted list of names and values that
 * can be read back later.
 */
#include "foundation/serialization/MemDataObject.h"

#include "foundation/serialization/ListFormat.h"

namespace Quarx::Serialization {
namespace {

constexpr const char* kCountItem = "ItemsCount";
constexpr const char* kNamePrefix = "ItemName";
constexpr const char* kValuePrefix = "Item";

} // namespace

// Replays the items through the new object's own write methods, so the copy fills its own buffers
// instead of sharing the other's.
CMemDataObject::CMemDataObject(const CMemDataObject& other) : CMemDataObject(other.m_context) {
    other.WriteItemsTo(*this);
}

CMemDataObject& CMemDataObject::operator=(const CMemDataObject& other) {
    if (this != &other) {
        // The old items go only once the copy is complete.
        CMemDataObject copy(other);
        m_items = std::move(copy.m_items);
        m_context = copy.m_context;
    }
    return *this;
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object) {
    auto buffer = std::make_shared<CDataBuffer>(m_context);
    const bool written = buffer->SetObject(object);
    m_items.insert_or_assign(name, std::move(buffer));
    return written;
}

bool CMemDataObject::WriteItemsTo(IWriteDataStream& stream) const {
    bool written = true;
    for (const auto& [name, buffer] : m_items)
        written &= buffer->WriteTo(stream, name.c_str());
    return written;
}

bool CMemDataObject::SerializeTo(IWriteDataStream& stream) const {
    // Two items "a" and "b", met in that order, give "ItemsCount" 2, "ItemName0" "a", "Item0",
    // "ItemName1" "b", "Item1".
    bool written = stream.WriteInt64(kCountItem, GetItemCount());
    int index = 0;
    for (const auto& [name, buffer] : m_items) {
        written &= stream.WriteString(GetIndexedItemName(kNamePrefix, index), name.c_str());
        written &= stream.WriteObject(GetIndexedItemName(kValuePrefix, index), *buffer);
        ++index;
    }
    return written;
}

bool CMemDataObject::DeSerializeFrom(const IReadDataStream& stream) {
    Clear();
    std::int64_t count = 0;
    // The old items are already gone, so a refused count leaves the object empty.
    if (!stream.ReadInt64(kCountItem, count) || !IsValidStoredCount(count))
        return false;
    bool read = true;
    for (int index = 0; index < count; ++index)
        read &= RestoreItem(stream, index);
    return read;
}

bool CMemDataObject::RestoreItem(const IReadDataStream& stream, int index) {
    Core::CCharString name;
    if (!stream.ReadText(GetIndexedItemName(kNamePrefix, index), name))
        return false;
    auto buffer = std::make_shared<CDataBuffer>(m_context);
    if (!stream.ReadObject(GetIndexedItemName(kValuePrefix, index), *buffer))
        return false;
    // If a name is repeated, the first item stays and the later one is dropped, still with the
    // answer true.
    m_items.try_emplace(name.GetString(), std::move(buffer));
    return true;
}

} // namespace Quarx::Serialization
