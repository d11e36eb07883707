#pragma once

#include "audio/layout/ProcessInfo.h"
#include "hosting/processing/HostedAudioProcessor.h"
#include "hosting/processing/MIDIOutput.h"
#include "hosting/vst/EffectBounds.h"
#include "hosting/vst/VSTHostParams.h"

#include <array>

namespace Quarx::Audio::DSP {
class ITransportInfo;
}

namespace Quarx::Audio::VSTHost {

/// The audio side of a hosted plug-in. It neither opens nor closes the plug-in; whoever does stops it first.
///
/// `Process` runs on the audio thread, never at the same time as `Init`, `Start` or `Stop`. A plug-in that cannot
/// bypass itself is bypassed through a delay of its latency, which is fed while it runs. MIDI that it sends outside a
/// block waits for the next one.
class CVSTAudioProcessor : public PluginHost::CHostedAudioProcessor {
public:
    /// Asks the plug-in for its pins and abilities. The host callback reaches the parameters' listeners.
    CVSTAudioProcessor(AEffect* effect, Platform::VST::audioMasterCallback host);
    CVSTAudioProcessor(const CVSTAudioProcessor&) = delete;
    CVSTAudioProcessor& operator=(const CVSTAudioProcessor&) = delete;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    const DSP::IIOConfiguration& GetIOConfiguration() const override { return m_configuration; }
    /// -1 when the plug-in does not tell.
    int GetTailSize() const override;
    int GetLatency() const override { return m_effect->initialDelay; }

    /// A negative channel count stands for all that the plug-in has.
    void Init(double sampleRate, const DSP::ProcessingSetup& setup) override;
    void Process(const DSP::ProcessContext& context) override;
    void SetBypass(bool bypass) override;

    Containers::IVector<DataModel::ICaptureParam>& GetParams() override { return m_params; }
    const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const override { return m_params; }
    const CVSTHostParamsAdapter& GetParamsAdapter() const { return m_params; }

    // For the host callback, on whatever thread the plug-in calls it.

    /// The record that the plug-in reads; it is filled at the start of each block once the plug-in asked for it.
    Platform::VST::VstTimeInfo* GetTimeInfo() { return &m_timeInfo; }
    void SetWantsTimeInfo() { m_wantsTimeInfo = true; }
    /// Takes the plug-in's MIDI and answers whether none was refused; false for a missing or empty list.
    bool ReceiveEvents(const Platform::VST::VstEvents* events);

    /// The events that pass to the plug-in in one call, laid out as the plug-in reads a list.
    struct EventList {
        std::int32_t numEvents = 0;
        VstIntPtr reserved = 0;
        std::array<Platform::VST::VstEvent*, PluginHost::kMaxMIDIEvents> events{};
    };

protected:
    void OnStartedChanged(bool started) override;

private:
    void AskPinLabels();
    void AllocateChannelBuffers() { CHostedAudioProcessor::AllocateChannelBuffers(CountInputs(), CountOutputs()); }
    int CountInputs() const { return BoundCount(m_effect->numInputs, kMaxEffectChannels); }
    int CountOutputs() const { return BoundCount(m_effect->numOutputs, kMaxEffectChannels); }
    void ApplySpeakerArrangement(int inputs, int outputs);
    void SendEvents(const MIDI::IConstMIDIEvents* events, const PluginHost::BlockSlice& slice);
    void ResetTimeInfo();
    void UpdateTimeInfo(const DSP::ITransportInfo* transport);
    void CompleteTimeInfo();

    CVSTHostParamsAdapter m_params;
    AEffect* m_effect;
    DSP::CProcessInfo m_processInfo;
    DSP::CIOConfiguration m_configuration;
    std::array<Platform::VST::VstMidiEvent, PluginHost::kMaxMIDIEvents> m_midiEvents{};
    EventList m_eventList;
    PluginHost::CMIDIOutput m_midiOutput;
    bool m_bypassesItself = false;
    std::atomic<bool> m_wantsTimeInfo = false;
    Platform::VST::VstTimeInfo m_timeInfo{};
};

} // namespace Quarx::Audio::VSTHost
