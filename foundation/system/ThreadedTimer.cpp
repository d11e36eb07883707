/*
 * Couples a message loop, used purely as a clock, with a timer table that hands the ticks to the
 * invoker; enabling starts or stops that loop.
 */
#include "foundation/system/ThreadedTimer.h"

namespace Quarx::System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* invoker, bool enabled)
    : m_timers(&m_clock, invoker), m_enabled(enabled) {
    if (enabled)
        m_clock.Start();
}

CThreadedTimer::~CThreadedTimer() {
    // Members are destroyed in reverse order, `m_timers` before `m_clock`, so the clock must have
    // stopped ticking into it by then.
    CThreadedTimer::Enable(false);
}

void CThreadedTimer::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    m_timers.SetTimer(periodMilliseconds, command);
}

void CThreadedTimer::KillTimer(Core::ICommand* command, bool deleteCommand) {
    m_timers.KillTimer(command, deleteCommand);
}

void CThreadedTimer::Enable(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        m_clock.Start();
    else
        m_clock.Stop();
    m_enabledChanged.Notify();
}

} // namespace Quarx::System
