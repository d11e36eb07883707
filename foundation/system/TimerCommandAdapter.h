#pragma once

#include "foundation/core/Interfaces.h"
#include "foundation/core/Ownership.h"
#include "foundation/system/TimerProvider.h"

#include <atomic>

namespace Quarx::System {

/// Merges requests: however often it is executed, the wrapped command runs once, at the next tick of a timer. The timer
/// is one that looks at a flag, so that a provider may sleep through it while nothing is asked for.
class CTimerCommandAdapter : public virtual Core::ICommand, public virtual Core::IRefreshTime {
public:
    /// Sets a timer of 50 ms with the provider, which is borrowed and outlives the adapter.
    CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* command, bool owned);
    ~CTimerCommandAdapter() override;

    /// [any] Wakes the timer's thread only for the first request of a tick.
    void Execute() override;

    void SetRefreshTime(int32_t milliseconds) override;
    int32_t GetRefreshTime() const override { return m_refreshTime; }

    /// A request made during a pause is served by the first tick after it.
    void Pause(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }

    virtual void Tick();

private:
    static constexpr int32_t kDefaultRefreshTime = 50;

    ITimerProvider* m_provider;
    Core::TOwnership<Core::ICommand> m_command;
    Core::TCommand<CTimerCommandAdapter> m_tick{this, &CTimerCommandAdapter::Tick};
    std::atomic<bool> m_pending = false;
    std::atomic<bool> m_paused = false;
    int32_t m_refreshTime = kDefaultRefreshTime;
};

} // namespace Quarx::System
