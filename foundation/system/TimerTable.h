#pragma once

#include "foundation/core/Command.h"
#include "foundation/system/PreciseCPUWatch.h"
#include "foundation/system/Thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace Quarx::System {

/// [any] The timers of a message loop, which its owner runs.
///
/// `Set`, `Remove` and `Clear` first wait for an execution that they concern, unless they are called from inside it.
/// They hold no lock while they wait, so the running command is free to change timers too.
class CTimerTable {
public:
    /// The period starts now. A timer of a flag is not lined up while its flag is down, and is once it is raised and
    /// its period is over; the flag is borrowed until the timer is removed or set again.
    void Set(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag = nullptr);

    /// The command does not start again after this has returned.
    void Remove(Core::ICommand* command);
    void Clear();

    /// [owner] Lines up the timers whose period is over. Answers the nanoseconds until the next one is due, -1 without
    /// timers.
    int64_t CollectDue();

    /// [owner] Runs the timer that has been due the longest, whose next period starts with that; false when none is
    /// due.
    bool RunNextDue();

private:
    using Lock = std::unique_lock<std::mutex>;

    struct STimer {
        CPreciseCPUWatch watch; ///< Stopped while the timer is lined up.
        int64_t periodNanoseconds = 0;
        const std::atomic<bool>* flag = nullptr;
    };

    void Erase(Core::ICommand* command);
    void AwaitExecution(Lock& lock, bool removeAfterwards);

    std::mutex m_mutex;
    std::unordered_map<Core::ICommand*, STimer> m_timers;
    std::deque<Core::ICommand*> m_due;

    Core::ICommand* m_running = nullptr;
    CThread::Id m_runningThread{};
    bool m_removeRunning = false;
    uint64_t m_finishedExecutions = 0;
    std::condition_variable m_executionFinished;
};

} // namespace Quarx::System
