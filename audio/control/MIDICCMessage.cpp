/*
 * Stores a message field by field and then notifies, "changed" before "received".
 */
#include "audio/control/MIDICCMessage.h"

namespace Quarx::Audio::Plugin {

void CMIDICCMessage::Set(const IConstMIDICCMessage& message, bool force) {
    // The store stands left of `||`, as `force` in its place would skip it.
    Announce(SetSilently(message.GetChannel(), message.GetController(), message.GetValue()) || force);
}

bool CMIDICCMessage::SetSilently(int channel, int controller, int value) {
    // Each exchange is a statement of its own, so all three fields are stored even when the first
    // already differs.
    bool changed = m_channel.exchange(channel) != channel;
    changed |= m_controller.exchange(controller) != controller;
    changed |= m_value.exchange(value) != value;
    return changed;
}

void CMIDICCMessage::Announce(bool changed) {
    if (changed)
        m_changed.Notify();
    m_received.Notify();
}

} // namespace Quarx::Audio::Plugin
