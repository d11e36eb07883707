#pragma once

#include "audio/filter/ProductInfo.h"
#include "foundation/core/DynamicVector.h"
#include "hosting/vst/VSTAudioProcessor.h"
#include "platform/system/Bundle.h"
#include "plugin/AudioPlugin.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace Quarx::Audio::VSTHost {

class CVSTEditorAdapter;

/// One program of a hosted plug-in.
class CVSTPreset : public virtual Plugin::IPreset {
public:
    CVSTPreset() = default;
    /// `nameAtLoad` is the name that the plug-in told while the program was chosen at load, for a plug-in that names
    /// no program by its index.
    CVSTPreset(int index, AEffect* effect, Core::CCharString nameAtLoad = {})
        : m_index(index), m_effect(effect), m_nameAtLoad(std::move(nameAtLoad)) {}

    /// Valid until the next call. Never chooses a program: the plug-in may be playing.
    const char* GetName() const override;
    /// Ignored, and false, for a program that the plug-in does not have.
    bool Apply() override;

private:
    int m_index = 0;
    AEffect* m_effect = nullptr;
    Core::CCharString m_nameAtLoad;
    mutable Core::CCharString m_name;
};

/// A loaded plug-in instance. Destroying the adapter stops and closes the plug-in. The host callback finds the
/// adapter through the effect once its construction is complete.
class CVSTPluginAdapter : public virtual Plugin::IAudioPlugin {
public:
    /// Opens the effect, and takes over the bundle's reference. `defaultName` stands in for a plug-in without a name.
    CVSTPluginAdapter(AEffect* effect, Platform::CBundle* bundle, const char* defaultName);
    ~CVSTPluginAdapter() override;
    CVSTPluginAdapter(const CVSTPluginAdapter&) = delete;
    CVSTPluginAdapter& operator=(const CVSTPluginAdapter&) = delete;

    /// [any] The adapter of the effect, once it is ready for the plug-in's calls; null otherwise.
    static CVSTPluginAdapter* Find(const AEffect* effect);

    /// [any] While the programs are being named at load, what the plug-in announces is not a change.
    bool IsNamingPrograms() const { return m_namingPrograms; }

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_productInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return *m_processor; }
    CVSTAudioProcessor& GetVSTProcessor() { return *m_processor; }
    Plugin::IPluginEditor* GetEditor() override;
    CVSTEditorAdapter* GetVSTEditor() { return m_editor.get(); }
    Plugin::IPresets& GetPresets() override { return m_presets; }

    std::int32_t GetUniqueID() const { return m_effect->uniqueID; }
    /// The hosted instance, which the adapter owns.
    AEffect* GetEffect() const { return m_effect; }

    /// The plug-in's state: by its chunk when it has one, else by its parameters.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// Refuses the state of another plug-in.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using Presets = CoreUtilities::TDynamicCollection<CVSTPreset, Plugin::IPreset>;

    void DescribePlugin(const char* defaultName);
    /// Before the plug-in first plays: a preset for each program, and the names of those that the plug-in tells only
    /// while they are chosen.
    void MakePresets();
    std::vector<Core::CCharString> NameProgramsByChoosing(const std::vector<int>& programs);
    /// False, with a message in the hosting log, for an editor that would bring down our process.
    bool CanOpenEditor() const;
    bool HasChunk() const;
    /// What `SerializeTo` does, whatever the plug-in throws meanwhile.
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    bool WriteParams(Serialization::IWriteDataStream& stream) const;
    /// Borrows the chunk to end it with a zero byte.
    void SendChunk(std::vector<unsigned char>& chunk);
    /// What `DeSerializeFrom` does, whatever the plug-in throws meanwhile.
    bool ReadState(const Serialization::IReadDataStream& stream);
    void ReadProgram(const Serialization::IReadDataStream& stream);
    bool ReadParams(const Serialization::IReadDataStream& stream);

    std::vector<float> GetParamValues() const;
    void PutBackParamValues(const std::vector<float>& values);

    std::atomic<bool> m_ready = false;
    std::atomic<bool> m_namingPrograms = false;
    DSP::CFilterProductInfo m_productInfo;
    std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> m_bundle;
    AEffect* m_effect;
    std::unique_ptr<CVSTAudioProcessor> m_processor;
    std::unique_ptr<CVSTEditorAdapter> m_editor;
    int m_stateVersion;
    Presets m_presets;
};

} // namespace Quarx::Audio::VSTHost
