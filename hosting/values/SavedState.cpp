#include "hosting/values/SavedState.h"

#include "foundation/core/CharString.h"

#include <vector>

namespace Quarx::Audio::PluginHost {

using Serialization::IReadDataStream;

bool CSavedState::Keep(const IReadDataStream& stream, const Item& item) {
    if (Copy(stream, item))
        return true;
    if (!stream.HasChanged())
        m_items.RemoveItem(item.name);
    return false;
}

bool CSavedState::KeepAll(const IReadDataStream& stream, std::initializer_list<Item> items) {
    bool complete = true;
    for (const Item& item : items)
        complete &= Keep(stream, item);
    return complete;
}

bool CSavedState::Copy(const IReadDataStream& stream, const Item& item) {
    const char* const name = item.name;
    switch (item.kind) {
    case kBool: {
        bool value = false;
        return stream.ReadBool(name, value) && m_items.WriteBool(name, value);
    }
    case kInt: {
        std::int32_t value = 0;
        return stream.ReadInt(name, value) && m_items.WriteInt(name, value);
    }
    case kDouble: {
        double value = 0;
        return stream.ReadDouble(name, value) && m_items.WriteDouble(name, value);
    }
    case kText: {
        Core::CCharString text;
        return stream.ReadText(name, text) && m_items.WriteString(name, text);
    }
    case kBytes: {
        std::vector<unsigned char> bytes;
        return stream.ReadBytes(name, bytes) &&
               m_items.WriteData(name, bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    }
    return false;
}

} // namespace Quarx::Audio::PluginHost
