#pragma once

#include "foundation/core/Enable.h"
#include "foundation/core/EventProvider.h"
#include "foundation/system/TimerProvider.h"

#include <vector>

namespace Quarx::System {

/// Lets many commands share one timer of another provider. Periods are rounded up to multiples of 10 ms, and the shared
/// timer runs at their greatest common divisor; it is set exactly while the serializer is enabled and has timers.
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

    /// In the order of registration. A tick walks them in one run of memory.
    std::vector<SEntry> m_entries;
    /// The index of the entry that the running tick visits next.
    size_t m_next = 0;
    int32_t m_basePeriod = kNoPeriod;
    ITimerProvider* m_provider;
    bool m_enabled = true;
    mutable Core::CEventProvider m_enabledChanged;
};

} // namespace Quarx::System
