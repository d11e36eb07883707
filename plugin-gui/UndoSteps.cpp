/*
 * Binds the undo and redo actions to the connected history and stores the plug-in's states in it,
 * leaving out those that arise while the history itself restores one.
 */
#include "plugin-gui/UndoSteps.h"

#include "plugin-gui/EditorContext.h"

namespace Quarx::Audio::Plugin {

void CUndoSteps::Connect() {
    History* history = m_context.connections.historyManager;
    m_context.skinWindow.SetHistoryManager(history);
    // Both go before the null check, so that no action stays bound to the former history.
    m_undo.reset();
    m_redo.reset();
    if (!history)
        return;

    using Binding = DataModel::Objects::TEnabledBinding<History>;
    System::IThreadInvoker& invoker = m_context.container.GetThreadInvoker();
    m_undo.emplace("Undo", invoker, *history, &History::Undo,
                   Binding{&History::CanUndo, &History::GetUndoStateChangedEvent});
    m_redo.emplace("Redo", invoker, *history, &History::Redo,
                   Binding{&History::CanRedo, &History::GetRedoStateChangedEvent});
}

bool CUndoSteps::IsRecording() const {
    const History* history = m_context.connections.historyManager;
    return history && !history->IsRestoring();
}

void CUndoSteps::AddUndoSnapshot() {
    if (IsRecording())
        m_context.connections.historyManager->StoreState();
}

void CUndoSteps::PostUndoSnapshot() {
    const Core::CAutoLock lock(m_context.lock);
    // AddUndoSnapshot repeats the recording test when the posted work runs, since the history may
    // be replaced or start restoring in between.
    if (m_context.IsOpen() && IsRecording())
        m_context.Post([this] { AddUndoSnapshot(); });
}

void CUndoSteps::UpdateSnapshot() {
    if (History* history = m_context.connections.historyManager)
        history->UpdateCurrentState();
}

} // namespace Quarx::Audio::Plugin
