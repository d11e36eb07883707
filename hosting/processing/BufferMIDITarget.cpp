/*
 * Stores events up to a fixed room and puts off sorting them until it is asked for. An accepted
 * event clears the sorted mark and `Sort` sets it again, so repeated sorts cost nothing. `Advance`
 * and `LimitViewBefore` sort before they count, because the count is a search in ordered times.
 */
#include "hosting/processing/BufferMIDITarget.h"

#include "audio/midi/EventSort.h"

#include <algorithm>
#include <utility>

namespace Quarx::Audio::MIDI {

CBufferMIDITarget::CBufferMIDITarget(int room) : m_room(room) {
    m_events.Reserve(room);
}

bool CBufferMIDITarget::SendEvent(const IConstMIDIEvent& event) {
    if (m_events.GetCount() >= m_room)
        return false;
    m_events.Append(event);
    m_sorted = false;
    return true;
}

// Stops at the first refusal: the events before it stay in the buffer although the answer is
// false.
bool CBufferMIDITarget::SendEvents(const IConstMIDIEvents& events) {
    for (const IConstMIDIEvent& event : events) {
        if (!SendEvent(event))
            return false;
    }
    return true;
}

void CBufferMIDITarget::Sort() {
    if (!std::exchange(m_sorted, true))
        SortEventsByTime(m_events.GetData(), m_events.GetCount());
}

void CBufferMIDITarget::Clear() {
    Truncate(0);
    m_sorted = true;
}

// With events at 10, 40 and 70, advancing by 40 drops the first and leaves 0 and 30: an event
// exactly at the time is kept.
void CBufferMIDITarget::Advance(double time) {
    const int past = SortAndCountBefore(time);
    std::shift_left(m_events.begin(), m_events.end(), past);
    Truncate(m_events.GetCount() - past);
    for (CMIDIEvent& event : m_events)
        event.SetTime(event.GetTime() - time);
}

void CBufferMIDITarget::LimitViewBefore(double time) {
    const int count = SortAndCountBefore(time);
    m_view.SetWindow(0, time >= 0 && count < m_events.GetCount() ? count : Containers::kUpToEnd);
}

int CBufferMIDITarget::SortAndCountBefore(double time) {
    Sort();
    const auto isBefore = [time](const CMIDIEvent& event) { return event.GetTime() < time; };
    return static_cast<int>(std::ranges::partition_point(m_events, isBefore) - m_events.begin());
}

void CBufferMIDITarget::Truncate(int count) {
    m_events.Resize(count);
    m_view.SetWindow(0, Containers::kUpToEnd);
}

} // namespace Quarx::Audio::MIDI
