/*
 * While enabled, copies the controller number and channel of each new message into the target
 * setting.
 */
#include "audio/control/MIDILearner.h"

#include "audio/control/MIDICCMessage.h"
#include "audio/control/MIDICCSetting.h"

namespace Quarx::Audio::Plugin {

CMIDILearner::CMIDILearner(const IConstMIDICCMessage& source, IMIDICCSetting& target, bool enabled)
    : CEnable(enabled), m_source(source), m_target(target),
      m_connection(source.GetChangeEvent(), [this] { OnMessageChanged(); }) {
}

void CMIDILearner::OnMessageChanged() {
    if (!IsEnabled())
        return;
    // Listeners may be notified here, with the new number but still the old channel.
    m_target.SetNumber(m_source.GetController());
    m_target.SetChannel(m_source.GetChannel());
}

} // namespace Quarx::Audio::Plugin
