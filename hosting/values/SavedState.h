#pragma once

#include "foundation/serialization/MemDataObject.h"

#include <initializer_list>
#include <span>

namespace Quarx::Audio::PluginHost {

/// The state of a plug-in that is not loaded, kept so that it can be written back unchanged. A stream cannot list its
/// items, so each format names its own in `DeSerializeFrom`.
class CSavedState : public virtual Serialization::ISerializable {
public:
    /// The caller owns the copy.
    virtual CSavedState* Clone() const = 0;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return m_items.WriteItemsTo(stream); }

    /// The stream that a plug-in writes its state to, or reads it from.
    Serialization::CMemDataObject& GetItems() { return m_items; }
    const Serialization::CMemDataObject& GetItems() const { return m_items; }

protected:
    enum EKind { kBool, kInt, kDouble, kText, kBytes };

    struct Item {
        const char* name;
        EKind kind;
    };

    /// Copies the item and answers whether the stream has it. What a plain stream lacks is forgotten here too.
    bool Keep(const Serialization::IReadDataStream& stream, const Item& item);
    /// Tries every item, and answers whether the stream has them all.
    bool KeepAll(const Serialization::IReadDataStream& stream, std::initializer_list<Item> items);
    bool KeepAll(const Serialization::IReadDataStream& stream, std::span<const Item> items);
    /// Writes the item, if it is kept, and answers false only when a write failed. For a format that keeps the
    /// order of its record.
    bool Put(Serialization::IWriteDataStream& stream, const Item& item) const;
    /// `Put` for each item, in order.
    bool PutAll(Serialization::IWriteDataStream& stream, std::span<const Item> items) const;

private:
    static bool Transfer(const Serialization::IReadDataStream& from, Serialization::IWriteDataStream& to,
                         const Item& item);

    Serialization::CMemDataObject m_items;
};

} // namespace Quarx::Audio::PluginHost
