/*
 * Keeps a row of snapshots and an index to the one that matches the object. Storing compares the
 * object with the current snapshot and appends only a real change; undo and redo move the index by
 * one and let the object read that entry. Listeners are notified after the index and the entries
 * have been updated, so they can query the history at once.
 */
#include "foundation/serialization/IncrementalHistoryManager.h"

#include "foundation/serialization/IncrementalMemDataObject.h"

namespace Quarx::Serialization {
namespace {

void NotifyIf(bool condition, Core::CEventProvider& event) {
    if (condition)
        event.Notify();
}

} // namespace

// The snapshots receive the address of `m_context`, which is why it is declared before `m_entries`
// and so destroyed after them.
CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* object)
    : m_context{{kApplicativeContext, kUndoContext}}, m_object(object) {
}

CIncrementalHistoryManager::~CIncrementalHistoryManager() {
    CIncrementalHistoryManager::ClearHistory();
}

// Clearing first ensures that no entry describes another object. It also means that existing
// entries imply a non-null `m_object`, on which `UpdateCurrentState` relies.
void CIncrementalHistoryManager::SetStateObject(ISerializable* object) {
    ClearHistory();
    m_object = object;
}

void CIncrementalHistoryManager::Redo() {
    if (!CanRedo() || !m_object)
        return;
    const bool couldUndo = CanUndo();
    m_restoring = true;
    // Moves the index before the object reads, so the "could" answer has to be taken beforehand.
    RestoreEntry(m_current + 1);
    NotifyIf(!CanRedo(), m_redoStateChanged);
    NotifyIf(!couldUndo, m_undoStateChanged);
    m_restoring = false;
}

void CIncrementalHistoryManager::Undo() {
    if (!CanUndo() || !m_object)
        return;
    const bool couldRedo = CanRedo();
    m_restoring = true;
    RestoreEntry(m_current - 1);
    NotifyIf(!CanUndo(), m_undoStateChanged);
    NotifyIf(!couldRedo, m_redoStateChanged);
    m_restoring = false;
}

void CIncrementalHistoryManager::StoreState() {
    if (!m_object || m_maximum == 0)
        return;
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    // The new snapshot is compared with the current entry, not the newest one, which differs after
    // an undo. An empty history has no reference, so its first state is always stored.
    const CIncrementalMemDataObject* reference = m_entries.empty() ? nullptr : m_entries[m_current].get();
    auto snapshot = std::make_shared<CIncrementalMemDataObject>(reference, false, &m_context);
    m_object->SerializeTo(*snapshot);
    if (snapshot->IsUnchanged())
        return;

    // Steps that could be redone go first, so they do not count towards the maximum. With a
    // maximum of 3 and three entries left, the oldest is erased and the new one gets index 2. A
    // negative maximum skips the trimming.
    if (CanRedo())
        m_entries.resize(m_current + 1);
    if (m_maximum > 0 && GetEntryCount() >= m_maximum)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(snapshot));
    m_current = m_entries.size() - 1;

    m_historyChanged.Notify();
    NotifyIf(!couldUndo && CanUndo(), m_undoStateChanged);
    NotifyIf(couldRedo, m_redoStateChanged);
}

void CIncrementalHistoryManager::UpdateCurrentState() {
    if (m_entries.empty()) {
        StoreState();
        return;
    }
    // Refilled in place, so the index and the number of entries stay as they are.
    const auto snapshot = m_entries[m_current];
    snapshot->Clear();
    snapshot->ResetUnchanged();
    m_object->SerializeTo(*snapshot);
}

void CIncrementalHistoryManager::ClearHistory() {
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    m_entries.clear();
    m_current = 0;
    NotifyIf(couldRedo, m_redoStateChanged);
    NotifyIf(couldUndo, m_undoStateChanged);
}

void CIncrementalHistoryManager::RestoreEntry(std::size_t index) {
    // Shared, since what listens to the object may change the history while the object reads.
    const auto from = m_entries[std::exchange(m_current, index)];
    const auto to = m_entries[index];
    CIncrementalMemDataObject difference(&m_context);
    // A difference exists only between two snapshots of which one was made against the other. If
    // it is refused, the object reads the complete entry.
    if (m_incrementalRestore && CIncrementalMemDataObject::ComputeDifference(*from, *to, difference))
        m_object->DeSerializeFrom(difference);
    else
        m_object->DeSerializeFrom(*to);
}

} // namespace Quarx::Serialization
