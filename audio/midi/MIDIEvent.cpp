/*
 * Copies every byte the interface promises, not just the valid length; null data leaves zeros.
 */
#include "audio/midi/MIDIEvent.h"

#include <algorithm>

namespace Quarx::Audio::MIDI {

CMIDIEvent::CMIDIEvent(const IConstMIDIEvent& event) : m_length(event.GetLength()), m_time(event.GetTime()) {
    if (const uint8_t* data = event.GetData())
        std::copy_n(data, m_data.size(), m_data.begin());
}

} // namespace Quarx::Audio::MIDI
