#pragma once

#include "hosting/tables/RecordListValue.h"

#include <vector>

namespace Quarx::Audio::PluginHost {

/// Which parameter of which hosted plug-in each of the host's controls follows: entry i belongs to control i.
class CParamsMappingTable : public TRecordListValue<CParamsMappingTable> {
public:
    static constexpr int kUnmapped = -1;

    /// The indexes come from documents: check them before use.
    struct PluginParamIndex : Serialization::ISerializable {
        PluginParamIndex() = default;
        PluginParamIndex(int pluginProperty, int param) : pluginPropIndex(pluginProperty), paramIndex(param) {}

        bool operator==(const PluginParamIndex& other) const;
        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

        /// The index of the custom property that holds the plug-in.
        int pluginPropIndex = kUnmapped;
        int paramIndex = kUnmapped;
    };
    using Entries = std::vector<PluginParamIndex>;

    explicit CParamsMappingTable(int count = 0);

    Entries& GetEntries() { return m_entries; }
    const Entries& GetEntries() const { return m_entries; }

private:
    friend TRecordListValue<CParamsMappingTable>;
    static constexpr const char* kListItem = "map";
    static constexpr const char* kRecordPrefix = "m";

    Entries m_entries;
    static constexpr Entries CParamsMappingTable::*kRecords = &CParamsMappingTable::m_entries;
};

} // namespace Quarx::Audio::PluginHost

QUARX_TYPE_INFO(Quarx::Audio::PluginHost::CParamsMappingTable, "CParamsMappingTable",
                "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}");
