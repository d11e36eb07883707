#pragma once

#include "datamodel/actions/ActionWrapper.h"
#include "foundation/serialization/HistoryManager.h"

#include <optional>

namespace Quarx::Audio::Plugin {

struct SEditorContext;

/// [main] The editor's use of the plug-in's undo history. Without a history it does nothing.
class CUndoSteps {
public:
    explicit CUndoSteps(SEditorContext& context) : m_context(context) {}

    /// After the context's connections have changed, and while no skin is loaded.
    void Connect();

    /// Both are null without a history.
    DataModel::Objects::IConstAction* GetUndoAction() { return m_undo ? &*m_undo : nullptr; }
    DataModel::Objects::IConstAction* GetRedoAction() { return m_redo ? &*m_redo : nullptr; }

    /// Makes the present state a step, unless it is being restored from one.
    void AddUndoSnapshot();
    /// [any] The same, once the present operation has finished, and only while the editor is open.
    void PostUndoSnapshot();
    /// Takes the values of a skin that has just appeared into the current step.
    void UpdateSnapshot();

private:
    using History = Serialization::IHistoryManager;
    using Action = DataModel::Objects::TConstAsyncActionWrapper<History>;

    bool IsRecording() const;

    SEditorContext& m_context;
    std::optional<Action> m_undo;
    std::optional<Action> m_redo;
};

} // namespace Quarx::Audio::Plugin
