/*
 * The log gives the provider its own relay command in place of the caller's. On each wake the
 * relay notes the time and then runs the caller's command, so the time that the command takes is
 * not in its own entry.
 */
#include "tests/support/system/WakeLog.h"

#include "platform/system/Clock.h"

namespace Quarx::Testing {

CWakeLog::CWakeLog(System::ITimerProvider& provider)
    : m_provider(provider), m_origin(Platform::GetMonotonicTime()), m_relay([this] {
          wakes.push_back(Now());
          m_command->Execute();
      }) {
}

void CWakeLog::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    m_command = command;
    m_provider.SetTimer(periodMilliseconds, &m_relay);
}

void CWakeLog::SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) {
    m_command = command;
    m_provider.SetFlagTimer(periodMilliseconds, &m_relay, flag);
}

void CWakeLog::KillTimer(Core::ICommand*, bool) {
    // The relay is a member of the log, so the provider must not delete it.
    m_provider.KillTimer(&m_relay, false);
}

int64_t CWakeLog::Now() const {
    return static_cast<int64_t>((Platform::GetMonotonicTime() - m_origin) / Platform::kNanosecondsPerMillisecond);
}

} // namespace Quarx::Testing
