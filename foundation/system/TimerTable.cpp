#include "foundation/system/TimerTable.h"

#include "foundation/system/Event.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <utility>

namespace Quarx::System {

void CTimerTable::Set(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag) {
    Lock lock(m_mutex);
    if (command == m_running)
        AwaitExecution(lock, false);
    std::erase(m_due, command);
    // Set again from inside its own execution, a timer's new period counts from the start of that execution, as the
    // old one did, so that a command that sets its timer at each run does not drift by its own duration.
    const bool fromItsExecution =
        command == m_running && CThread::IsSameThread(m_runningThread, CThread::GetCurrentThreadId());
    STimer& timer = m_timers[command];
    timer.periodNanoseconds = std::max(periodMilliseconds, 0) * int64_t{Platform::kNanosecondsPerMillisecond};
    timer.flag = flag;
    if (!fromItsExecution || !timer.watch.IsRunning())
        timer.watch.Start();
}

void CTimerTable::Remove(Core::ICommand* command) {
    Lock lock(m_mutex);
    Erase(command);
    if (command == m_running)
        AwaitExecution(lock, true);
}

void CTimerTable::Clear() {
    Lock lock(m_mutex);
    AwaitExecution(lock, true);
    m_timers.clear();
    m_due.clear();
}

int64_t CTimerTable::CollectDue() {
    const Lock lock(m_mutex);
    int64_t wait = kInfinite;
    for (auto& [command, timer] : m_timers) {
        // A sleeping timer's period goes on, so that it runs at once when raised after it.
        if (timer.flag && !timer.flag->load())
            continue;
        const int64_t remaining = timer.periodNanoseconds - static_cast<int64_t>(timer.watch.GetElapsedNanoseconds());
        if (remaining > 0) {
            wait = wait == kInfinite ? remaining : std::min(wait, remaining);
        } else if (timer.watch.IsRunning()) {
            timer.watch.Reset();
            m_due.push_back(command);
        }
    }
    return m_due.empty() ? wait : 0;
}

bool CTimerTable::RunNextDue() {
    Lock lock(m_mutex);
    if (m_due.empty())
        return false;
    Core::ICommand* command = m_due.front();
    m_due.pop_front();
    m_timers[command].watch.Start();
    m_running = command;
    m_runningThread = CThread::GetCurrentThreadId();

    lock.unlock();
    command->Execute();
    lock.lock();

    // The command may have set its own timer again while another thread was removing it.
    if (std::exchange(m_removeRunning, false))
        Erase(command);
    m_running = nullptr;
    ++m_finishedExecutions;
    m_executionFinished.notify_all();
    return true;
}

void CTimerTable::Erase(Core::ICommand* command) {
    m_timers.erase(command);
    std::erase(m_due, command);
}

void CTimerTable::AwaitExecution(Lock& lock, bool removeAfterwards) {
    if (!m_running || CThread::IsSameThread(m_runningThread, CThread::GetCurrentThreadId()))
        return;
    m_removeRunning = m_removeRunning || removeAfterwards;
    const uint64_t finishedBefore = m_finishedExecutions;
    m_executionFinished.wait(lock, [&] { return m_finishedExecutions != finishedBefore; });
}

} // namespace Quarx::System
