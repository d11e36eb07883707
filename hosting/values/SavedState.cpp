/*
 * Copies named, typed items between streams and an in-memory store, so that a plug-in's state can
 * be written back without the plug-in. Transfer does the copying both ways: Keep fills m_items
 * from a stream, and Put writes from m_items to one.
 */
#include "hosting/values/SavedState.h"

#include "foundation/core/CharString.h"

#include <vector>

namespace Quarx::Audio::PluginHost {

using Serialization::IReadDataStream;

bool CSavedState::Keep(const IReadDataStream& stream, const Item& item) {
    if (Transfer(stream, m_items, item))
        return true;
    // Without this removal, a value from an earlier read would be written back by Put. When
    // HasChanged answers true, the earlier value stays.
    if (!stream.HasChanged())
        m_items.RemoveItem(item.name);
    return false;
}

bool CSavedState::KeepAll(const IReadDataStream& stream, std::initializer_list<Item> items) {
    return KeepAll(stream, std::span(items.begin(), items.size()));
}

bool CSavedState::KeepAll(const IReadDataStream& stream, std::span<const Item> items) {
    bool complete = true;
    for (const Item& item : items)
        complete &= Keep(stream, item);
    return complete;
}

bool CSavedState::PutAll(Serialization::IWriteDataStream& stream, std::span<const Item> items) const {
    bool written = true;
    for (const Item& item : items)
        written &= Put(stream, item);
    return written;
}

bool CSavedState::Put(Serialization::IWriteDataStream& stream, const Item& item) const {
    // An item that was not kept counts as success, so false means that Transfer failed.
    return !m_items.HasItem(item.name) || Transfer(m_items, stream, item);
}

bool CSavedState::Transfer(const IReadDataStream& stream, Serialization::IWriteDataStream& to, const Item& item) {
    const char* const name = item.name;
    switch (item.kind) {
    case kBool: {
        bool value = false;
        // The write runs only after a successful read, here and in the other cases, so the default
        // value never reaches the target.
        return stream.ReadBool(name, value) && to.WriteBool(name, value);
    }
    case kInt: {
        std::int32_t value = 0;
        return stream.ReadInt(name, value) && to.WriteInt(name, value);
    }
    case kDouble: {
        double value = 0;
        return stream.ReadDouble(name, value) && to.WriteDouble(name, value);
    }
    case kText: {
        Core::CCharString text;
        return stream.ReadText(name, text) && to.WriteString(name, text);
    }
    case kBytes: {
        std::vector<unsigned char> bytes;
        return stream.ReadBytes(name, bytes) &&
               to.WriteData(name, bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    }
    return false;
}

} // namespace Quarx::Audio::PluginHost
