#pragma once

#include "audio/layout/ProcessInfo.h"
#include "hosting/au/AUHostParamAdapter.h"
#include "hosting/processing/HostedAudioProcessor.h"
#include "hosting/processing/MIDIOutput.h"
#include "hosting/processing/ProcessConfigurations.h"
#include "platform/au/AudioUnit.h"

#include <vector>

namespace Quarx::Audio::AUHost {

/// The audio side of a hosted unit, which it owns and closes. The unit pulls its inputs through a render callback,
/// sends MIDI through a callback from any thread, and reads the transport of the running block. Bypass goes through
/// the unit's own bypass property when it has one, and otherwise through a delay of the unit's latency.
class CAUAudioProcessor : public PluginHost::CHostedAudioProcessor {
public:
    /// [main] Takes over the open unit.
    explicit CAUAudioProcessor(Platform::AU::AudioUnit unit);
    CAUAudioProcessor(const CAUAudioProcessor&) = delete;
    CAUAudioProcessor& operator=(const CAUAudioProcessor&) = delete;
    ~CAUAudioProcessor() override;
    /// [main] Stops and closes the unit, which no call reaches from then on. The destructor closes it too.
    void Close();

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_configurations.GetInfo(); }
    /// The process information's own configuration until `Init` chose one.
    const DSP::IIOConfiguration& GetIOConfiguration() const override { return m_configurations.GetCurrent(); }
    int GetTailSize() const override;
    int GetLatency() const override;
    void Init(double sampleRate, const DSP::ProcessingSetup& setup) override;
    /// Passes the block untouched while the unit refused its formats or could not initialise.
    void Process(const DSP::ProcessContext& context) override;
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override;
    Containers::IVector<DataModel::ICaptureParam>& GetParams() override { return m_params; }
    const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const override { return m_params; }

    Platform::AU::AudioUnit GetUnit() const { return m_unit; }
    /// Whether the last `Init` left the unit ready to render.
    bool IsReady() const { return m_ready; }

private:
    struct TransportCache {
        double tempo = 0;
        double beat = 0;
        int numerator = 0;
        int denominator = 0;
        double barStart = 0;
        bool playing = false;
        bool reportedPlaying = false;
        double samplePosition = 0;
        bool cycling = false;
        double cycleStart = 0;
        double cycleEnd = 0;
    };

    void OnStartedChanged(bool started) override;

    void DiscoverIOConfigurations();
    bool AddElementConfigurations(int inputs, int outputs);
    void AddWidthConfigurations(int inputs, int outputs, int inputWidth, int outputWidth);
    void AllocateBufferLists();
    void SetStreamFormats();
    void RegisterCallbacks();
    void ResetTimeStamp();
    void UpdateTransportCache(const DSP::ITransportInfo* transport);
    void SendMIDI(const DSP::ProcessContext& context, const PluginHost::BlockSlice& slice);
    void RenderSlice(const PluginHost::BlockSlice& slice);
    int GetElementCount(Platform::AU::AudioUnitScope scope) const;
    double ReadSeconds(Platform::AU::AudioUnitPropertyID property) const;
    /// The frames of that time at the sample rate.
    int ToFrames(double seconds) const;

    static Platform::AU::OSStatus RenderInput(void* self, Platform::AU::AudioUnitRenderActionFlags* flags,
                                              const Platform::AU::AudioTimeStamp* timeStamp, Platform::AU::UInt32 bus,
                                              Platform::AU::UInt32 frames, Platform::AU::AudioBufferList* data);
    static Platform::AU::OSStatus ReceiveMIDIOutput(void* self, const Platform::AU::AudioTimeStamp* timeStamp,
                                                    Platform::AU::UInt32 output,
                                                    const Platform::AU::MIDIPacketList* packets);
    static Platform::AU::OSStatus GetBeatAndTempo(void* self, Platform::AU::Float64* beat,
                                                  Platform::AU::Float64* tempo);
    static Platform::AU::OSStatus GetMusicalTimeLocation(void* self, Platform::AU::UInt32* samplesToNextBeat,
                                                         Platform::AU::Float32* numerator,
                                                         Platform::AU::UInt32* denominator,
                                                         Platform::AU::Float64* measureDownBeat);
    static Platform::AU::OSStatus GetTransportState(void* self, Platform::AU::Boolean* playing,
                                                    Platform::AU::Boolean* changed,
                                                    Platform::AU::Float64* samplePosition,
                                                    Platform::AU::Boolean* cycling, Platform::AU::Float64* cycleStart,
                                                    Platform::AU::Float64* cycleEnd);

    CAUHostParamsAdapter m_params;
    Platform::AU::AudioUnit m_unit;
    PluginHost::CProcessConfigurations m_configurations;
    Platform::AU::AudioBufferListPtr m_inputList;
    std::vector<Platform::AU::AudioBufferListPtr> m_outputLists;
    /// Handed to a unit that asks for more inputs than there are, without buffers of its own.
    std::vector<float> m_silence;
    Platform::AU::AudioTimeStamp m_timeStamp{};
    TransportCache m_transport;
    PluginHost::CMIDIOutput m_midiOutput;
    bool m_hasBypassProperty = false;
    int m_inputElements = 1;
    int m_outputElements = 1;
    bool m_ready = false;
};

} // namespace Quarx::Audio::AUHost
