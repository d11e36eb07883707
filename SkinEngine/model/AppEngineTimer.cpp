/*
 * Starts and stops a refresh timer along with the enabled state.
 */
#include "SkinEngine/model/AppEngineTimer.h"

namespace Quarx::AppEngine {

void CAppEngineTimer::Enable(bool enable) {
    if (enable == IsEnabled())
        return;
    if (enable)
        m_timer.Start(m_period);
    else
        m_timer.Stop();
    CEnable::Enable(enable);
}

void CAppEngineTimer::SetRefreshTime(int milliseconds) {
    // The period is stored even while stopped, for the next Enable; an unchanged one does not
    // restart a running timer.
    if (std::exchange(m_period, milliseconds) != milliseconds && IsEnabled())
        m_timer.Start(milliseconds);
}

} // namespace Quarx::AppEngine
