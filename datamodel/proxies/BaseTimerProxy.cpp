/*
 * Carries changes from a source to observers by way of a timer. Listeners on the source's three
 * events raise flags, and a tick turns these into the proxy's own events, asking the derived class
 * through `m_takeOver` whether the value is worth a notification. Writes and gestures made on the
 * proxy skip the timer and go straight to the source.
 */
#include "datamodel/proxies/BaseTimerProxy.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel {

using System::CThread;

CBaseTimerProxy::CBaseTimerProxy(System::ITimerProvider* timerProvider, std::function<bool(bool)> takeOver)
    : m_takeOver(std::move(takeOver)),
      m_timer(timerProvider, std::bind_front(&CBaseTimerProxy::OnTimer, this), &m_running) {
}

void CBaseTimerProxy::SetPaused(bool paused) {
    // The exchange lets only the step from paused to running wake the timer.
    const bool wasRunning = m_running.exchange(!paused);
    if (!paused && !wasRunning)
        m_timer.Wake();
}

void CBaseTimerProxy::Follow(const SourceEvents& events) {
    m_sourceEvents = events;
    m_sourceLifetime = events.back()->WatchLifetime();
    const Listeners listeners = GetListeners();
    for (size_t index = 0; index < events.size(); ++index)
        events[index]->AddListener(listeners[index]);
}

void CBaseTimerProxy::Stop() {
    // The events of one source end together.
    if (!m_sourceLifetime.expired()) {
        const Listeners listeners = GetListeners();
        for (size_t index = 0; index < m_sourceEvents.size(); ++index)
            m_sourceEvents[index]->PurgeListener(listeners[index]);
    }
    m_sourceLifetime.reset();
    m_timer.Stop();
}

void CBaseTimerProxy::UpdateValue() {
    const Core::CAutoLock lock(m_lock);
    // The flag is cleared before the source is read, so a change that comes during the read is seen next time.
    if (m_updateEnabled && m_takeOver(ExchangeChanged(false)))
        NotifyValueChanged();
}

void CBaseTimerProxy::EnableUpdate(bool enable) {
    const Core::CAutoLock lock(m_lock);
    m_updateEnabled = enable;
}

void CBaseTimerProxy::WriteValue(const std::function<void()>& write) {
    m_valueListener.changed = false;
    m_valueListener.writingThread = CThread::GetCurrentThreadId();
    write();
    // Needed when the source did not notify: a later change made on this thread would otherwise be
    // taken for the write's own.
    m_valueListener.writingThread = CThread::Id{};
}

void CBaseTimerProxy::SValueListener::Execute() {
    // The first notification uses up the mark, so a second one during the same write counts as a
    // change.
    if (CThread::IsSameThread(writingThread, CThread::GetCurrentThreadId()))
        writingThread = CThread::Id{};
    else
        changed = true;
}

void CBaseTimerProxy::WriteGesture(Core::ICapture& source, bool captured) {
    const bool changed = StoreCaptured(captured);
    ForwardGesture(source, captured);
    if (changed)
        NotifyGesture(captured);
}

void CBaseTimerProxy::OnTimer() {
    // A provider may tick a timer whose flag is down.
    if (!m_running)
        return;
    // Read once, so a release that arrives during this tick is left to the next and cannot
    // overtake the value.
    const bool captured = m_sourceCaptured;
    const bool gestureChanged = StoreCaptured(captured);
    if (gestureChanged && captured)
        NotifyGesture(true);
    UpdateValue();
    // A value observer may have captured through the proxy during `UpdateValue`; announcing the
    // older release then would contradict it.
    if (gestureChanged && !captured && !CCaptureEvents::IsCaptured())
        NotifyGesture(false);
}

} // namespace Quarx::DataModel
