/*
 * A request raises a flag and wakes the provider, and the timer's tick lowers the flag and runs
 * the wrapped command.
 */
#include "foundation/system/TimerCommandAdapter.h"

namespace Quarx::System {

CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* command, bool owned)
    : m_provider(provider), m_command(command, owned) {
    m_provider->SetFlagTimer(m_refreshTime, &m_tick, m_pending);
}

CTimerCommandAdapter::~CTimerCommandAdapter() {
    // The provider borrows both `m_tick` and the flag, which end with this object.
    m_provider->KillTimer(&m_tick, false);
}

void CTimerCommandAdapter::Execute() {
    if (!m_pending.exchange(true))
        m_provider->WakeForFlags();
}

void CTimerCommandAdapter::SetRefreshTime(int32_t milliseconds) {
    m_provider->KillTimer(&m_tick, false);
    m_provider->SetFlagTimer(milliseconds, &m_tick, m_pending);
    m_refreshTime = milliseconds;
}

void CTimerCommandAdapter::Tick() {
    // The pause is tested first, so the request stays pending. Lowering the flag before the run
    // keeps a request made meanwhile for the next tick.
    if (!m_paused && m_pending.exchange(false))
        m_command.Get()->Execute();
}

} // namespace Quarx::System
