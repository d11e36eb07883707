#include "datamodel/proxies/BaseTimerProxy.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel {

using System::CThread;

CBaseTimerProxy::CBaseTimerProxy(System::ITimerProvider* timerProvider, std::function<bool(bool)> takeOver)
    : m_takeOver(std::move(takeOver)),
      m_sourceListener([this] { OnSourceValueChanged(); }, [this](bool captured) { m_sourceCaptured = captured; }),
      m_timer(timerProvider, [this] { OnTimer(); }) {
}

void CBaseTimerProxy::Stop() {
    m_sourceListener.Stop();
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
    m_changed = false;
    m_writingThread = CThread::GetCurrentThreadId();
    write();
    m_writingThread = CThread::Id{};
}

void CBaseTimerProxy::OnSourceValueChanged() {
    if (CThread::IsSameThread(m_writingThread, CThread::GetCurrentThreadId()))
        m_writingThread = CThread::Id{};
    else
        m_changed = true;
}

void CBaseTimerProxy::WriteGesture(Core::ICapture& source, bool captured) {
    const bool changed = StoreCaptured(captured);
    ForwardGesture(source, captured);
    if (changed)
        NotifyGesture(captured);
}

void CBaseTimerProxy::OnTimer() {
    if (m_paused)
        return;
    const bool captured = m_sourceCaptured;
    const bool gestureChanged = StoreCaptured(captured);
    if (gestureChanged && captured)
        NotifyGesture(true);
    UpdateValue();
    if (gestureChanged && !captured && !CCaptureEvents::IsCaptured())
        NotifyGesture(false);
}

} // namespace Quarx::DataModel
