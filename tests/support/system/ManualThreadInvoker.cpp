/*
 * Commands from any thread go into one queue, which the creating thread empties in Pump.
 * InvokeAndWait runs the command at once on that thread, because waiting there for its own pump
 * would never end. Other threads block until the pump reaches their command.
 */
#include "tests/support/system/ManualThreadInvoker.h"

namespace Quarx::Testing {

bool CManualThreadInvoker::InvokeAndWait(Core::ICommand* command, bool owned) {
    if (!IsInvokerThread()) {
        Core::TCommand<CManualThreadInvoker> signal(this, &CManualThreadInvoker::SignalPosted);
        return m_commands.PostFirstAndWait(command, owned, signal);
    }
    const Core::TOwnership<Core::ICommand> holder(command, owned);
    command->Execute();
    return true;
}

bool CManualThreadInvoker::Invoke(Core::ICommand* command, bool owned) {
    m_commands.Post(command, owned);
    // Signalled after the post, so that a PumpUntil woken by it finds the command.
    SignalPosted();
    return true;
}

bool CManualThreadInvoker::IsInvokerThread() const {
    return System::CThread::IsSameThread(m_thread, System::CThread::GetCurrentThreadId());
}

int CManualThreadInvoker::Pump() {
    int count = 0;
    while (m_commands.RunNext())
        ++count;
    return count;
}

} // namespace Quarx::Testing
