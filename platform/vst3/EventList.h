#pragma once

#include "platform/vst3/Processing.h"
#include "platform/vst3/RefCounted.h"

#include <algorithm>
#include <vector>

namespace Steinberg::Vst {

/// The events of one call, with a fixed room that it never exceeds. Only construction allocates.
class EventList final : public TRefCounted<EventList, IEventList> {
public:
    explicit EventList(int32 room = 2048) : m_room(static_cast<size_t>(std::max(room, 0))) { m_events.reserve(m_room); }

    int32 getEventCount() override { return static_cast<int32>(m_events.size()); }
    tresult getEvent(int32 index, Event& event) override;
    /// `kResultFalse` when full.
    tresult addEvent(Event& event) override;

    void clear() { m_events.clear(); }

private:
    const size_t m_room;
    std::vector<Event> m_events;
};

} // namespace Steinberg::Vst
