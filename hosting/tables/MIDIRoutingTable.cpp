/*
 * Compares, matches and stores MIDI routes, and keeps the table in order as routes are added. One
 * field table drives both matching and serialization, while equality and order share a sort key,
 * so a new field has to go into both. `AddConnection` first removes the routes that the new one
 * replaces, then inserts and sorts.
 */
#include "hosting/tables/MIDIRoutingTable.h"

#include "foundation/runtime/ObjectFactory.h"
#include "hosting/tables/IntegerFields.h"

#include <algorithm>
#include <array>

namespace Quarx::Audio::PluginHost {
namespace {

using namespace Serialization;
using Route = CMIDIRoutingTable::MIDIConnection;

constexpr TIntegerField<Route> kFields[] = {{"sourceType", &Route::sourceType},
                                            {"sourceIndex", &Route::sourceIndex},
                                            {"destinationType", &Route::destinationType},
                                            {"destinationIndex", &Route::destinationIndex},
                                            {"channel", &Route::channel}};

auto GetSortKey(const Route& route) {
    return std::array{route.sourceType, route.sourceIndex, route.destinationType, route.destinationIndex,
                      route.channel};
}

} // namespace

bool Route::operator==(const Route& other) const {
    return GetSortKey(*this) == GetSortKey(other);
}

bool Route::operator<(const Route& other) const {
    return GetSortKey(*this) < GetSortKey(other);
}

bool Route::Matches(const Route& pattern) const {
    return std::ranges::all_of(kFields, [&](const auto& field) {
        const int wanted = pattern.*field.member;
        // The channel's wildcard is 0, that of the other fields -1. Only the pattern's side may
        // hold one: a pattern for channel 3 does not match a route for all channels.
        const int wildcard = field.member == &Route::channel ? kAllChannels : kAny;
        return wanted == wildcard || wanted == this->*field.member;
    });
}

bool Route::SerializeTo(IWriteDataStream& stream) const {
    return WriteFields(stream, *this, kFields);
}

bool Route::DeSerializeFrom(const IReadDataStream& stream) {
    return ReadFields(stream, *this, kFields);
}

bool CMIDIRoutingTable::AddConnection(const Route& connection) {
    // The least field is negative as soon as one is, so a pattern with `kAny` in it is refused as
    // a route.
    if (std::ranges::min(GetSortKey(connection)) < 0 || std::ranges::count(m_connections, connection) > 0)
        return false;

    Route allChannels = connection;
    allChannels.channel = kAllChannels;
    // As a pattern, channel 0 clears all routes between the two ends. For a single channel
    // `remove` compares exactly instead, so adding channel 5 drops the route for all channels but
    // leaves channel 3.
    if (connection.channel == kAllChannels)
        RemoveConnections(allChannels);
    else
        m_connections.remove(allChannels);

    m_connections.push_back(connection);
    m_connections.sort();
    return true;
}

bool CMIDIRoutingTable::RemoveConnections(const Route& pattern) {
    return m_connections.remove_if([&](const Route& route) { return route.Matches(pattern); }) > 0;
}

// To go through further matches, call it again from the position after the last one found.
CMIDIRoutingTable::Iterator CMIDIRoutingTable::FindConnection(Iterator first, Iterator last, const Route& pattern) {
    return std::find_if(first, last, [&](const Route& route) { return route.Matches(pattern); });
}

} // namespace Quarx::Audio::PluginHost

template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::PluginHost::CMIDIRoutingTable,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
