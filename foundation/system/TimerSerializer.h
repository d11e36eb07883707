#pragma once

#include "foundation/core/Enable.h"
#include "foundation/core/EventProvider.h"
#include "foundation/system/PreciseCPUWatch.h"
#include "foundation/system/TimerProvider.h"

#include <atomic>
#include <optional>
#include <vector>

namespace Quarx::System {

/// [timer] Lets many commands share one timer of another provider. Periods are rounded up to multiples of 10 ms, and
/// the commands run as if the shared timer ticked at their greatest common divisor, the base period: an entry runs at
/// every tick that completes its period, with the others of that tick in the order of registration. The shared timer
/// wakes only for ticks at which some entry runs, and sleeps through the others; it is set exactly while the serializer
/// is enabled and has timers.
///
/// A timer set between wakes counts from the last tick of the base period that has passed, by the monotonic clock.
///
/// A gathering serializer lets an entry run a little late, so that entries of periods apart share wakes (see
/// `SetGathering`).
///
/// An entry of a flag sleeps while its flag is down: it neither runs nor wakes the shared timer, whose own timer is a
/// timer of a flag that is down while every entry sleeps. Once a flag is raised and `WakeForFlags` called, the entry
/// runs at its next tick that the serializer wakes for: at once where every other entry slept, else at the shared
/// timer's next wake at the latest.
///
/// The destructor leaves the provider alone, which may
/// be gone already: disable the serializer first when the provider lives on.
class CTimerSerializer : private virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable {
public:
    /// The provider is borrowed.
    explicit CTimerSerializer(ITimerProvider* provider) : m_provider(provider) {}
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    /// A command that is set twice has two timers.
    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override;
    /// [any] Takes no lock, allocates nothing and waits for nothing.
    void WakeForFlags() override;

    /// Removes the command's first timer, or all of them when the command is deleted. Safe during a tick.
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;

    void Enable(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

    /// Moves the shared timer, and leaves the serializer enabled.
    void SetTimerProvider(ITimerProvider* provider);

    /// Starts every period anew, in phase.
    void ResetCounters();

    /// How late a gathering serializer may run an entry: half its period, rounded down to the timers' resolution, and
    /// at most this many milliseconds.
    static constexpr int32_t kMaxLateness = 20;

    /// Off by default. While on, a wake comes at the latest time at which an entry falls due that keeps every entry
    /// within its lateness, and runs every entry due by then; each entry keeps the times of its own period, so it runs
    /// as often as before, and only when within its lateness moves. Entries of 40 and 50 ms thus share 5 wakes in
    /// 200 ms where they took 8.
    void SetGathering(bool gathering);

private:
    /// Times are milliseconds on the serializer's own time line, which each wake moves to the time that it was due
    /// at, whenever it came, and which the monotonic clock moves between wakes by whole ticks of the base period.
    static constexpr int64_t kNever = -1;

    struct SEntry {
        Core::ICommand* command;
        int32_t period;
        /// The first tick at which it runs.
        int64_t due;
        /// Null for an entry that never sleeps.
        const std::atomic<bool>* flag = nullptr;

        bool IsAsleep() const { return flag && !flag->load(); }
    };

    /// Now on the time line: the last tick of the base period that has passed, short of the next wake, and the
    /// milliseconds since it.
    struct SNow {
        int64_t tick;
        int64_t sinceTick = 0;
    };

    void AddEntry(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag);
    void Execute() override;
    SNow GetNow() const;
    /// When the next wake is due, before the bound that a wake comes a tick after another; none while every entry
    /// sleeps.
    std::optional<int64_t> GetNextDue() const;
    /// Sets the shared timer to the next due time, or kills it where nothing may run. The only place that sets it;
    /// during a wake only the wake's end does, and a timer that already runs towards that time is left alone.
    void SetNextWake(SNow now);
    /// Counts the ticks of the base period anew from now, which is `tick` on the time line, and sets the next wake.
    void Restart(int64_t tick);
    /// Whether the base period changed.
    bool UpdateBasePeriod();
    bool RemoveFirstEntry(Core::ICommand* command);

    /// In the order of registration. A tick walks them in one run of memory.
    std::vector<SEntry> m_entries;
    /// During a wake: the index of the entry that it visits next.
    std::optional<size_t> m_next;
    /// None while there are no entries.
    int32_t m_basePeriod = 0;
    /// The time of the last wake, or of the last restart of the counts, from which the watch runs.
    int64_t m_time = 0;
    CPreciseCPUWatch m_watch;
    /// When the shared timer wakes next; `kNever` while it is unset or its counts were restarted since it was set.
    int64_t m_wake = kNever;
    /// The period that the shared timer repeats; `kNever` while it is unset.
    int64_t m_period = kNever;
    ITimerProvider* m_provider;
    /// The flag of the shared timer: down while every entry sleeps, raised by `WakeForFlags`.
    std::atomic<bool> m_awake = true;
    bool m_enabled = true;
    bool m_gathering = false;
    mutable Core::CEventProvider m_enabledChanged;
};

} // namespace Quarx::System
