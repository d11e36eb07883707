/*
 * Presents a core as a plug-in that a host can call directly. The outer class owns the core and
 * answers for product, presets, editor and state, while the nested processor borrows the same core
 * for set-up, blocks and parameters. The processor itself keeps little: the output values that the
 * host reads and the latest control change.
 */
#pragma once

#include "plugin/AudioPlugin.h"
#include "plugin/AudioPluginInternals.h"
#include "plugin/PluginEditor.h"

#include <optional>

namespace Quarx::Audio::Plugin {

/// The core behind the interfaces of a hosted plug-in: the host adapter for a host in our own process.
class CAudioPluginFromCore : public virtual IAudioPlugin {
public:
    /// The arguments are the core's.
    explicit CAudioPluginFromCore(CAudioPluginDescriptor descriptor, System::ITimerProvider* timers = nullptr);
    ~CAudioPluginFromCore() override;

    CAudioPluginInternals& GetCore() { return m_core; }

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_core.GetProductInfo(); }
    IAudioProcessor& GetAudioProcessor() override { return m_processor; }
    // Null when the descriptor brought no GUI, as the constructor then leaves the optional empty.
    IPluginEditor* GetEditor() override { return m_editor ? &*m_editor : nullptr; }
    IPresets& GetPresets() override { return m_core.GetPresetsManager().GetFactoryPresets(); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    class CAudioProcessor : public virtual IAudioProcessor {
    public:
        // The output vector is built from the core's own output infos, so an index means the same
        // output in both.
        explicit CAudioProcessor(CAudioPluginInternals& core) : m_core(core), m_outputs(core.GetOutputParamInfos()) {}

        IOutputParams& GetOutputParams() { return m_outputs; }

        const DSP::IProcessInfo& GetProcessInfo() const override { return m_core.GetFilter().GetProcessInfo(); }
        const DSP::IIOConfiguration& GetIOConfiguration() const override;
        int GetTailSize() const override { return m_core.GetFilter().GetTailSize(); }
        int GetLatency() const override { return m_core.GetFilter().GetLatency(); }

        void Init(double sampleRate, const DSP::ProcessingSetup& setup) override;
        void Start() override {}
        void Process(const DSP::ProcessContext& context) override;
        void Reset() override;
        // Clears the countdown, so that the next idle step collects outputs at once instead of
        // counting down first.
        void Stop() override { m_core.NoteProcessingStopped(); }

        void SetBypass(bool bypass) override { m_core.SetBypassed(bypass); }
        bool IsBypassed() const override { return m_core.IsBypassed(); }

        IInputParams& GetParams() override { return m_core.GetInputParams(); }
        const IInputParams& GetConstParams() const override { return m_core.GetInputParams(); }
        void SetParamValue(int index, double value) override;

    private:
        void ReadMIDI(const MIDI::IConstMIDIEvents& events);
        void SendOutputParams(MIDI::IMIDITarget* target);

        CAudioPluginInternals& m_core;
        COutputParams m_outputs;
        // Kept from block to block; each accepted control change overwrites it.
        CMIDICCMessage m_message;
    };

    // The order matters: the processor holds a reference to the core and the editor a pointer, so
    // the core is built first and destroyed last.
    CAudioPluginInternals m_core;
    CAudioProcessor m_processor{m_core};
    std::optional<CPluginEditor> m_editor;
};

} // namespace Quarx::Audio::Plugin
