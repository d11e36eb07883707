#pragma once

#include "foundation/core/Command.h"
#include "foundation/system/TimerProvider.h"

#include <atomic>

namespace Quarx::DataModel {

/// The tick period, in milliseconds, with which proxies, glides and histories start.
inline constexpr int kDefaultRefreshTime = 50;

/// Runs a function on a timer provider's thread from `Start` until it is stopped or destroyed.
/// Declare it after the members that the function uses.
class CRefreshTimer {
public:
    /// The provider is borrowed and never null. With a flag, which is borrowed too, the provider need not wake its
    /// thread for the function while the flag is down; whoever raises it calls `Wake`.
    CRefreshTimer(System::ITimerProvider* provider, std::function<void()> onTick,
                  const std::atomic<bool>* flag = nullptr)
        : m_provider(provider), m_command(std::move(onTick)), m_flag(flag) {}
    CRefreshTimer(const CRefreshTimer&) = delete;
    CRefreshTimer& operator=(const CRefreshTimer&) = delete;
    ~CRefreshTimer() { Stop(); }

    /// Replaces a running timer. The period goes to the provider unchecked.
    void Start(int milliseconds);
    void Stop();
    int GetPeriod() const { return m_period; }

    /// [any] After the flag was raised: has the provider look at it again. Takes no lock and waits for nothing.
    void Wake() { m_provider->WakeForFlags(); }

private:
    System::ITimerProvider* m_provider;
    Core::CLambdaCommand m_command;
    const std::atomic<bool>* m_flag;
    int m_period = 0;
    bool m_started = false;
};

} // namespace Quarx::DataModel
