/*
 * Passes events to the current target, or keeps them until one is set, with one lock guarding
 * target, slice start and waiting events together.
 */
#include "hosting/processing/MIDIOutput.h"

namespace Quarx::Audio::PluginHost {

void CMIDIOutput::SetSliceStart(int frame) {
    const Core::CAutoLock lock(m_lock);
    m_sliceStart = frame;
}

bool CMIDIOutput::Send(MIDI::CMIDIEvent event) {
    const Core::CAutoLock lock(m_lock);
    if (!m_target)
        return m_waiting.SendEvent(event);
    // An event at 5 in a slice that starts at 1024 goes out at 1029.
    event.SetTime(event.GetTime() + m_sliceStart);
    return m_target->SendEvent(event);
}

void CMIDIOutput::SetTarget(MIDI::IMIDITarget* target) {
    const Core::CAutoLock lock(m_lock);
    m_target = target;
    m_sliceStart = 0;
    if (target && m_waiting.GetEvents().GetCount() > 0) {
        target->SendEvents(m_waiting.GetEvents());
        m_waiting.Clear();
    }
}

} // namespace Quarx::Audio::PluginHost
