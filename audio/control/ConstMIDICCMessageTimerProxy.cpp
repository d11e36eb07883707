/*
 * Carries the events of a message from the thread that sets it to the thread of a timer. The
 * source's events only raise flags, and the tick lowers them and notifies the proxy's own
 * listeners.
 */
#include "audio/control/ConstMIDICCMessageTimerProxy.h"

namespace Quarx::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage& source,
                                                             System::ITimerProvider& timers)
    : m_source(source), m_timers(timers),
      m_receiveConnection(source.GetReceiveEvent(), [this] { Raise(m_receivePending); }),
      m_changeConnection(source.GetChangeEvent(), [this] { Raise(m_changePending); }) {
    // The connections are already live here. They are declared last, so the flags and the command
    // exist before the first event and outlive the connections on destruction.
    m_timers.SetFlagTimer(m_refreshTime, &m_tick, m_anyPending);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy() {
    m_timers.KillTimer(&m_tick, false);
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds) {
    m_refreshTime = milliseconds;
    m_timers.KillTimer(&m_tick, false);
    m_timers.SetFlagTimer(m_refreshTime, &m_tick, m_anyPending);
}

void CConstMIDICCMessageTimerProxy::Raise(std::atomic<bool>& pending) {
    // Raised before the common flag, so a tick that sees the common one also finds its cause. Ten
    // messages between two ticks wake the timer once.
    pending = true;
    if (!m_anyPending.exchange(true))
        m_timers.WakeForFlags();
}

void CConstMIDICCMessageTimerProxy::OnTimer() {
    // Lowered first, so that what is raised while the events fire ticks again.
    m_anyPending = false;
    // Lowered before the listeners run, so a message that arrives meanwhile is kept for the next
    // tick.
    if (m_receivePending.exchange(false))
        m_received.Notify();
    if (m_changePending.exchange(false))
        m_changed.Notify();
}

} // namespace Quarx::Audio::Plugin
