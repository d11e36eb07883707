#pragma once

#include "audio/AudioProcessor.h"
#include "audio/connections/Preset.h"
#include "audio/filter/ProductInfo.h"
#include "foundation/runtime/TypeInfo.h"
#include "foundation/serialization/Serializable.h"

namespace Quarx::Audio::Plugin {

class IPluginEditor;

/// [main] A loaded plug-in of any format. What it serializes is its state. Destroying it unloads it.
class IAudioPlugin : public virtual Serialization::ISerializable {
public:
    /// [any] The plug-in's, fixed while it is loaded.
    virtual const DSP::IConstFilterProductInfo& GetProductInfo() const = 0;
    /// [any] The plug-in's, as long as it is loaded.
    virtual IAudioProcessor& GetAudioProcessor() = 0;

    /// [main] Borrowed; null for a plug-in without an editor of its own.
    virtual IPluginEditor* GetEditor() = 0;

    /// [main] The plug-in's, as long as it is loaded.
    virtual IPresets& GetPresets() = 0;
};

} // namespace Quarx::Audio::Plugin

QUARX_TYPE_INFO(Quarx::Audio::Plugin::IAudioPlugin, "IAudioPlugin", "{E900AD5C-B0A3-480f-A963-328411029EE6}");
