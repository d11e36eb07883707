#pragma once

#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/ListFormat.h"

#include <utility>

namespace Quarx::Serialization {

/// Writes a standard container of persistent objects as a list. It borrows its arguments for one write.
template <class List>
class TStdContainerSerializer : public virtual ISerialize {
public:
    TStdContainerSerializer(const List& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

    bool SerializeTo(IWriteDataStream& stream) const override {
        bool written = stream.WriteInt(GetCountItemName(m_prefix), static_cast<int>(m_list.size()));
        int index = 0;
        for (const auto& item : m_list)
            written &= stream.WriteObject(GetIndexedItemName(m_prefix, index++), item);
        return written;
    }

private:
    const List& m_list;
    const char* m_prefix;
};

/// Reads such a list: existing items in place, then surplus ones are dropped or missing ones appended. From a plain
/// stream nothing is appended after the first failure. It borrows its arguments for one read.
template <class List>
class TStdContainerDeSerializer : public virtual IDeSerialize {
public:
    TStdContainerDeSerializer(List& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        const bool isDifference = stream.HasChanged();
        int count = static_cast<int>(m_list.size());
        if ((!stream.ReadInt(GetCountItemName(m_prefix), count) && !isDifference) || count < 0)
            return false;
        if (isDifference && !IsValidStoredCount(count))
            return false;

        while (std::cmp_greater(m_list.size(), count))
            m_list.pop_back();
        bool read = true;
        int index = 0;
        for (auto& item : m_list)
            read &= stream.ReadObject(GetIndexedItemName(m_prefix, index++), item);

        for (; index < count && (read || isDifference); ++index) {
            read &= stream.ReadObject(GetIndexedItemName(m_prefix, index), m_list.emplace_back());
            if (!read && !isDifference)
                m_list.pop_back();
        }
        return read || isDifference;
    }

private:
    List& m_list;
    const char* m_prefix;
};

} // namespace Quarx::Serialization
