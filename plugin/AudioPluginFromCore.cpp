/*
 * Passes the calls of a host in the same process on to the core. The constructor connects the core
 * to its own input parameters and to the processor's output vector, which also starts the periodic
 * work, and the destructor shuts the core down while both still exist. Each block runs within one
 * scope: MIDI is read first, then the filter runs, then due outputs go to the host, and publishing
 * comes last.
 */
#include "plugin/AudioPluginFromCore.h"

#include "audio/streams/AudioStreams.h"
#include "audio/streams/StreamFunctions.h"

namespace Quarx::Audio::Plugin {

CAudioPluginFromCore::CAudioPluginFromCore(CAudioPluginDescriptor descriptor, System::ITimerProvider* timers)
    : m_core(std::move(descriptor), timers) {
    // The inputs are the core's own, as this adapter keeps no second set. The call loads the
    // user's default preset, so the editor below is made for a core that is already connected.
    m_core.ConnectHostAdapter(&m_core.GetInputParams(), &m_processor.GetOutputParams());
    if (m_core.GetGUI())
        m_editor.emplace(*m_core.GetGUI(), &m_core);
}

CAudioPluginFromCore::~CAudioPluginFromCore() {
    // This body runs before any member is destroyed, so the core lets go of the processor's output
    // vector while it still exists.
    m_core.Shutdown();
}

bool CAudioPluginFromCore::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return m_core.GetConnections().GetPluginState()->SerializeTo(stream);
}

bool CAudioPluginFromCore::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return m_core.GetConnections().GetPluginState()->DeSerializeFrom(stream);
}

const DSP::IIOConfiguration& CAudioPluginFromCore::CAudioProcessor::GetIOConfiguration() const {
    return m_core.GetFilter().GetIOConfiguration();
}

void CAudioPluginFromCore::CAudioProcessor::Init(double sampleRate, const DSP::ProcessingSetup& setup) {
    m_core.SetProcessingParameters(sampleRate, setup);
}

void CAudioPluginFromCore::CAudioProcessor::Process(const DSP::ProcessContext& context) {
    const CAudioPluginInternals::CBlockScope block(m_core);
    if (context.midiEvents)
        ReadMIDI(*context.midiEvents);

    // A filter needs a collection of outputs to run, even if it has none.
    DSP::CAudioStreams noStreams(0, nullptr, false);
    // The caller's context is const and the core writes the variations into it, so a copy is
    // completed and passed on.
    DSP::ProcessContext complete = context;
    if (!complete.inputs)
        complete.inputs = &noStreams;
    if (!complete.outputs)
        complete.outputs = &noStreams;

    // The MIDI has been read by now, so a control change that moves the bypass parameter already
    // holds for this block.
    m_core.GetBypassManager().SetBypass(m_core.IsBypassed());
    m_core.ProcessBlock(complete, DSP::AreStreamsSilent(*complete.inputs, DSP::kSilenceThreshold));
    if (m_core.UpdateOutputsIfDue())
        SendOutputParams(context.midiTarget);
    // Tried in every block, not only in a due one, so results held back by a busy output lock go
    // out with a later block.
    m_core.PublishPendingOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::ReadMIDI(const MIDI::IConstMIDIEvents& events) {
    bool hasControlChange = false;
    // The |= does not short-circuit, so every event reaches the core. With several control changes
    // in a block, m_message ends up with the last, and only that one is reported.
    for (const MIDI::IConstMIDIEvent& event : events)
        hasControlChange |= m_core.ProcessMIDIInput(event, m_message);
    if (hasControlChange)
        m_core.GetMIDIController().SetLastCCMessage(m_message);
}

void CAudioPluginFromCore::CAudioProcessor::SendOutputParams(MIDI::IMIDITarget* target) {
    // The values are refreshed even without a MIDI target; a null target only skips the loop.
    m_outputs.SetValues(m_core.GetFilter().GetOutputParamsValues());
    for (int output = 0; target && output < m_outputs.GetCount(); ++output) {
        if (MIDI::CMIDIEvent event; m_core.GetMIDIOutputEvent(output, event))
            target->SendEvent(event);
    }
}

void CAudioPluginFromCore::CAudioProcessor::Reset() {
    const CAudioPluginInternals::CBlockScope block(m_core);
    m_core.GetFilter().Reset();
    m_core.GetBypassManager().Reset();
}

void CAudioPluginFromCore::CAudioProcessor::SetParamValue(int index, double value) {
    // An index out of range is ignored: with three parameters, -1 and 3 both do nothing.
    if (index >= 0 && index < GetParams().GetCount())
        GetParams()[index].SetValue(value);
}

} // namespace Quarx::Audio::Plugin
