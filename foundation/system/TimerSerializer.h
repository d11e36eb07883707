#pragma once

#include "foundation/core/Enable.h"
#include "foundation/core/EventProvider.h"
#include "foundation/system/PreciseCPUWatch.h"
#include "foundation/system/TimerProvider.h"

#include <vector>

namespace Quarx::System {

/// Lets many commands share one timer of another provider. Periods are rounded up to multiples of 10 ms, and the
/// commands run as if the shared timer ticked at their greatest common divisor, the base period: an entry runs at every
/// tick that completes its period, with the others of that tick in the order of registration. The shared timer wakes
/// only for ticks at which some entry runs, and sleeps through the others; it is set exactly while the serializer is
/// enabled and has timers.
///
/// A timer set between wakes counts from the last tick of the base period that has passed, by the monotonic clock.
///
/// Use it only on the thread where the provider delivers its ticks. The destructor leaves the provider alone, which may
/// be gone already: disable the serializer first when the provider lives on.
class CTimerSerializer : private virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable {
public:
    /// The provider is borrowed.
    explicit CTimerSerializer(ITimerProvider* provider) : m_provider(provider) {}
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    /// A command that is set twice has two timers.
    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;

    /// Removes the command's first timer, or all of them when the command is deleted. Safe during a tick.
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;

    void Enable(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

    /// Moves the shared timer, and leaves the serializer enabled.
    void SetTimerProvider(ITimerProvider* provider);

    /// Starts every period anew, in phase.
    void ResetCounters();

private:
    static constexpr int32_t kNoPeriod = -1;

    struct SEntry {
        Core::ICommand* command;
        int32_t period;
        int64_t elapsed = 0;
    };

    void Execute() override;
    bool RemoveFirstEntry(Core::ICommand* command);
    void UpdateBasePeriod();
    void UpdateRegistration();
    /// Milliseconds from the last run of the entries to the next one that is due.
    int32_t GetNextWait() const;
    /// After a wake: sets the shared timer to the next one, where it is set to another.
    void Reschedule();
    /// Counts the ticks of the base period from now on and sets the shared timer to the next wake.
    void Register();
    /// Sets the shared timer to the next wake, which is that many milliseconds nearer than its credit, on the ticks
    /// counted since the last wake or registration.
    void Rearm(int32_t sinceTick);
    int32_t ComputeBasePeriod() const;
    /// Set, and not in a wake.
    bool IsSleeping() const;

    /// Of the time since the shared timer was last set or woke: the ticks of the base period that have passed, and
    /// the milliseconds since the last of them.
    struct SSlept {
        int64_t credit = 0;
        int32_t sinceTick = 0;
    };
    SSlept GetSlept() const;
    void Credit(int64_t milliseconds);

    /// In the order of registration. A tick walks them in one run of memory.
    std::vector<SEntry> m_entries;
    /// The index of the entry that the running tick visits next.
    size_t m_next = 0;
    int32_t m_basePeriod = kNoPeriod;
    /// The period that the shared timer is set to; none while it is unset.
    int32_t m_wait = kNoPeriod;
    /// What its next wake credits to every entry: the same but after a timer was set between wakes.
    int32_t m_credit = kNoPeriod;
    /// What the running wake credits; `kNoPeriod` outside a wake.
    int32_t m_tickCredit = kNoPeriod;
    /// Since the last wake or registration, from which the ticks of the base period count.
    CPreciseCPUWatch m_sleep;
    /// Of the time on that watch: the ticks already credited to the entries between wakes, in milliseconds.
    int64_t m_credited = 0;
    ITimerProvider* m_provider;
    bool m_enabled = true;
    mutable Core::CEventProvider m_enabledChanged;
};

} // namespace Quarx::System
