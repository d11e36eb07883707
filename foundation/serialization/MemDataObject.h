#pragma once

#include "foundation/serialization/BufferStream.h"
#include "foundation/serialization/DataBuffer.h"

namespace Quarx::Serialization {

/// The in-memory stream. Kinds are strict: what `WriteInt` wrote, only `ReadInt` reads.
/// It can itself be stored, as "ItemsCount" with "ItemName" and "Item" for each index.
class CMemDataObject : public TBufferStream<CMemDataObject, CDataBuffer>, public virtual ISerializable {
public:
    /// The context is borrowed.
    explicit CMemDataObject(const Containers::IConstNamedAttributes* context = nullptr) : TBufferStream(context) {}
    CMemDataObject(const CMemDataObject& other);
    CMemDataObject& operator=(const CMemDataObject& other);

    bool HasChanged() const override { return false; }
    /// Keeps the item even when the object's `SerializeTo` fails.
    bool WriteObject(const char* name, const ISerialize& object) override;
    void Clear() { m_items.clear(); }

    /// Writes every item into another stream under its own name, as the object that wrote them would have.
    bool WriteItemsTo(IWriteDataStream& stream) const;

    bool SerializeTo(IWriteDataStream& stream) const override;
    /// Replaces the content. An unreadable item is skipped and makes the answer false.
    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    friend TBufferStream;

    template <class Setter, class... Value>
    void Store(const char* name, Setter set, Value... value) {
        m_items.insert_or_assign(name, MakeItem(set, value...));
    }

    bool RestoreItem(const IReadDataStream& stream, int index);
};

} // namespace Quarx::Serialization
