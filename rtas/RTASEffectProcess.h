#pragma once

#include "plugin/AudioPluginInternals.h"
#include "rtas-library/effect/EffectProcessMIDI.h"
#include "rtas-library/effect/EffectProcessRTAS.h"
#include "rtas/RTASMIDIPorts.h"
#include "rtas/RTASParamAdapter.h"
#include "rtas/RTASStateChunk.h"
#include "rtas/RTASStreams.h"
#include "rtas/RTASTransportInfo.h"

class CRTASMIDITarget;

namespace QuarxExt::RTASPlugin {

class CRTASPluginViewHelper;

/// One instance of the product in the host: an effect process around a plug-in core.
///
/// Host control 1 is the bypass, which is the core's first input parameter. The other inputs follow, then the outputs.
/// [main] `RenderAudio` and `SetControlValue` are [audio].
class CRTASEffectProcess : public CEffectProcessMIDI, public CEffectProcessRTAS {
public:
    CRTASEffectProcess();
    ~CRTASEffectProcess() override;

    Quarx::Audio::Plugin::CAudioPluginInternals& GetCore() { return m_core; }

    void Initialize() override;
    Result SetSampleRate(int32_t rate) override;
    Result GetDelaySamples(int32_t* samples) override;

    /// [any]
    Result SetControlValue(int32_t index, int32_t value) override;

    /// The generic table lists all controls in their order, eight to a page.
    const int16_t* GetPageTable(FourCharCode code) override;

    Result GetChunkSize(FourCharCode id, int32_t* size) override;
    Result GetChunk(FourCharCode id, SFicPlugInChunk* chunk) override;
    Result SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) override;
    Result CompareChunk(const SFicPlugInChunk* chunk, bool* isEqual) override;

    Result GetViewRect(Rect* rect) override;
    Result SetViewWindow(CGrafPort* port) override;

    /// Asks the host to fit its window to `GetViewRect`.
    void SendViewSizeRequest() const;

protected:
    void OnInitialize() override;
    CPlugInView* CreateCustomView() override;
    void RenderAudio(float** inputs, float** outputs, int32_t frames) override;

private:
    using BlockEvents =
        Quarx::CoreUtilities::TDynamicCollection<Quarx::Audio::MIDI::CMIDIEvent, Quarx::Audio::MIDI::IConstMIDIEvent>;

    /// The filter gets no more events in a block; the core gets all.
    static constexpr int kMaxBlockEvents = 2048;

    /// The index of the filter's configuration for the host's channel counts, or `kMainConfiguration`.
    int FindHostIOConfiguration() const;
    const Quarx::Audio::DSP::IIOConfiguration& GetHostIOConfiguration() const;
    CRTASParamAdapter* FindAdapter(int32_t index);

    void AddAuxiliaryOutputs();
    void AddControls();
    void BindControls();
    void SetUpProcessing();
    /// After every set-up of the core, which alone changes the filter's configuration, under the core's set-up lock
    /// with it, since blocks read what this writes.
    void NoteRenderShape();
    void OnPluginChanged() { CountChange(); }

    // The audio thread's, in RTASRendering.cpp. The steps of a block are inline there, as only `RenderAudio` calls
    // them.
    inline void ReadMIDIInput(int32_t frames);
    /// Out of line, so that a block without MIDI keeps a short road.
    void TakeMIDIInput(std::span<const SMIDIPacket> packets);
    /// Answers the side chain's buffer when it feeds any of the filter's inputs.
    inline const float* BindInputs(float** inputs, int32_t frames);
    /// Scans the host's buffers that the filter's inputs read, up to the first loud sample.
    inline bool IsInputSilent(float* const* inputs, const float* sideChain, int32_t frames) const;
    [[gnu::always_inline]] inline void RunFilter(int32_t frames, CRTASMIDITarget* midiTarget, bool isSilent);
    inline void PassThrough(float** inputs, float** outputs, int32_t frames) const;
    void PublishOutputsToHost(CRTASMIDITarget* midiTarget);

    Quarx::Audio::Plugin::CAudioPluginInternals m_core;
    CRTASParamsAdapter m_inputAdapters;
    CConstRTASParamsAdapter m_outputAdapters;

    const FourCharCode m_stateChunkID;
    CRTASStateChunk m_stateChunk{m_core};

    /// What a block needs of the filter's configuration, kept here so that it need not be looked up in every block.
    struct SRenderShape {
        int inputs = 0;
        int outputs = 0;
        /// Of the configuration's second input bus, or 0.
        int sideChainChannels = 0;
        /// The process's, which are known once it is initialised.
        int hostInputs = 0;
        /// The host's channels that feed the filter's own inputs, which the silence scan reads.
        int scannedInputs = 0;
        /// The side chain feeds some of the filter's inputs when it is connected.
        bool readsSideChain = false;
    };

    // What a block reads of its own lies together, in the order in which it reads it.
    SRenderShape m_shape;
    int m_renderedOutputs = 0;
    CRTASStreams m_inputStreams;
    CRTASStreams m_outputStreams;
    BlockEvents m_blockEvents{kMaxBlockEvents};
    /// A block's context: the streams, the events and the transport stay; each block sets its frames and MIDI target.
    Quarx::Audio::DSP::ProcessContext m_context{
        .inputs = &m_inputStreams.GetView(), .outputs = &m_outputStreams.GetView(), .midiEvents = &m_blockEvents};
    std::optional<CRTASMIDIPorts> m_midi;
    /// Over the MIDI ports' host, while there are ports.
    std::optional<CRTASTransportInfo> m_transport;
    Quarx::Audio::Plugin::CMIDICCMessage m_ccMessage;

    std::unique_ptr<CRTASPluginViewHelper> m_viewHelper;
    std::vector<int16_t> m_pageTable;
    Quarx::Core::CConnection m_changeConnection;
};

} // namespace QuarxExt::RTASPlugin
