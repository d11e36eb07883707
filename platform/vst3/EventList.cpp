/*
 * Copies events in and out, keeping the order in which they were added.
 */
#include "platform/vst3/EventList.h"

namespace Steinberg::Vst {

tresult EventList::getEvent(int32 index, Event& event) {
    if (index < 0 || index >= getEventCount())
        return kInvalidArgument;
    event = m_events[static_cast<size_t>(index)];
    return kResultOk;
}

tresult EventList::addEvent(Event& event) {
    // Growing past the reserved room would allocate during a call.
    if (m_events.size() >= m_room)
        return kResultFalse;
    m_events.push_back(event);
    return kResultOk;
}

} // namespace Steinberg::Vst
