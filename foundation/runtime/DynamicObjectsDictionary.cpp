/*
 * Stores objects by identifier in a table of holders that know whether they own their object.
 * Additions are announced after the entry is stored, and all removals go through `Extract`, which
 * announces first and unlinks afterwards. The holder it returns then decides the object's fate:
 * dropping it ends ownership, detaching it hands the object to the caller.
 */
#include "foundation/runtime/DynamicObjectsDictionary.h"

#include "foundation/core/StdIterator.h"
#include "foundation/system/MessageLog.h"

namespace Quarx::AppEngine {

using namespace Containers;
using Runtime::IDynamicObject;

namespace {

struct CDicoConverter {
    IDynamicObject& operator()(auto& entry) const { return *entry.second; }
};

} // namespace

// The body runs while the table and the events still exist, so listeners can still use the
// dictionary during these last removals.
CDynamicObjectsDictionary::~CDynamicObjectsDictionary() {
    Clear();
}

// Reads the newest entry afresh each time and stops only at an empty table, so entries that a
// listener adds meanwhile are removed too.
void CDynamicObjectsDictionary::Clear() {
    // From the newest entry, which leaves the others where they are.
    while (!m_entries.empty())
        Extract(m_entries.back().first);
}

bool CDynamicObjectsDictionary::AddEntry(const char* id, IDynamicObject* object, bool owned) {
    Holder holder(object, owned);
    const auto [position, added] = m_entries.TryEmplace(id, std::move(holder));
    if (added) {
        // The event carries the table's own key, not the caller's pointer.
        Entry entry{position.first, object};
        m_entryAdded.Notify(entry);
    } else if (m_log) {
        m_log->AddMessage(Core::IMessageLog::kError,
                          Core::CCharString("'") + id +
                              "' : this object identifier already exists, use another identifier.");
    }
    return added;
}

IDynamicObject* CDynamicObjectsDictionary::DetachEntry(const char* id, int* owned) {
    auto entry = Extract(id);
    if (!entry)
        return nullptr;
    // Ownership is read before `Detach` takes the object out of the holder.
    if (owned)
        *owned = entry->IsOwned() ? 1 : 0;
    return entry->Detach();
}

void CDynamicObjectsDictionary::RemoveEntry(const char* id) {
    Extract(id);
}

// An object added under a null identifier is found with the empty text, not with null.
IDynamicObject* CDynamicObjectsDictionary::FindObject(const char* id) const {
    const Holder* const holder = id ? m_entries.Find(id) : nullptr;
    return holder ? holder->Get() : nullptr;
}

std::unique_ptr<IIterator<IDynamicObject>> CDynamicObjectsDictionary::GetIterator() {
    return std::make_unique<TStdIterator<IDynamicObject, Entries, CDicoConverter>>(m_entries);
}

std::unique_ptr<IConstIterator<IDynamicObject>> CDynamicObjectsDictionary::GetConstIterator() const {
    return std::make_unique<TStdConstIterator<IDynamicObject, Entries, CDicoConverter>>(m_entries);
}

std::unique_ptr<IConstValueIterator<const char*>> CDynamicObjectsDictionary::GetIdIterator() const {
    return std::make_unique<TStdConstValueIterator<const char*, Entries, TStdPairFirstValueAccess>>(m_entries);
}

auto CDynamicObjectsDictionary::Extract(const char* id) -> std::optional<Holder> {
    if (!id || !m_entries.contains(id))
        return std::nullopt;

    // A listener may change the dictionary, so the identifier is copied and the entry is looked up anew.
    const Core::CCharString key = id;
    // The id points into the local `key`, so it stays valid if a listener makes the table move its
    // entries, but not after this call.
    Entry entry{key, FindObject(key)};
    m_entryRemoved.Notify(entry);
    return m_entries.Extract(key);
}

} // namespace Quarx::AppEngine
