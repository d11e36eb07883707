/*
 * Queues commands and drains them when the timer executes this object. A lock around each batch
 * lets clearing wait for it, while posting does not take that lock.
 */
#include "foundation/system/ThreadInvokerSerializer.h"

namespace Quarx::System {

CThreadInvokerSerializer::~CThreadInvokerSerializer() {
    Clear();
}

bool CThreadInvokerSerializer::InvokeAndWait(Core::ICommand* command, bool owned) {
    if (m_target)
        return m_target->InvokeAndWait(command, owned);
    // Ownership passed to this call, so a command that cannot run is still deleted.
    if (owned)
        delete command;
    return false;
}

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool owned) {
    m_commands.Post(command, owned);
    return true;
}

bool CThreadInvokerSerializer::IsInvokerThread() const {
    return m_target && m_target->IsInvokerThread();
}

void CThreadInvokerSerializer::SetRefreshTime(int32_t milliseconds) {
    if (milliseconds == m_refreshTime)
        return;
    m_refreshTime = milliseconds;
    if (m_started) {
        Stop();
        Start();
    }
}

void CThreadInvokerSerializer::Start() {
    // The exchange lets repeated starts set just one timer.
    if (!m_started.exchange(true))
        m_timer->SetTimer(m_refreshTime, this);
}

void CThreadInvokerSerializer::Stop() {
    // Lowered before the timer is killed, so that a running batch ends after its current command
    // and leaves the rest queued.
    m_started = false;
    m_timer->KillTimer(this, false);
}

void CThreadInvokerSerializer::Clear() {
    const Core::CAutoLock lock(m_runLock);
    m_commands.Clear();
}

void CThreadInvokerSerializer::Execute() {
    const Core::CAutoLock lock(m_runLock);
    while (m_started && m_commands.RunNext()) {
    }
}

} // namespace Quarx::System
