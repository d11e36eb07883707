#pragma once

#include "audio/filter/ProductInfo.h"
#include "foundation/core/Array.h"
#include "foundation/core/VectorAdapter.h"
#include "hosting/vst3/VST3AudioProcessor.h"
#include "hosting/vst3/VST3Module.h"
#include "hosting/vst3/VST3Preset.h"
#include "plugin/AudioPlugin.h"

class CVST3HostApplication;

namespace Quarx::Audio::VST3Host {

class CVST3ComponentHandler;
class CVST3EditorAdapter;

/// A loaded VST3 plug-in: its component, connected to its controller for the adapter's whole life, with the processor,
/// the editor, the presets and the state. Destroying it unloads the plug-in.
class CVST3PluginAdapter final : public Plugin::IAudioPlugin {
public:
    /// Takes references of its own to the interfaces, and takes over the module and the host application, with which
    /// the component and the controller were initialised.
    CVST3PluginAdapter(std::unique_ptr<CVST3Module> module, Steinberg::Vst::IComponent* component,
                       Steinberg::Vst::IAudioProcessor* processor, Steinberg::Vst::IEditController* controller,
                       std::unique_ptr<CVST3HostApplication> host, const DSP::IConstFilterProductInfo& productInfo);
    ~CVST3PluginAdapter() override;
    CVST3PluginAdapter(const CVST3PluginAdapter&) = delete;
    CVST3PluginAdapter& operator=(const CVST3PluginAdapter&) = delete;

    /// "version", "bypassed", the component's "chunk" and the controller's "controllerChunk". False when the
    /// component's state could not be had or an item could not be written.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// False when an item is missing from a stream that is not an incremental one.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_productInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return *m_processor; }
    CVST3AudioProcessor& GetProcessor() { return *m_processor; }
    Plugin::IPluginEditor* GetEditor() override;
    Plugin::IPresets& GetPresets() override { return m_presetsView; }

private:
    /// What the destructor does: everything that the plug-in made is released, and the module closed.
    void Close();
    /// What `SerializeTo` and `DeSerializeFrom` do, whatever the plug-in throws meanwhile.
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    bool ReadState(const Serialization::IReadDataStream& stream);
    void Connect(bool connect);
    void TransferComponentState();
    void CreateEditor();
    void BuildPresets();
    /// The index of the program-change parameter of the root unit, or -1.
    int FindProgramChangeParameter(Steinberg::Vst::ParamID& id) const;

    DSP::CFilterProductInfo m_productInfo;
    std::unique_ptr<CVST3Module> m_module;
    Steinberg::TPtr<Steinberg::Vst::IComponent> m_component;
    Steinberg::TPtr<Steinberg::Vst::IEditController> m_controller;
    std::unique_ptr<CVST3AudioProcessor> m_processor;
    Steinberg::TPtr<CVST3EditorAdapter> m_editor;
    std::unique_ptr<CVST3HostApplication> m_host;
    Steinberg::TPtr<CVST3ComponentHandler> m_handler;
    Core::Array<CVST3Preset> m_presets;
    Containers::TVectorAdapter<Plugin::IPreset, Core::Array<CVST3Preset>> m_presetsView{m_presets};
};

} // namespace Quarx::Audio::VST3Host
