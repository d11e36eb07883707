#include "hosting/au/AUStateData.h"

#include "foundation/serialization/DataStream.h"
#include "hosting/au/AUStateItems.h"

namespace Quarx::Audio::AUHost {

namespace {

using namespace StateItems;

} // namespace

const CAUStateData::Item CAUStateData::kItems[] = {{kVersion, kInt}, {kBypassed, kBool},    {kType, kInt},
                                                   {kSubType, kInt}, {kManufacturer, kInt}, {kChunk, kBytes}};

bool CAUStateData::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = true;
    for (const Item& item : kItems)
        written &= Put(stream, item);
    return written;
}

bool CAUStateData::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool complete = true;
    for (const Item& item : kItems)
        complete &= Keep(stream, item);
    return complete || stream.HasChanged();
}

} // namespace Quarx::Audio::AUHost
