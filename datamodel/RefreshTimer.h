#pragma once

#include "foundation/core/Command.h"
#include "foundation/system/TimerProvider.h"

namespace Quarx::DataModel {

/// The tick period, in milliseconds, with which proxies, glides and histories start.
inline constexpr int kDefaultRefreshTime = 50;

/// Runs a function on a timer provider's thread from `Start` until it is stopped or destroyed.
/// Declare it after the members that the function uses.
class CRefreshTimer {
public:
    /// The provider is borrowed and never null.
    CRefreshTimer(System::ITimerProvider* provider, std::function<void()> onTick)
        : m_provider(provider), m_command(std::move(onTick)) {}
    CRefreshTimer(const CRefreshTimer&) = delete;
    CRefreshTimer& operator=(const CRefreshTimer&) = delete;
    ~CRefreshTimer() { Stop(); }

    /// Replaces a running timer. The period goes to the provider unchecked.
    void Start(int milliseconds);
    void Stop();
    int GetPeriod() const { return m_period; }

private:
    System::ITimerProvider* m_provider;
    Core::CLambdaCommand m_command;
    int m_period = 0;
    bool m_started = false;
};

} // namespace Quarx::DataModel
