#include "datamodel/actions/Action.h"

namespace Quarx::DataModel::Objects {

void CBaseAction::Run(Core::ICommand& command) {
    const Core::CLifetime::Watcher action = m_lifetime.Watch();
    if (m_runningCount++ == 0)
        m_runningChangedEvent.Notify();
    if (!action.expired())
        command.Execute();
    if (!action.expired() && --m_runningCount == 0)
        m_runningChangedEvent.Notify();
}

CAction::CAction(const char* name, std::function<void()> function)
    : CAction(new Core::CLambdaCommand(std::move(function)), true) {
    GetInfo().SetName(name);
}

void CAction::Execute() {
    if (!IsEnabled() || !m_command)
        return;
    // A listener of the running event may replace or drop the command before it has run.
    Core::CLambdaCommand current([this] {
        if (m_command)
            m_command->Execute();
    });
    Run(current);
}

} // namespace Quarx::DataModel::Objects
