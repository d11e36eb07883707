#include "hosting/vst3/VST3StateData.h"

namespace Quarx::Audio::VST3Host {

bool CVST3StateData::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    using namespace StateItems;
    const bool complete =
        KeepAll(stream, {{kVersion, kInt}, {kBypassed, kBool}, {kChunk, kBytes}, {kControllerChunk, kBytes}});
    return complete || stream.HasChanged();
}

} // namespace Quarx::Audio::VST3Host
