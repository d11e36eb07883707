#pragma once

#include "foundation/core/Command.h"
#include "foundation/system/TimerProvider.h"

#include <cstdint>
#include <vector>

namespace Quarx::Testing {

/// Hands the timer of one command on to another provider, and notes the time of each of its wakes: milliseconds of
/// the monotonic clock since the log was made. For the thread that drives the provider.
class CWakeLog : public System::ITimerProvider {
public:
    explicit CWakeLog(System::ITimerProvider& provider);

    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override;
    void WakeForFlags() override { m_provider.WakeForFlags(); }

    /// Milliseconds since the log was made.
    int64_t Now() const;

    std::vector<int64_t> wakes;

private:
    System::ITimerProvider& m_provider;
    uint64_t m_origin;
    Core::ICommand* m_command = nullptr;
    Core::CLambdaCommand m_relay;
};

} // namespace Quarx::Testing
