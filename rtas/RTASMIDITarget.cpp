/*
 * Turns a filter's MIDI events into host packets and sends them through the borrowed node, one at
 * a time.
 */
#include "rtas/RTASMIDITarget.h"

#include "foundation/core/Numbers.h"
#include "rtas-library/effect/EffectMIDINode.h"

using namespace Quarx::Audio::MIDI;

bool CRTASMIDITarget::SendEvent(const IConstMIDIEvent& event) {
    if (!m_node)
        return false;
    SMIDIPacket packet;
    packet.time = static_cast<uint32_t>(Quarx::Core::SaturateToInt(event.GetTime()));
    // A longer event is cut to kMaxEventLength, and the copy below uses the cut length.
    packet.length = std::min<uint32_t>(event.GetLength(), kMaxEventLength);
    if (event.GetData())
        std::copy_n(event.GetData(), packet.length, packet.data.begin());
    // Only a refusal counts as failure, so SendEvents goes on after other results.
    return m_node->Send(packet) != kErrorMIDIRefused;
}

bool CRTASMIDITarget::SendEvents(const IConstMIDIEvents& events) {
    for (const IConstMIDIEvent& event : events) {
        if (!SendEvent(event))
            return false;
    }
    return true;
}
