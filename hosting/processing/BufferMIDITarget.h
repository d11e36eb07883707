#pragma once

#include "audio/midi/MIDIEvent.h"
#include "foundation/core/Array.h"
#include "foundation/core/VectorAdapter.h"

namespace Quarx::Audio::MIDI {

/// Keeps events for later, and refuses those beyond its room. Only construction allocates. It takes no lock.
class CBufferMIDITarget : public virtual IMIDITarget {
public:
    explicit CBufferMIDITarget(int room);
    CBufferMIDITarget(const CBufferMIDITarget&) = delete;
    CBufferMIDITarget& operator=(const CBufferMIDITarget&) = delete;

    bool SendEvent(const IConstMIDIEvent& event) override;
    /// Keeps as many as fit.
    bool SendEvents(const IConstMIDIEvents& events) override;

    const IConstMIDIEvents& GetEvents() const { return m_view; }
    Containers::IVector<IMIDIEvent>& GetWritableEvents() { return m_writableView; }

    /// By time; events that share one keep their order.
    void Sort();
    void Clear();
    /// Sorts, drops the events before the time, and counts the times of the rest from it.
    void Advance(double time);
    /// Sorts, and has `GetEvents` show only the events before the time, until some are removed. A negative time shows
    /// all.
    void LimitViewBefore(double time);

private:
    using Events = Core::Array<CMIDIEvent>;

    int SortAndCountBefore(double time);
    void Truncate(int count);

    const int m_room;
    Events m_events;
    bool m_sorted = true;
    Containers::TConstVectorAdapter<IConstMIDIEvent, Events> m_view{m_events};
    Containers::TVectorAdapter<IMIDIEvent, Events> m_writableView{m_events};
};

} // namespace Quarx::Audio::MIDI
