/*
 * Keeps one block's parameter changes in queues that are allocated up front and used again.
 * addParameterData resets the next unused queue and hands it out, addPoint fills it, and clearing
 * only sets the used count to zero, so old points stay in a queue until it is handed out again.
 */
#include "platform/vst3/ParameterChanges.h"

#include <algorithm>

namespace Steinberg::Vst {

tresult ParameterValueQueue::queryInterface(const TUID interfaceId, void** object) {
    return AnswerInterfaces<IParamValueQueue, FUnknown>(interfaceId, object, this);
}

uint32 ParameterValueQueue::addRef() {
    return m_owner.addRef();
}

uint32 ParameterValueQueue::release() {
    return m_owner.release();
}

tresult ParameterValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;
    const Point& point = m_points[static_cast<size_t>(index)];
    sampleOffset = point.offset;
    value = point.value;
    return kResultOk;
}

tresult ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
    // Finds the first point at or after the offset. With points at 0, 32 and 64, offset 40 gives
    // index 2, and offset 32 gives index 1, whose value is replaced.
    const auto place = std::ranges::lower_bound(m_points, sampleOffset, {}, &Point::offset);
    index = static_cast<int32>(place - m_points.begin());
    if (place != m_points.end() && place->offset == sampleOffset) {
        place->value = value;
        return kResultOk;
    }
    // Inserting beyond the reserved room would allocate. Replacing a value still works when full,
    // because it returned above.
    if (m_points.size() >= static_cast<size_t>(kPointRoom))
        return kResultFalse;
    m_points.insert(place, {sampleOffset, value});
    return kResultOk;
}

ParameterChanges::ParameterChanges(int32 room) {
    for (int32 index = 0; index < std::max(room, 0); ++index)
        m_queues.push_back(std::make_unique<ParameterValueQueue>(*this));
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index) {
    return index >= 0 && index < m_used ? m_queues[static_cast<size_t>(index)].get() : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index) {
    // The caller's index is the loop counter, so on a match it already holds the queue's place.
    for (index = 0; index < m_used; ++index) {
        if (m_queues[static_cast<size_t>(index)]->getParameterId() == id)
            return m_queues[static_cast<size_t>(index)].get();
    }
    if (m_used == static_cast<int32>(m_queues.size()))
        return nullptr;
    ParameterValueQueue& queue = *m_queues[static_cast<size_t>(m_used)];
    queue.Reset(id);
    index = m_used++;
    return &queue;
}

} // namespace Steinberg::Vst
