#pragma once

#include "foundation/serialization/ListFormat.h"
#include "foundation/serialization/NamedValue.h"

// The stored form of the definitions and of the templates: "itemsCount", then "item0", "item1" and so on, each with a
// "name" and a "value".

namespace Quarx::Serialization {

/// A name with a borrowed persistent object.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable {
public:
    TSerializableNamedPointer(const char* name, T* value) : m_name(name), m_value(value) {}

    const Core::CCharString& GetName() const { return m_name; }

    bool SerializeTo(IWriteDataStream& stream) const override {
        const bool written = stream.WriteString(kPairNameItem, m_name);
        return stream.WriteObject(kPairValueItem, *m_value) && written;
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        const bool read = stream.ReadText(kPairNameItem, m_name);
        return (stream.ReadObject(kPairValueItem, *m_value) && read) || stream.HasChanged();
    }

private:
    Core::CCharString m_name;
    T* m_value;
};

inline constexpr const char* kNamedItemsCount = "itemsCount";
inline constexpr const char* kNamedItemPrefix = "item";

/// Writes a map from name to owned object, up to the first item that fails.
template <class Map>
bool WriteNamedItems(IWriteDataStream& stream, const Map& items) {
    const bool counted = stream.WriteInt(kNamedItemsCount, static_cast<int>(items.size()));
    int index = 0;
    for (const auto& [name, item] : items) {
        if (!stream.WriteObject(GetIndexedItemName(kNamedItemPrefix, index++),
                                TSerializableNamedPointer(name, item.get())))
            return false;
    }
    return counted;
}

/// Hands every item to `bool add(name, std::unique_ptr<T>)`, up to the first that cannot be read.
template <class T, class Add>
bool ReadNamedItems(const IReadDataStream& stream, Add add) {
    int count = 0;
    if (!stream.ReadInt(kNamedItemsCount, count))
        return false;
    bool added = true;
    for (int index = 0; index < count; ++index) {
        const Core::CCharString itemName = GetIndexedItemName(kNamedItemPrefix, index);
        auto item = std::make_unique<T>();
        TSerializableNamedPointer<T> named(itemName, item.get());
        if (!stream.ReadObject(itemName, named))
            return false;
        added &= add(named.GetName(), std::move(item));
    }
    return added;
}

} // namespace Quarx::Serialization
