#pragma once

#include "foundation/core/CharString.h"

#include <vector>

namespace Quarx::Containers {
class IConstNamedAttributes;
}

namespace Quarx::Audio::PluginHost {

/// What an ACTION element of the type "load_plugin_action" says: the identifiers of the objects that the action binds
/// to, and a few settings. Nothing is checked here; the action reports what it cannot find when it is resolved.
struct SLoadPluginAttributes {
    using Texts = std::vector<Core::CCharString>;

    /// Absent attributes are empty, apart from the two of the audio set-up. A list is split at each ";", empty pieces
    /// included.
    static SLoadPluginAttributes Read(const Containers::IConstNamedAttributes& attributes);

    Core::CCharString pluginPropertyId;
    Core::CCharString sampleRateParamId = "dsp.sample_rate";
    Core::CCharString maxBlockSizeParamId = "dsp.max_block_size";
    Core::CCharString pluginNameStringId;
    Core::CCharString pluginCustomNameStringId;
    Core::CCharString pluginErrorParamId;
    Core::CCharString pluginBypassParamId;
    Core::CCharString pluginShowEditorParamId;
    Core::CCharString pluginEditorHPositionParamId;
    Core::CCharString pluginEditorVPositionParamId;
    Core::CCharString pluginLoadedParamId;
    Core::CCharString trackPluginUndoParamId;
    Core::CCharString vstPathStringId;
    Core::CCharString messageStringId;
    Core::CCharString paramMappingPropertyId;
    Core::CCharString midiRoutingPropertyId;
    Core::CCharString displayPrefix;
    Core::CCharString genericEditorSkinPath;
    /// The host's parameters that hosted parameters can be mapped to, the "controls", with a name string and an
    /// enabled flag for each.
    Texts mappingParametersIds;
    Texts mappingParametersNamesStringsIds;
    Texts mappingEnabledParamIds;
    Texts midiInputPorts;
    Texts midiOutputPorts;
};

} // namespace Quarx::Audio::PluginHost
