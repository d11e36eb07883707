/*
 * Runs a repeatable timer on a provider, with a flag if one is given.
 */
#include "datamodel/RefreshTimer.h"

namespace Quarx::DataModel {

void CRefreshTimer::Start(int milliseconds) {
    Stop();
    m_period = milliseconds;
    m_started = true;
    if (m_flag)
        m_provider->SetFlagTimer(milliseconds, &m_command, *m_flag);
    else
        m_provider->SetTimer(milliseconds, &m_command);
}

void CRefreshTimer::Stop() {
    // Clearing the mark first makes a second stop do nothing.
    if (std::exchange(m_started, false))
        m_provider->KillTimer(&m_command, false);
}

} // namespace Quarx::DataModel
