#include "audio/control/ConstMIDICCMessageTimerProxy.h"

namespace Quarx::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage& source,
                                                             System::ITimerProvider& timers)
    : m_source(source), m_timers(timers),
      m_receiveConnection(source.GetReceiveEvent(), [this] { m_receivePending = true; }),
      m_changeConnection(source.GetChangeEvent(), [this] { m_changePending = true; }) {
    m_timers.SetTimer(m_refreshTime, &m_tick);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy() {
    m_timers.KillTimer(&m_tick, false);
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds) {
    m_refreshTime = milliseconds;
    m_timers.KillTimer(&m_tick, false);
    m_timers.SetTimer(m_refreshTime, &m_tick);
}

void CConstMIDICCMessageTimerProxy::OnTimer() {
    if (m_receivePending.exchange(false))
        m_received.Notify();
    if (m_changePending.exchange(false))
        m_changed.Notify();
}

} // namespace Quarx::Audio::Plugin
