/*
 * Renders a block in a fixed order: take the MIDI input, set the bypass, lay the streams over the
 * host's buffers, run the filter, then publish its output values. `RenderAudio` leads through
 * these steps, and the others are its parts. They share the block's events, the two stream views
 * and `m_context`, which are filled anew for each block. `m_shape` says how the host's channels
 * map to the filter's.
 */
#include "audio/layout/LayoutQueries.h"
#include "audio/streams/StreamFunctions.h"
#include "rtas/RTASEffectProcess.h"
#include "rtas/RTASMIDITarget.h"

#include <cstring>

// What an instance does on the audio thread. None of it allocates, or waits for the editor.
namespace QuarxExt::RTASPlugin {
namespace {

using namespace Quarx::Audio::DSP;
using Quarx::Audio::MIDI::CMIDIEvent;

CMIDIEvent ToEvent(const SMIDIPacket& packet) {
    CMIDIEvent event;
    std::ranges::copy(packet.data, event.GetData());
    // The length is cut to what the array holds: with 4 bytes of data, a stated length of 9
    // becomes 4.
    event.SetLength(static_cast<int>(std::min<size_t>(packet.length, packet.data.size())));
    event.SetTime(packet.time);
    return event;
}

} // namespace

inline void CRTASEffectProcess::ReadMIDIInput(int32_t frames) {
    // Cleared before the early return, or a block without MIDI would see the events of the last
    // one.
    m_blockEvents.Clear();
    if (!m_midi || !GetRenderInfo())
        return;
    if (const std::span packets = m_midi->CollectInput(*GetRenderInfo(), frames); !packets.empty())
        TakeMIDIInput(packets);
}

void CRTASEffectProcess::TakeMIDIInput(std::span<const SMIDIPacket> packets) {
    bool hasControlChange = false;
    for (const SMIDIPacket& packet : packets) {
        const CMIDIEvent event = ToEvent(packet);
        if (m_blockEvents.GetCount() < kMaxBlockEvents)
            m_blockEvents.Append(event);
        // Events beyond the limit of `m_blockEvents` still come here, so a control change late in
        // a crowded block is not lost. The call stands on the right of `|=`, which does not skip
        // it once the flag is set.
        hasControlChange |= m_core.ProcessMIDIInput(event, m_ccMessage);
    }
    if (hasControlChange)
        m_core.GetMIDIController().SetLastCCMessage(m_ccMessage);
}

// The host's side chain is mono, and feeds every channel of the filter's.
inline const float* CRTASEffectProcess::BindInputs(float** inputs, int32_t frames) {
    m_inputStreams.Bind({inputs, static_cast<size_t>(m_shape.hostInputs)}, frames);
    if (m_shape.sideChainChannels == 0)
        return nullptr;
    const int32_t key = GetExtraInputIndex();
    if (key < 0)
        return nullptr;
    // This must follow `Bind`, which leaves the channels after the host's inputs without a buffer.
    // With 2 host inputs and 2 side chain channels, channels 2 and 3 now both show `inputs[key]`.
    // Without a key input they stay silent.
    m_inputStreams.BindShared(m_shape.hostInputs, m_shape.sideChainChannels, inputs[key], frames);
    return m_shape.readsSideChain ? inputs[key] : nullptr;
}

inline bool CRTASEffectProcess::IsInputSilent(float* const* inputs, const float* sideChain, int32_t frames) const {
    for (int channel = 0; channel < m_shape.scannedInputs; ++channel) {
        if (!IsBufferSilent(inputs[channel], frames, kHostSilenceThreshold))
            return false;
    }
    return IsBufferSilent(sideChain, frames, kHostSilenceThreshold);
}

inline void CRTASEffectProcess::RunFilter(int32_t frames, CRTASMIDITarget* midiTarget, bool isSilent) {
    // Drops the loop and bar kept from the last block, so it has to come before the filter runs.
    if (m_transport)
        m_transport->StartBlock(m_core.GetSampleRate());
    m_context.frames = frames;
    m_context.midiTarget = midiTarget;
    m_core.ProcessBlock(m_context, isSilent);
}

inline void CRTASEffectProcess::PassThrough(float** inputs, float** outputs, int32_t frames) const {
    for (int channel = 0; channel < m_renderedOutputs; ++channel) {
        const float* input = channel < m_shape.hostInputs ? inputs[channel] : nullptr;
        // A null output has nowhere to write, and one that shares its input's buffer already holds
        // the sound.
        if (!outputs[channel] || outputs[channel] == input)
            continue;
        // The two buffers may overlap, which `memcpy` would not allow. With 1 host input and 2
        // outputs, output 0 gets the copy and output 1 gets zeros.
        if (input)
            std::memmove(outputs[channel], input, frames * sizeof(float));
        else
            std::fill_n(outputs[channel], frames, 0.0f);
    }
}

// Every block enters here. It starts on a cache line, as its place within one changes the time of a small block by as
// much as a twentieth.
[[gnu::aligned(64)]] void CRTASEffectProcess::RenderAudio(float** inputs, float** outputs, int32_t frames) {
    // Declared first, so that it ends last, after the outputs are published.
    const Quarx::Audio::Plugin::CAudioPluginInternals::CBlockScope block(m_core);
    ReadMIDIInput(frames);
    m_core.GetBypassManager().SetBypass(IsRenderBypassed());

    CEffectMIDIBufferedOutputNode* const outputNode = m_midi ? m_midi->GetOutput() : nullptr;
    CRTASMIDITarget target(outputNode);
    CRTASMIDITarget* const midiTarget = outputNode ? &target : nullptr;

    const float* const sideChain = BindInputs(inputs, frames);
    m_outputStreams.Bind({outputs, static_cast<size_t>(m_renderedOutputs)}, frames);
    // The inputs are scanned before the filter writes, as an output may use the same buffer as an
    // input.
    RunFilter(frames, midiTarget, IsInputSilent(inputs, sideChain, frames));
    // A filter without outputs writes nothing to the host's buffers, so they are filled here.
    if (m_shape.outputs == 0)
        PassThrough(inputs, outputs, frames);

    if (m_core.UpdateOutputsIfDue())
        PublishOutputsToHost(midiTarget);
    m_core.PublishPendingOutputs();
}

void CRTASEffectProcess::PublishOutputsToHost(CRTASMIDITarget* midiTarget) {
    const IConstParamsValues& values = m_core.GetFilter().GetOutputParamsValues();
    const auto& settings = m_core.GetMIDIController().GetOutputCCSettings();
    for (int output = 0; output < m_outputAdapters.GetCount(); ++output) {
        if (settings[output].IsAutomationEnabled())
            m_outputAdapters[output].SetValue(values[output]);
        else
            m_outputAdapters[output].PublishOutput(values[output]);

        // Sent whether or not the output is automated. Without a MIDI output the core is not asked
        // for an event at all.
        if (CMIDIEvent event; midiTarget && m_core.GetMIDIOutputEvent(output, event))
            midiTarget->SendEvent(event);
    }
}

} // namespace QuarxExt::RTASPlugin
