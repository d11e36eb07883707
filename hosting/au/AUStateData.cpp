/*
 * Holds the state items of a unit that is not loaded, with one table driving both writing and
 * reading.
 */
#include "hosting/au/AUStateData.h"

#include "foundation/serialization/DataStream.h"
#include "hosting/au/AUStateItems.h"

namespace Quarx::Audio::AUHost {

namespace {

using namespace StateItems;

} // namespace

// Names, kinds and order must match what CAUPluginAdapter::WriteState writes, or a kept state
// could not be restored later.
const CAUStateData::Item CAUStateData::kItems[] = {{kVersion, kInt}, {kBypassed, kBool},    {kType, kInt},
                                                   {kSubType, kInt}, {kManufacturer, kInt}, {kChunk, kBytes}};

bool CAUStateData::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return PutAll(stream, kItems);
}

bool CAUStateData::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return KeepAll(stream, kItems) || stream.HasChanged();
}

} // namespace Quarx::Audio::AUHost
