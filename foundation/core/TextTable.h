#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/TextHash.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quarx::CoreUtilities {

/// [owner] A hash table that owns its text keys, for tables of many entries that are looked up far more often than
/// removed. The entries lie side by side in blocks, in the order of their addition, and an array of slots holds the
/// hash of each key with its position, probed in turn from the hash: a look-up reads one slot or a few neighbours and
/// then the one entry whose hash matches, where a node-based map would follow pointers through scattered nodes. The
/// blocks are small, so that growing never copies the entries into fresh memory. Removing an entry moves the last one
/// into its place, so the order of iteration is that of addition only until the first removal; the text of a key never
/// moves. Keys that are looked up are not null.
///
/// Keys come from skins and states, so that a chosen set of them must not make each addition walk all the others.
/// Each table hashes with a seed of its own (`KeyHash::Hash(text, seed)`), and where an addition still finds a run
/// longer than `kMaxProbe`, it draws another seed and places every entry anew, at most `kMaxReseeds` times.
template <class Value, class KeyHash = CSeededCharHash>
class TTextTable {
public:
    /// In slots, from the one where a key's hash points to the one that holds it. Random keys reach some 35 among a
    /// million entries, and 50 among four million.
    static constexpr std::size_t kMaxProbe = 64;
    /// Between two clears. Where every seed gives long runs the keys share whole hashes, which no seed changes.
    static constexpr int kMaxReseeds = 4;

