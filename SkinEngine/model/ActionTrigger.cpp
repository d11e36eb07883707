/*
 * Runs an action when an event fires, directly or queued on the invoker, and holds runs back
 * during a pause. Execute takes a share in an open gesture, and RunAction gives it back. The pause
 * is checked in both, because it may begin while a run is queued.
 */
#include "SkinEngine/model/ActionTrigger.h"

#include "datamodel/Helpers.h"
#include "foundation/system/AsyncCommand.h"

namespace Quarx::AppEngine {

CActionTrigger::CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* capture)
    : m_invoker(invoker), m_capture(capture),
      m_runCommand(std::make_shared<Core::CLambdaCommand>([this] { RunAction(); })) {
}

CActionTrigger::~CActionTrigger() {
    Disconnect();
}

void CActionTrigger::ConnectEvent(Core::IEventProvider* event) {
    m_eventListener = event ? Core::CConnection(*event, [this] { ExecuteRepeats(); }) : Core::CConnection();
}

/// An action may end the trigger.
void CActionTrigger::ExecuteRepeats() {
    const Core::CLifetime::Watcher trigger = m_lifetime.Watch();
    for (int run = 0; run < m_repeats && !trigger.expired(); ++run)
        Execute();
}

void CActionTrigger::Execute() {
    if (DeferIfPaused())
        return;
    HoldOpenGesture();
    if (!m_async || !m_invoker)
        RunAction();
    else if (!m_invoker->Invoke(new System::CWeakCommand(m_runCommand), true))
        ReleaseHeldGesture();
}

void CActionTrigger::RunAction() {
    const Core::CLifetime::Watcher trigger = m_lifetime.Watch();
    if (!DeferIfPaused() && m_action && (!m_condition || DataModel::Differs(m_condition->GetValue(), 0)))
        m_action->Execute();
    // Runs even when the action was skipped, but not when the action destroyed the trigger, whose
    // destructor has then released the holds.
    if (!trigger.expired())
        ReleaseHeldGesture();
}

void CActionTrigger::SetPaused(bool paused) {
    std::unique_lock lock(m_mutex);
    m_paused = paused;
    if (paused || !std::exchange(m_pending, false))
        return;
    // DeferIfPaused locks the same non-recursive mutex, so running under the lock would deadlock.
    lock.unlock();
    ExecuteRepeats();
}

void CActionTrigger::Disconnect() {
    m_eventListener.Disconnect();
    m_action = nullptr;
    if (m_condition)
        m_condition->Disconnect();
    while (ReleaseHeldGesture()) {
    }
}

bool CActionTrigger::DeferIfPaused() {
    const std::scoped_lock lock(m_mutex);
    m_pending |= m_paused;
    return m_paused;
}

void CActionTrigger::HoldOpenGesture() {
    if (!m_capture || !m_capture->IsCaptured())
        return;
    // Counted only once it is taken, so that another thread cannot give it back too early.
    m_capture->Capture();
    const std::scoped_lock lock(m_mutex);
    ++m_captureCount;
}

bool CActionTrigger::ReleaseHeldGesture() {
    std::unique_lock lock(m_mutex);
    if (m_captureCount == 0)
        return false;
    // Counting down under the lock keeps two threads from releasing the same hold.
    --m_captureCount;
    lock.unlock();
    m_capture->Release();
    return true;
}

} // namespace Quarx::AppEngine
