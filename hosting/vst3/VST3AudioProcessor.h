#pragma once

#include "audio/layout/ProcessInfo.h"
#include "foundation/system/PreciseCPUWatch.h"
#include "hosting/processing/HostedAudioProcessor.h"
#include "hosting/processing/ProcessConfigurations.h"
#include "hosting/vst3/VST3HostParams.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/ParameterChanges.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarx::Audio::VST3Host {

/// The audio side of a hosted VST3 plug-in. It offers the bus arrangements that the plug-in accepts as configurations,
/// sends changed parameters with each block, carries notes both ways, and bypasses through the plug-in's bypass
/// parameter or, without one, through a delay as long as the latency.
class CVST3AudioProcessor final : public PluginHost::CHostedAudioProcessor {
public:
    /// Takes references of its own; any of them may be null.
    CVST3AudioProcessor(Steinberg::Vst::IAudioProcessor* processor, Steinberg::Vst::IComponent* component,
                        Steinberg::Vst::IEditController* controller);
    ~CVST3AudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_configurations.GetInfo(); }
    const DSP::IIOConfiguration& GetIOConfiguration() const override { return m_configurations.GetCurrent(); }
    int GetTailSize() const override;
    int GetLatency() const override;

    /// [main] The name that the hosting log gives the plug-in.
    void SetLogName(const char* name) { m_logName = name; }

    /// A plug-in that refuses the set-up (its block size, its sample rate) or to be made active is not rendered: its
    /// outputs are silent until a set-up that it takes, and the hosting log says so.
    void Init(double sampleRate, const DSP::ProcessingSetup& setup) override;
    void Process(const DSP::ProcessContext& context) override;

    void SetBypass(bool bypass) override;
    bool IsBypassed() const override;

    Containers::IVector<DataModel::ICaptureParam>& GetParams() override { return m_params; }
    const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const override { return m_params; }
    void SetParamValue(int index, double value) override;

    CVST3HostParamsAdapter& GetParamsAdapter() { return m_params; }

    /// After the plug-in's state was replaced: takes its values, and sends none of them again.
    void RefreshParamValues();

    /// Stops and deactivates the plug-in, and lets go of it before it is unloaded. Afterwards the processor does
    /// nothing.
    void ReleaseInterfaces();

    /// The arrangement that has names for this many channels, or the lowest speakers.
    static Steinberg::Vst::SpeakerArrangement GetArrangement(int channels);
    static int CountChannels(Steinberg::Vst::SpeakerArrangement arrangement);

    static std::optional<Steinberg::Vst::Event> ToVST3Event(const MIDI::IConstMIDIEvent& event);
    static std::optional<MIDI::CMIDIEvent> FromVST3Event(const Steinberg::Vst::Event& event);

protected:
    void OnStartedChanged(bool started) override;

private:
    struct BusState {
        bool active = true;
        Steinberg::Vst::SpeakerArrangement arrangement = 0;
    };
    /// The buses of one configuration, inputs first.
    using BusRecord = std::vector<BusState>;

    void DiscoverIOConfigurations();
    void ProbeArrangements(const BusRecord& defaults);
    void FillConfigurationFromBuses(DSP::CIOConfiguration& configuration, int inputBuses, int outputBuses);
    void AddConfigurations(const std::vector<Steinberg::Vst::SpeakerArrangement>& arrangements);
    int FindBypassParameter() const;

    const BusRecord& ChooseBusRecord(const DSP::ProcessingSetup& setup);
    int ActivateBuses(Steinberg::Vst::BusDirection direction, const BusRecord& record, int limit);
    void PointBusesAtChannels();

    bool CollectParameterChanges();
    void DeliverParameterChangesOnly(const DSP::ProcessContext& context);
    void RenderSlice(const DSP::ProcessContext& context, const PluginHost::BlockSlice& slice);
    void SendOutputEvents(MIDI::IMIDITarget* target, int sliceStart);
    void FillOutputsBeyondPlugin(const DSP::ProcessContext& context) const;
    void ReportRefusal(double sampleRate) const;
    void FillProcessContext(const DSP::ITransportInfo* transport);
    void AdvanceProcessContext(int frames);

    CVST3HostParamsAdapter m_params;
    PluginHost::CProcessConfigurations m_configurations;
    Steinberg::TPtr<Steinberg::Vst::IAudioProcessor> m_processor;
    Steinberg::TPtr<Steinberg::Vst::IEditController> m_controller;
    Steinberg::TPtr<Steinberg::Vst::IComponent> m_component;
    Steinberg::TPtr<Steinberg::Vst::EventList> m_inputEvents;
    Steinberg::TPtr<Steinberg::Vst::EventList> m_outputEvents;
    Steinberg::TPtr<Steinberg::Vst::ParameterChanges> m_inputChanges;
    Steinberg::TPtr<Steinberg::Vst::ParameterChanges> m_outputChanges;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_inputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_outputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_idleInputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_idleOutputBuses;
    int m_inputBusCount = 0;
    int m_outputBusCount = 0;
    int m_inputChannels = 0;
    int m_outputChannels = 0;
    std::vector<BusRecord> m_busRecords;
    int m_bypassParameter = -1;
    bool m_active = false;
    /// The plug-in refused the last set-up.
    bool m_refused = false;
    std::string m_logName;
    /// Whether this block sends changed parameters.
    bool m_hasChanges = false;
    Steinberg::Vst::ProcessContext m_processContext{};
    System::CPreciseCPUWatch m_clock;
    std::vector<double> m_lastSentValues;
};

} // namespace Quarx::Audio::VST3Host
