/*
 * Plays the host for a whole plug-in: the constructor initialises the processor, Render passes it
 * one block, and the MIDI that the plug-in sends comes back through SendEvent and waits in m_sent
 * until TakeSentMIDI empties it. State travels as XML text between SaveState and LoadState.
 */
#include "tests/support/plugin/TestInstance.h"

#include "plugin/state/Documents.h"

#include <algorithm>

namespace Quarx::Testing {

using namespace Audio;

Plugin::CAudioPluginDescriptor MakeTestDescriptor(STestFilterOptions options) {
    Plugin::CAudioPluginDescriptor descriptor;
    descriptor.filter = std::make_unique<CTestFilter>(std::move(options));
    descriptor.gui = std::make_unique<CTestGUI>();
    return descriptor;
}

// With kOwnThread the plug-in gets a null provider, so Timers() then drives nothing of it.
CTestInstance::CTestInstance(Plugin::CAudioPluginDescriptor descriptor, ETimers timers)
    : m_plugin(std::move(descriptor), timers == ETimers::kManual ? &m_timers : nullptr) {
    // SendEvent never goes beyond this capacity, so its push_back does not allocate during a
    // Render.
    m_sent.reserve(kMaxEvents);
    m_plugin.GetAudioProcessor().Init(kSampleRate, {.reset = true, .maxBlockSize = kMaxFrames});
}

CTestInstance::~CTestInstance() = default;

DataModel::ICaptureParam& CTestInstance::Param(int index) {
    return Core().GetInputParams()[Plugin::kFirstFilterParam + index];
}

// The frames must lie between 1 and kMaxFrames: the fills are unchecked, and the answer is read at
// frames - 1.
float CTestInstance::Render(float left, float right, int frames, std::initializer_list<MIDIBytes> midi) {
    std::fill_n(m_left.begin(), frames, left);
    std::fill_n(m_right.begin(), frames, right);
    float* const buffers[] = {m_left.data(), m_right.data()};
    m_inputs.SetBuffers(buffers, frames);
    // The same buffers serve as input and output, so the plug-in works in place, and a block that
    // it leaves alone answers the input.
    m_outputs.SetBuffers(buffers, frames);

    m_events.Clear();
    for (const MIDIBytes& bytes : midi)
        std::ranges::copy(bytes, m_events.Append({}).GetData());

    m_plugin.GetAudioProcessor().Process(
        {.inputs = &m_inputs, .outputs = &m_outputs, .frames = frames, .midiEvents = &m_events, .midiTarget = this});
    return m_left[frames - 1];
}

bool CTestInstance::SendEvent(const MIDI::IConstMIDIEvent& event) {
    // With 64 events waiting, the next is refused and not kept.
    if (std::ssize(m_sent) == kMaxEvents)
        return false;
    m_sent.push_back({event.GetData()[0], event.GetData()[1], event.GetData()[2]});
    return true;
}

bool CTestInstance::SendEvents(const MIDI::IConstMIDIEvents& events) {
    bool accepted = true;
    // The &= does not short-circuit, so events after a refused one are still offered.
    for (const MIDI::IConstMIDIEvent& event : events)
        accepted &= SendEvent(event);
    return accepted;
}

std::vector<CTestInstance::MIDIBytes> CTestInstance::TakeSentMIDI() {
    // Copied rather than moved, because clear() then keeps the reserved capacity for later blocks.
    std::vector<MIDIBytes> sent = m_sent;
    m_sent.clear();
    return sent;
}

std::string CTestInstance::SaveState() {
    Serialization::CXmlDataObject document(Plugin::kPresetRoot);
    return Core().SaveStateIfEnabled(document) ? document.ToText().GetString() : "";
}

bool CTestInstance::LoadState(const std::string& text) {
    Serialization::CXmlDataObject document(Plugin::kPresetRoot);
    // Text that does not parse never reaches the core.
    return document.Parse(text.c_str()) && Core().LoadState(document);
}

} // namespace Quarx::Testing
