#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Quarx::Platform::Host {

/// Gives objects ids, from 1 and never the same twice, and finds them again. It does not own them.
/// `Find` neither waits nor allocates, so the audio thread can reach its instance while others come and go.
template <class T>
class TIDTable {
public:
    TIDTable() = default;
    TIDTable(const TIDTable&) = delete;
    TIDTable& operator=(const TIDTable&) = delete;

    ~TIDTable() {
        for (SEntry* entry = m_first; entry;) {
            SEntry* next = entry->next;
            delete entry;
            entry = next;
        }
    }

    int32_t Add(T* object) {
        const std::lock_guard lock(m_mutex);
        SEntry* entry = FindEntry(kFree);
        if (!entry) {
            entry = new SEntry{.next = m_first};
            m_first = entry;
        }
        entry->object = object;
        entry->id = ++m_lastID;
        return m_lastID;
    }

    /// Answers the object that had the id, or null.
    T* Remove(int32_t id) {
        const std::lock_guard lock(m_mutex);
        T* object = Find(id);
        if (object)
            FindEntry(id)->id = kFree;
        return object;
    }

    T* Find(int32_t id) const {
        const SEntry* entry = id == kFree ? nullptr : FindEntry(id);
        T* object = entry ? entry->object.load() : nullptr;
        // The entry may have gone to another object meanwhile.
        return entry && entry->id == id ? object : nullptr;
    }

    std::vector<T*> GetAll() const {
        const std::lock_guard lock(m_mutex);
        std::vector<T*> objects;
        for (const SEntry* entry = m_first; entry; entry = entry->next) {
            if (entry->id != kFree)
                objects.insert(objects.begin(), entry->object);
        }
        return objects;
    }

private:
    static constexpr int32_t kFree = 0;

    /// Entries are used again but never freed, so a reader cannot be left on a dead one.
    struct SEntry {
        std::atomic<int32_t> id = kFree;
        std::atomic<T*> object = nullptr;
        SEntry* const next;
    };

    SEntry* FindEntry(int32_t id) const {
        SEntry* entry = m_first;
        while (entry && entry->id != id)
            entry = entry->next;
        return entry;
    }

    mutable std::mutex m_mutex;
    std::atomic<SEntry*> m_first = nullptr;
    int32_t m_lastID = 0;
};

} // namespace Quarx::Platform::Host
