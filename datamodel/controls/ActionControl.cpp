/*
 * Moves a widget to another action and passes on its enabled changes.
 */
#include "datamodel/controls/ActionControl.h"

namespace Quarx::DataModel::Controls {

void CActionControl::Connect(Objects::IConstAction* action) {
    // Before the first connection there is no action to ask, and the control counts as enabled.
    const bool wasEnabled = !m_enabledListener.IsConnected() || m_action->IsEnabled();
    m_action = action;
    m_enabledListener = {action->GetEnabledChangedEvent(), [this] { m_enabledChangedEvent.Notify(); }};
    m_actionChangedEvent.Notify();
    if (m_action->IsEnabled() != wasEnabled)
        m_enabledChangedEvent.Notify();
}

} // namespace Quarx::DataModel::Controls
