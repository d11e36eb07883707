#pragma once

#include "hosting/tables/RecordListValue.h"

#include <list>

namespace Quarx::Audio::PluginHost {

/// The routes between the host's MIDI ports and the hosted plug-ins, kept in order.
class CMIDIRoutingTable : public TRecordListValue<CMIDIRoutingTable> {
public:
    /// In a pattern, any type or index.
    static constexpr int kAny = -1;
    static constexpr int kAllChannels = 0;

    enum EEndType : int {
        kHostPort,    ///< The index counts the host's input or output ports.
        kHostedPlugin ///< The index is that of the custom property that holds the plug-in.
    };

    /// A route, or a pattern for routes.
    struct MIDIConnection : Serialization::ISerializable {
        MIDIConnection() = default;
        MIDIConnection(int fromType, int fromIndex, int toType, int toIndex, int midiChannel = kAllChannels)
            : sourceType(fromType), sourceIndex(fromIndex), destinationType(toType), destinationIndex(toIndex),
              channel(midiChannel) {}

        bool operator==(const MIDIConnection& other) const;
        bool operator<(const MIDIConnection& other) const;
        bool Matches(const MIDIConnection& pattern) const;

        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

        int sourceType = kAny;
        int sourceIndex = kAny;
        int destinationType = kAny;
        int destinationIndex = kAny;
        int channel = kAllChannels;
    };
    using Connections = std::list<MIDIConnection>;
    using Iterator = Connections::const_iterator;

    const Connections& GetConnections() const { return m_connections; }

    /// Refuses a duplicate and a negative field. Between two ends, the route for all channels and those for single
    /// ones replace each other.
    bool AddConnection(const MIDIConnection& connection);
    /// Answers whether any route matched.
    bool RemoveConnections(const MIDIConnection& pattern);
    /// The first match, or `last`.
    static Iterator FindConnection(Iterator first, Iterator last, const MIDIConnection& pattern);

private:
    friend TRecordListValue<CMIDIRoutingTable>;
    static constexpr const char* kListItem = "connections";
    static constexpr const char* kRecordPrefix = "c";

    /// Read routes are kept sorted, as every route added is.
    void Reorder() { m_connections.sort(); }

    Connections m_connections;
    static constexpr Connections CMIDIRoutingTable::*kRecords = &CMIDIRoutingTable::m_connections;
};

} // namespace Quarx::Audio::PluginHost

QUARX_TYPE_INFO(Quarx::Audio::PluginHost::CMIDIRoutingTable, "CMIDIRoutingTable",
                "{8AEA2701-2745-4DF5-A676-A38410DC2723}");