    using Entry = std::pair<Core::CCharString, Value>;
    using Entries = std::deque<Entry>;

    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_store ? m_store->entries.size() : 0; }
    /// A table without entries may have no store: value-initialised iterators compare equal, so it visits nothing.
    auto begin() { return m_store ? m_store->entries.begin() : typename Entries::iterator(); }
    auto end() { return m_store ? m_store->entries.end() : typename Entries::iterator(); }
    auto begin() const { return m_store ? m_store->entries.cbegin() : typename Entries::const_iterator(); }
    auto end() const { return m_store ? m_store->entries.cend() : typename Entries::const_iterator(); }
    Entry& back() { return m_store->entries.back(); }

    void clear() {
        m_store.reset();
        m_slots.clear();
        m_reseeds = 0;
    }

    /// Room for that many entries without growing the slots.
    void reserve(std::size_t count) {
        if (count * 2 > m_slots.size())
            Rebuild(count);
    }

    Value* Find(const char* key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value* Find(const char* key) const {
        if (m_slots.empty())
            return nullptr;
        const SSlot& slot = m_slots[FindSlot(key, KeyHash::Hash(key, m_seed))];
        return slot.position ? &m_store->entries[slot.position - 1].second : nullptr;
    }

    bool contains(const char* key) const { return Find(key) != nullptr; }

    /// Adds the key with the value, which is moved from only then. Otherwise answers the entry that has the key.
    std::pair<Entry&, bool> TryEmplace(Core::CCharString key, Value&& value) {
        // The seed is drawn with the first slots, which the hash needs.
        if (m_slots.empty())
            Rebuild(size() + 1);
        std::uint32_t hash = KeyHash::Hash(key, m_seed);
        const std::uint32_t position = m_slots[FindSlot(key, hash)].position;
        if (position)
            return {m_store->entries[position - 1], false};
        if ((size() + 1) * 2 > m_slots.size()) {
            Rebuild(size() + 1);
            hash = KeyHash::Hash(key, m_seed);
        }
        if (!m_store)
            m_store = std::make_unique<SStore>();
        m_store->entries.emplace_back(std::move(key), std::move(value));
        m_store->hashes.push_back(hash);
        if (Place(hash, static_cast<std::uint32_t>(size())) > kMaxProbe)
            Reseed();
        return {m_store->entries.back(), true};
    }

    /// The longest run that a look-up of a present key walks, in slots; for statistics. Reads every slot.
    std::size_t GetLongestProbe() const {
        std::size_t longest = 0;
        for (std::size_t index = 0; index < m_slots.size(); ++index) {
            if (m_slots[index].position)
                longest = std::max(longest, (index - (m_slots[index].hash & Mask())) & Mask());
        }
        return longest;
    }

    /// Removes the entry and answers its value; nothing for an unknown key.
    std::optional<Value> Extract(const char* key) {
        if (m_slots.empty())
            return std::nullopt;
        const std::size_t slot = FindSlot(key, KeyHash::Hash(key, m_seed));
        if (!m_slots[slot].position)
            return std::nullopt;
        const std::size_t position = m_slots[slot].position - 1;
        Unlink(slot);
        Entries& entries = m_store->entries;
        std::vector<std::uint32_t>& hashes = m_store->hashes;
        std::optional<Value> value(std::move(entries[position].second));
        const std::size_t last = entries.size() - 1;
        if (position != last) {
            m_slots[SlotOfPosition(last)].position = static_cast<std::uint32_t>(position + 1);
            entries[position] = std::move(entries[last]);
            hashes[position] = hashes[last];
        }
        entries.pop_back();
        hashes.pop_back();
        return value;
    }

private:
    /// `position` is the entry's index plus one, and 0 in a free slot.
    struct SSlot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;
    };

    std::size_t Mask() const { return m_slots.size() - 1; }

    /// The slot of the key, or the free slot where its probe ends.
    std::size_t FindSlot(const char* key, std::uint32_t hash) const {
        for (std::size_t index = hash & Mask();; index = (index + 1) & Mask()) {
            const SSlot& slot = m_slots[index];
            if (!slot.position || (slot.hash == hash && CCharEquals()(m_store->entries[slot.position - 1].first, key)))
                return index;
        }
    }

    std::size_t SlotOfPosition(std::size_t position) const {
        std::size_t index = m_store->hashes[position] & Mask();
        while (m_slots[index].position != position + 1)
            index = (index + 1) & Mask();
        return index;
    }

    /// Answers how far the slot lies from where the hash points.
    std::size_t Place(std::uint32_t hash, std::uint32_t position) {
        const std::size_t home = hash & Mask();
        std::size_t index = home;
        while (m_slots[index].position)
            index = (index + 1) & Mask();
        m_slots[index] = {hash, position};
        return (index - home) & Mask();
    }

    /// At most half the slots are taken, so that probes stay short. The first slots draw the seed.
    void Rebuild(std::size_t count) {
        constexpr std::size_t kLeastSlots = 16;
        if (m_slots.empty() && m_reseeds == 0)
            m_seed = KeyHash::DrawSeed();
        m_slots.assign(std::bit_ceil(std::max(kLeastSlots, count * 2)), SSlot{});
        std::size_t longest = 0;
        for (std::size_t position = 0; position < size(); ++position)
            longest = std::max(longest, Place(m_store->hashes[position], static_cast<std::uint32_t>(position + 1)));
        if (longest > kMaxProbe)
            Reseed();
    }

    /// Hashes every key again under a new seed, which reads them all; rare enough to cost nothing in the mean.
    void Reseed() {
        if (m_reseeds == kMaxReseeds)
            return;
        ++m_reseeds;
        m_seed = KeyHash::DrawSeed();
        for (std::size_t position = 0; position < size(); ++position)
            m_store->hashes[position] = KeyHash::Hash(m_store->entries[position].first, m_seed);
        Rebuild(m_slots.size() / 2);
    }

    /// Frees the slot and moves back each following slot of the run whose probe passes over it.
    void Unlink(std::size_t hole) {
        for (std::size_t index = (hole + 1) & Mask(); m_slots[index].position; index = (index + 1) & Mask()) {
            const std::size_t home = m_slots[index].hash & Mask();
            if (((index - home) & Mask()) >= ((index - hole) & Mask())) {
                m_slots[hole] = m_slots[index];
                hole = index;
            }
        }
        m_slots[hole] = SSlot{};
    }

    /// Made with the first entry: an empty deque already takes blocks of its own, and many tables stay empty.
    struct SStore {
        Entries entries;
        std::vector<std::uint32_t> hashes; // of each entry, so that growing reads no key
    };

    std::vector<SSlot> m_slots;
    std::unique_ptr<SStore> m_store;
    std::uint32_t m_seed = 0;
    int m_reseeds = 0;
};

} // namespace Quarx::CoreUtilities
