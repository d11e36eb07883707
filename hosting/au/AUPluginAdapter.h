#pragma once

#include "audio/filter/ProductInfo.h"
#include "foundation/core/Collection.h"
#include "hosting/au/AUAudioProcessor.h"
#include "hosting/au/AUComponentIdentity.h"
#include "hosting/au/AUEditorAdapter.h"
#include "hosting/au/AUPreset.h"
#include "plugin/AudioPlugin.h"

#include <memory>

namespace Quarx::Audio::AUHost {

/// An open unit as a hosted plug-in: its product information, processor, editor, factory presets and state.
/// Destroying it closes the unit. What the unit throws while its state is given or taken, or while it is closed, is
/// told in the hosting log with its name.
class CAUPluginAdapter : public virtual Plugin::IAudioPlugin {
public:
    /// [main] Takes over the open unit. Only `InstantiateAUPlugin` makes one.
    CAUPluginAdapter(Platform::AU::AudioUnit unit, const char* name, const char* manufacturer,
                     const CAUComponentIdentity& identity);
    CAUPluginAdapter(const CAUPluginAdapter&) = delete;
    CAUPluginAdapter& operator=(const CAUPluginAdapter&) = delete;
    ~CAUPluginAdapter() override;

    /// The version, the bypass state, the identity and the unit's class information. False when something could not
    /// be written, the class information included.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_productInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return m_processor; }
    Plugin::IPluginEditor* GetEditor() override { return m_editor.get(); }
    Plugin::IPresets& GetPresets() override { return m_presets; }
    /// Refuses, with false, the state of another unit; its bypass state is taken all the same.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    const CAUComponentIdentity& GetIdentity() const { return m_identity; }
    CAUAudioProcessor& GetProcessor() { return m_processor; }

private:
    void ReadFactoryPresets();
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    bool ReadState(const Serialization::IReadDataStream& stream);
    bool WriteClassInfo(Serialization::IWriteDataStream& stream) const;
    void ReadClassInfo(const Serialization::IReadDataStream& stream);

    DSP::CFilterProductInfo m_productInfo;
    Platform::AU::AudioUnit m_unit;
    CAUComponentIdentity m_identity;
    CAUAudioProcessor m_processor;
    CoreUtilities::TDynamicCollection<CAUPreset, Plugin::IPreset> m_presets;
    std::unique_ptr<CAUEditorAdapter> m_editor;
};

/// The product category of a unit of the type.
int GetAUCategory(Platform::AU::OSType type);

} // namespace Quarx::Audio::AUHost
