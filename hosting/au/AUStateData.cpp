#include "hosting/au/AUStateData.h"

#include "foundation/serialization/DataStream.h"
#include "hosting/au/AUStateItems.h"

namespace Quarx::Audio::AUHost {

bool CAUStateData::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    using namespace StateItems;
    return KeepAll(stream, {{kVersion, kInt},
                            {kBypassed, kBool},
                            {kType, kInt},
                            {kSubType, kInt},
                            {kManufacturer, kInt},
                            {kChunk, kBytes}}) ||
           stream.HasChanged();
}

} // namespace Quarx::Audio::AUHost
