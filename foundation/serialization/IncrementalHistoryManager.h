#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/core/NamedAttributes.h"
#include "foundation/serialization/HistoryManager.h"
#include "foundation/serialization/Serializable.h"

#include <memory>
#include <vector>

namespace Quarx::Serialization {

class CIncrementalMemDataObject;

/// A history whose steps cost memory only for what changed. The object sees streams for which `IsUndoContext` holds.
class CIncrementalHistoryManager : public virtual IHistoryManager {
public:
    static constexpr int kUnlimited = -1;

    /// The object is borrowed. Without one, nothing is stored or restored.
    explicit CIncrementalHistoryManager(ISerializable* object);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;
    ~CIncrementalHistoryManager() override;

    /// Steps that exist already are not trimmed.
    void SetMaxEntries(int maximum) { m_maximum = maximum; }
    /// When set, `Undo` and `Redo` hand the object only the items that differ.
    void SetIncrementalRestore(bool incremental) { m_incrementalRestore = incremental; }
    /// Clears the history.
    void SetStateObject(ISerializable* object);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

    bool CanRedo() const override { return m_current + 1 < m_entries.size(); }
    bool CanUndo() const override { return m_current > 0; }
    void Redo() override;
    void Undo() override;
    void StoreState() override;
    void UpdateCurrentState() override;
    void ClearHistory() override;
    bool IsRestoring() const override { return m_restoring; }

    Core::IEventProvider& GetRedoStateChangedEvent() const override { return m_redoStateChanged; }
    Core::IEventProvider& GetUndoStateChangedEvent() const override { return m_undoStateChanged; }
    Core::IEventProvider& GetHistoryChangedEvent() const override { return m_historyChanged; }

private:
    void RestoreEntry(std::size_t index);

    Containers::CNamedAttributes m_context;
    std::vector<std::shared_ptr<CIncrementalMemDataObject>> m_entries; // oldest first
    std::size_t m_current = 0;
    ISerializable* m_object;
    mutable Core::CEventProvider m_undoStateChanged;
    mutable Core::CEventProvider m_redoStateChanged;
    mutable Core::CEventProvider m_historyChanged;
    int m_maximum = kUnlimited;
    bool m_incrementalRestore = false;
    bool m_restoring = false;
};

} // namespace Quarx::Serialization
