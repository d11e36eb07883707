#include "hosting/action/IndexList.h"

#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/ListFormat.h"

namespace Quarx::Audio::PluginHost {

using namespace Serialization;

bool CIndexList::SerializeTo(IWriteDataStream& stream) const {
    bool written = stream.WriteInt(GetCountItemName(m_prefix), static_cast<int>(items.size()));
    for (int index = 0; index < static_cast<int>(items.size()); ++index)
        written &= stream.WriteInt(GetIndexedItemName(m_prefix, index), items[index]);
    return written;
}

bool CIndexList::DeSerializeFrom(const IReadDataStream& stream) {
    int count = 0;
    if (!stream.ReadInt(GetCountItemName(m_prefix), count) || !IsValidStoredCount(count))
        return false;
    std::vector<int> read(count);
    for (int index = 0; index < count; ++index) {
        if (!stream.ReadInt(GetIndexedItemName(m_prefix, index), read[index]))
            return false;
    }
    items = std::move(read);
    return true;
}

} // namespace Quarx::Audio::PluginHost
