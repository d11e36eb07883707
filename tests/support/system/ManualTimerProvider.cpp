/*
 * Timers are kept in a list with the time at which each falls due, and a simulated time moves from
 * one due time to the next. Advance asks AdvanceToNextTimer for one command at a time and runs it,
 * while Tick runs the whole list once and leaves the time alone. The mutex guards the list and is
 * released before a command runs, so that commands can set and kill timers.
 */
#include "tests/support/system/ManualTimerProvider.h"

#include "platform/system/Clock.h"

#include <algorithm>

namespace Quarx::Testing {

void CManualTimerProvider::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    Set(periodMilliseconds, command, nullptr);
}

void CManualTimerProvider::SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command,
                                        const std::atomic<bool>& flag) {
    Set(periodMilliseconds, command, &flag);
}

void CManualTimerProvider::Set(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag) {
    if (!command)
        return;
    const std::lock_guard lock(m_mutex);
    const STimer timer{command, periodMilliseconds, m_now + std::max(periodMilliseconds, 1), flag};
    // Setting a known command again keeps its place in the list but counts its period afresh from
    // now.
    if (const auto known = std::ranges::find(m_timers, command, &STimer::command); known != m_timers.end())
        *known = timer;
    else
        m_timers.push_back(timer);
}

void CManualTimerProvider::KillTimer(Core::ICommand* command, bool deleteCommand) {
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_timers, [command](const STimer& timer) { return timer.command == command; });
    }
    // Deleted after its entry is gone and the lock is released, so that its destructor may call
    // the provider.
    if (deleteCommand)
        delete command;
}

void CManualTimerProvider::Advance(int32_t milliseconds) {
    const int64_t endTime = m_now + milliseconds;
    while (Core::ICommand* command = AdvanceToNextTimer(endTime)) {
        ++m_runs;
        command->Execute();
    }
}

void CManualTimerProvider::Tick() {
    std::unique_lock lock(m_mutex);
    const std::vector<STimer> timers = m_timers;
    lock.unlock();
    for (const STimer& timer : timers) {
        // The copy ignores timers set during this tick, but one killed by an earlier command must
        // not run, as its command may be deleted.
        if (IsSet(timer.command))
            timer.command->Execute();
    }
}

std::vector<int32_t> CManualTimerProvider::GetPeriods() const {
    const std::lock_guard lock(m_mutex);
    std::vector<int32_t> periods;
    for (const STimer& timer : m_timers)
        periods.push_back(timer.period);
    return periods;
}

Core::ICommand* CManualTimerProvider::AdvanceToNextTimer(int64_t endTime) {
    const std::lock_guard lock(m_mutex);
    for (;;) {
        // Of timers due at the same time, the one set first comes first.
        const auto next = std::ranges::min_element(m_timers, {}, &STimer::dueTime);
        const bool isDue = next != m_timers.end() && next->dueTime <= endTime;
        const int64_t time = isDue ? next->dueTime : endTime;
        if (m_clock)
            m_clock->Advance(static_cast<double>(time - m_now));
        m_now = time;
        if (!isDue)
            return nullptr;
        // Counted from the due time, so nothing drifts: with a period of 10, Advance(25) from 0
        // runs at 10 and 20, and leaves the time at 25 and the next run at 30. A timer whose flag
        // is down moves on too.
        next->dueTime += std::max(next->period, 1);
        if (!next->flag || next->flag->load())
            return next->command;
    }
}

bool CManualTimerProvider::IsSet(Core::ICommand* command) const {
    const std::lock_guard lock(m_mutex);
    return std::ranges::count(m_timers, command, &STimer::command) > 0;
}

} // namespace Quarx::Testing
