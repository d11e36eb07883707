/*
 * Serves posted commands and timers on one thread. Callers first change the queue or the timer
 * table and then signal the wake-up event, on which the serving thread sleeps until the next due
 * timer. The loop runs either on its own thread or on one that the caller lends, and a stop is a
 * flag that it reads between steps.
 */
#include "foundation/system/MessageLoop.h"

namespace Quarx::System {

CMessageLoop::CMessageLoop() : m_thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Serve), true, false) {
}

CMessageLoop::~CMessageLoop() {
    Stop();
    Clear();
}

bool CMessageLoop::InvokeAndWait(Core::ICommand* command, bool owned) {
    if (IsInvokerThread()) {
        // Queuing here would block the very thread that has to drain the queue, so the command
        // runs in place.
        const Core::TOwnership<Core::ICommand> holder(command, owned);
        if (command)
            command->Execute();
        return true;
    }
    Core::TCommand<CMessageLoop> wakeUp(this, &CMessageLoop::WakeUp);
    return m_commands.PostFirstAndWait(command, owned, wakeUp);
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool owned) {
    m_commands.Post(command, owned);
    WakeUp();
    return true;
}

bool CMessageLoop::IsInvokerThread() const {
    return CThread::IsSameThread(m_servingThread, CThread::GetCurrentThreadId());
}

void CMessageLoop::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    if (!command)
        return;
    m_timers.Set(periodMilliseconds, command);
    WakeUp();
}

void CMessageLoop::SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) {
    if (!command)
        return;
    m_timers.Set(periodMilliseconds, command, &flag);
    WakeUp();
}

void CMessageLoop::KillTimer(Core::ICommand* command, bool deleteCommand) {
    m_timers.Remove(command);
    if (deleteCommand)
        delete command;
}

bool CMessageLoop::Start() {
    // Must come before the lock: another thread in `Stop` holds the mutex while it waits for this
    // one to end.
    if (IsInvokerThread())
        return m_keepRunning;
    const std::lock_guard lock(m_startStopMutex);
    if (m_keepRunning)
        return true;
    PrepareToServe();
    if (m_thread.Start() != 0) {
        m_keepRunning = false;
        // Undoes the preparation; otherwise the next `AwaitEnd` would wait for a run that never
        // began.
        m_ended.Set();
        return false;
    }
    return m_started.Wait(kInfinite);
}

void CMessageLoop::Stop() {
    if (IsInvokerThread()) {
        RequestStop();
        return;
    }
    const std::lock_guard lock(m_startStopMutex);
    RequestStop();
    AwaitEnd();
}

void CMessageLoop::RequestStop() {
    m_keepRunning = false;
    WakeUp();
}

void CMessageLoop::Run() {
    if (IsInvokerThread())
        return;
    std::unique_lock lock(m_startStopMutex);
    if (m_keepRunning)
        return;
    PrepareToServe();
    // The flag is up by now, so a rival start returns early. Serving with the mutex held would
    // block `Stop` from other threads.
    lock.unlock();
    Serve();
}

void CMessageLoop::Clear() {
    m_commands.Clear();
    m_timers.Clear();
}

void CMessageLoop::PrepareToServe() {
    AwaitEnd();
    m_started.Reset();
    m_ended.Reset();
    m_keepRunning = true;
}

void CMessageLoop::AwaitEnd() {
    m_ended.Wait(kInfinite);
    m_thread.Join(kInfinite);
}

void CMessageLoop::Serve() {
    m_servingThread = CThread::GetCurrentThreadId();
    m_started.Set();
    while (m_keepRunning) {
        // The request is cleared before the command runs, so one made during the run leads to
        // another.
        if (m_wakeRequested.exchange(false, std::memory_order_acquire) && m_wakeCommand)
            m_wakeCommand->Execute();
        const bool ranCommand = m_commands.RunNext();
        const bool ranTimer = m_keepRunning && m_timers.RunNextDue();
        if (!ranCommand && !ranTimer)
            m_wakeUp.WaitNanoseconds(m_timers.CollectDue());
    }
    // Cleared before the end is announced, since the next run may store its own thread right after
    // that.
    m_servingThread = CThread::Id{};
    m_ended.Set();
}

} // namespace Quarx::System
