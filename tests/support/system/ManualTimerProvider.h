#pragma once

#include "foundation/system/TimerProvider.h"

#include <mutex>
#include <vector>

namespace Quarx::Platform {
class CManualClock;
}

namespace Quarx::Testing {

/// A timer provider whose time passes only when the test says so. Commands run on the thread that drives it,
/// and may set and kill timers.
class CManualTimerProvider : public System::ITimerProvider {
public:
    /// A clock that is given advances in step, so that stopwatches agree with the timers.
    explicit CManualTimerProvider(Platform::CManualClock* clock = nullptr) : m_clock(clock) {}

    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;
    /// A timer of a flag lets each of its ticks pass without running while its flag is down.
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override;

    /// Lets the time pass and runs each timer whenever it falls due. A period below 1 ms counts as 1 ms.
    void Advance(int32_t milliseconds);

    /// Runs every timer once, in the order they were set, whatever their periods. No time passes.
    void Tick();

    /// The periods as they were asked for, in the order the timers were set.
    std::vector<int32_t> GetPeriods() const;
    size_t GetTimerCount() const { return GetPeriods().size(); }
    /// How often `Advance` has run a timer.
    int GetRunCount() const { return m_runs; }

private:
    struct STimer {
        Core::ICommand* command;
        int32_t period;
        int64_t dueTime;
        const std::atomic<bool>* flag = nullptr;
    };

    void Set(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag);

    Core::ICommand* AdvanceToNextTimer(int64_t endTime);
    bool IsSet(Core::ICommand* command) const;

    Platform::CManualClock* m_clock;
    mutable std::mutex m_mutex;
    std::vector<STimer> m_timers;
    int m_runs = 0;
    int64_t m_now = 0;
};

} // namespace Quarx::Testing
