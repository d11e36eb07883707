/*
 * Reads and writes the saved items by walking one record, which fixes their order.
 */
#include "hosting/vst3/VST3StateData.h"

namespace Quarx::Audio::VST3Host {

bool CVST3StateData::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = true;
    for (const Item& item : kRecord)
        written &= Put(stream, item);
    return written;
}

bool CVST3StateData::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    // Accumulating with &= keeps going after a missing item, so later ones are still read.
    bool complete = true;
    for (const Item& item : kRecord)
        complete &= Keep(stream, item);
    return complete || stream.HasChanged();
}

} // namespace Quarx::Audio::VST3Host
