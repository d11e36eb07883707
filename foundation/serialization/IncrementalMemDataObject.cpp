/*
 * Takes snapshots that share unchanged items with an earlier one, their reference. Because an
 * unchanged item is the very same buffer, comparing two pointers is enough to find what differs.
 * The same scheme repeats in nested objects, each compared with the nested snapshot of the same
 * name. `ComputeDifference` uses this sharing to build a snapshot of only what changed.
 */
#include "foundation/serialization/IncrementalMemDataObject.h"

#include <algorithm>

namespace Quarx::Serialization {

bool CIncrementalDataBuffer::SetObject(const ISerialize& object) {
    bool unchanged = false;
    return SetObject(object, nullptr, unchanged);
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* reference,
                                       bool& unchanged) {
    // A reference that holds no nested snapshot counts as none, so the object is then stored in
    // full and reported as changed.
    const CIncrementalMemDataObject* nestedReference = reference ? reference->GetNestedSnapshot() : nullptr;
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(nestedReference, false, GetContext());
    const bool written = object.SerializeTo(*snapshot);
    // Has to be asked before the snapshot is moved away.
    unchanged = snapshot->IsUnchanged();
    Attach(std::move(snapshot));
    return written;
}

void CIncrementalDataBuffer::Attach(std::unique_ptr<CIncrementalMemDataObject> snapshot) {
    SetNested(std::move(snapshot));
}

const CIncrementalMemDataObject* CIncrementalDataBuffer::GetNestedSnapshot() const {
    return dynamic_cast<const CIncrementalMemDataObject*>(GetNested());
}

CIncrementalMemDataObject::CIncrementalMemDataObject(const Containers::IConstNamedAttributes* context)
    : TBufferStream(context) {
}

CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* reference, bool changed,
                                                     const Containers::IConstNamedAttributes* context)
    : TBufferStream(context), m_changed(changed) {
    // The order matters: `SetReference` clears `m_allShared`, so `ResetUnchanged` has to come
    // after it.
    SetReference(reference);
    ResetUnchanged();
}

bool CIncrementalMemDataObject::ComputeDifference(const CIncrementalMemDataObject& from,
                                                  const CIncrementalMemDataObject& to, CIncrementalMemDataObject& out) {
    // Accepts either direction: a redo goes from the reference to its successor, an undo goes
    // back. Between unrelated snapshots, equal values would sit in different buffers and look
    // changed. `out` is expected to be empty, since its items are not cleared here.
    if (to.GetReference() != &from && from.GetReference() != &to)
        return false;

    // In a difference a missing item means "keep it", so a removal can only be told by a complete level.
    const bool mustBeComplete = !to.HasAllNamesOf(from);
    out.m_changed = false;
    // From {a, b} to {a, c} with a shared, b is gone, so a and c are both stored whole and
    // `HasChanged` stays false. From {a, b} to {a, b, c} with a and b shared, only c is stored and
    // `HasChanged` becomes true.
    for (const auto& [name, item] : to.m_items)
        out.AddDifference(name, mustBeComplete ? nullptr : from.Find(name.c_str()), item);
    return true;
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object) {
    // Removed first because `emplace` does not replace an item, and so that a failed write leaves
    // no old value behind.
    RemoveItem(name);
    const Item reference = FindInReference(name);
    auto buffer = std::make_shared<CIncrementalDataBuffer>(m_context);
    bool unchanged = false;
    const bool written = buffer->SetObject(object, reference.get(), unchanged);
    m_allShared &= unchanged;
    // `unchanged` implies that the reference has this item, so the shared pointer stored is never
    // null. The new buffer is then dropped.
    if (written)
        m_items.emplace(name, unchanged ? reference : buffer);
    return written;
}

void CIncrementalMemDataObject::Clear() {
    m_items.clear();
    m_allShared = false;
}

// The watcher tells when the reference has been destroyed, for example as the oldest history
// entry, so the raw pointer is not handed out after that.
const CIncrementalMemDataObject* CIncrementalMemDataObject::GetReference() const {
    return m_referenceLifetime.expired() ? nullptr : m_reference;
}

void CIncrementalMemDataObject::SetReference(const CIncrementalMemDataObject* reference) {
    m_reference = reference;
    m_referenceLifetime = reference ? reference->m_lifetime.Watch() : Core::CLifetime::Watcher();
    m_allShared = false;
}

// Sharing alone is not enough: if the reference has a and b and only an equal a was written,
// everything is shared, yet b was removed. Without a living reference the answer is false.
bool CIncrementalMemDataObject::IsUnchanged() const {
    return m_allShared && GetReference() && HasAllNamesOf(*GetReference());
}

CIncrementalMemDataObject::Item CIncrementalMemDataObject::FindInReference(const char* name) const {
    return GetReference() ? GetReference()->Find(name) : nullptr;
}

bool CIncrementalMemDataObject::HasAllNamesOf(const CIncrementalMemDataObject& other) const {
    return std::ranges::all_of(other.m_items, [this](const auto& entry) { return m_items.contains(entry.first); });
}

// Compares buffers by identity. An item left out sets `m_changed`, which tells readers that
// missing names mean "keep it".
void CIncrementalMemDataObject::AddDifference(const std::string& name, const Item& from, const Item& to) {
    if (from == to) {
        m_changed = true;
        return;
    }
    // Stores the complete item first, so the early returns below leave a valid result; a nested
    // difference replaces it only when one can be computed.
    m_items.insert_or_assign(name, to);
    if (!from || !from->GetNestedSnapshot() || !to->GetNestedSnapshot())
        return;

    auto difference = std::make_unique<CIncrementalMemDataObject>(m_context);
    if (!ComputeDifference(*from->GetNestedSnapshot(), *to->GetNestedSnapshot(), *difference))
        return;
    // An omission at a deeper level marks this level too, so `HasChanged` at the top also covers
    // nested items.
    m_changed |= difference->HasChanged();
    auto buffer = std::make_shared<CIncrementalDataBuffer>(m_context);
    buffer->Attach(std::move(difference));
    m_items.insert_or_assign(name, std::move(buffer));
}

} // namespace Quarx::Serialization
