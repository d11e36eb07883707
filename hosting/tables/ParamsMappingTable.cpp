/*
 * Stores and reads back which plug-in parameter each control follows. One field list drives both
 * the writing and the reading of an entry, while the base template handles the list around the
 * entries and compares whole tables through their equality.
 */
#include "hosting/tables/ParamsMappingTable.h"

#include "foundation/runtime/ObjectFactory.h"
#include "hosting/tables/IntegerFields.h"

#include <algorithm>

namespace Quarx::Audio::PluginHost {
namespace {

using namespace Serialization;
using Entry = CParamsMappingTable::PluginParamIndex;

constexpr TIntegerField<Entry> kFields[] = {{"pluginPropIndex", &Entry::pluginPropIndex},
                                            {"paramIndex", &Entry::paramIndex}};

} // namespace

bool Entry::operator==(const Entry& other) const {
    return pluginPropIndex == other.pluginPropIndex && paramIndex == other.paramIndex;
}

bool Entry::SerializeTo(IWriteDataStream& stream) const {
    return WriteFields(stream, *this, kFields);
}

bool Entry::DeSerializeFrom(const IReadDataStream& stream) {
    return ReadFields(stream, *this, kFields);
}

// A negative count gives an empty table; cast to an unsigned size, it would ask for a huge vector.
// New entries start with both indexes at -1.
CParamsMappingTable::CParamsMappingTable(int count) : m_entries(static_cast<std::size_t>(std::max(count, 0))) {
}

} // namespace Quarx::Audio::PluginHost

template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::PluginHost::CParamsMappingTable,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
