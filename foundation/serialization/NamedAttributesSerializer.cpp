/*
 * Carries a name table through a stream as a sorted list of text pairs, and rebuilds the table
 * from that list.
 */
#include "foundation/serialization/NamedAttributesSerializer.h"

#include "foundation/serialization/NamedValue.h"
#include "foundation/serialization/StdContainerSerializer.h"

#include <list>

namespace Quarx::Serialization {
namespace {

using Pairs = std::list<TSerializableNamedValue<char*>>;

constexpr const char* kListItem = "namedValues";
constexpr const char* kPairPrefix = "item";

Pairs GetSortedPairs(const Containers::IConstNamedAttributes& table) {
    Pairs pairs;
    table.ForEach([&pairs](const char* name, const char* value) { pairs.emplace_back(name, value); });
    // Items are stored by position, so the same table must give the same order each time for a
    // difference to fit.
    pairs.sort();
    return pairs;
}

} // namespace

bool CNamedAttributesSerializer::SerializeTo(IWriteDataStream& stream) const {
    return stream.WriteObject(kListItem, TStdContainerSerializer(GetSortedPairs(m_table), kPairPrefix));
}

bool CNamedAttributesDeSerializer::DeSerializeFrom(const IReadDataStream& stream) {
    // A difference holds only some items, so it is applied over the present pairs; a plain stream
    // starts from none.
    Pairs pairs = stream.HasChanged() ? GetSortedPairs(m_table) : Pairs();
    const bool read = stream.ReadObject(kListItem, TStdContainerDeSerializer(pairs, kPairPrefix));
    m_table.Clear();
    // When a difference lacks the list, the table is refilled with its present pairs.
    if (!read && !stream.HasChanged())
        return false;
    for (const auto& pair : pairs)
        m_table.SetValue(pair.name, pair.value);
    return true;
}

} // namespace Quarx::Serialization
