#pragma once

#include "datamodel/factories/PropertyValueInterfaces.h"

namespace Quarx::Audio::DSP {

class IProcessInfo;

/// Lets a filter choose the settings of a plug-in that it hosts. The metadata of the plug-in's property makes it.
class IAudioInitConfig {
public:
    static constexpr const char* kMetadataName = "AudioInitConfig";

    virtual ~IAudioInitConfig() = default;

    /// [main] While the plug-in is set up. The process information and the defaults are read during the call only.
    virtual CAudioInitSettings GetAudioInitConfig(const IProcessInfo& info, const CAudioInitSettings& defaults) = 0;
};

} // namespace Quarx::Audio::DSP

QUARX_TYPE_INFO(Quarx::Audio::DSP::IAudioInitConfig, "IAudioInitConfig", "{A0BE585B-1E48-4115-926B-735420DD2024}");
