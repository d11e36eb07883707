#pragma once

#include "audio/midi/MIDIEvent.h"

class CEffectMIDIBufferedOutputNode;

/// [audio] Takes a filter's MIDI to the host.
class CRTASMIDITarget final : public Quarx::Audio::MIDI::IMIDITarget {
public:
    /// The node is borrowed; without one every event is refused.
    explicit CRTASMIDITarget(CEffectMIDIBufferedOutputNode* node) : m_node(node) {}

    bool SendEvent(const Quarx::Audio::MIDI::IConstMIDIEvent& event) override;

    /// Stops at the first event that is refused.
    bool SendEvents(const Quarx::Audio::MIDI::IConstMIDIEvents& events) override;

private:
    CEffectMIDIBufferedOutputNode* m_node;
};
