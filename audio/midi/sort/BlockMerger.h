#pragma once

#include "audio/midi/sort/Runs.h"

namespace Quarx::Audio::MIDI::Sorting {

/// Merges two runs that are too long for the cache. The left one is cut into blocks that roll through the right one;
/// each is dropped where it belongs and merged with the items up to the next.
template <class T, class Less>
class TBlockMerger {
public:
    /// There is a tag for every block of a run. The merge buffer is empty or holds a block.
    TBlockMerger(std::span<T> cache, std::span<T> tags, std::span<T> mergeBuffer, size_t blockSize, Less less)
        : m_cache(cache), m_tags(tags), m_mergeBuffer(mergeBuffer), m_blockSize(blockSize), m_less(less) {}

    void Merge(std::span<T> a, std::span<T> b) {
        m_dropped = a.first(a.size() % m_blockSize);
        m_rolling = a.subspan(m_dropped.size());
        m_passed = m_rolling.first(0);
        TagBlocks();
        SetAside(m_dropped);
        while (!m_rolling.empty()) {
            const auto ahead = static_cast<size_t>(EndOf(b) - EndOf(m_rolling));
            if (ahead == 0 || (!m_passed.empty() && !m_less(m_passed.back(), *m_nextTag)))
                DropBlock();
            else
                RollPast(std::min(ahead, m_blockSize));
        }
        MergeDroppedUpTo(EndOf(b));
    }

private:
    /// Rolling shuffles the blocks, so each trades its first item for a tag that tells its rank.
    void TagBlocks() {
        m_nextTag = m_tags.data();
        for (size_t block = 0; block * m_blockSize < m_rolling.size(); ++block)
            std::swap(m_rolling[block * m_blockSize], m_tags[block]);
    }

    void RollPast(size_t count) {
        T* const front = m_rolling.data();
        if (count == m_blockSize)
            std::swap_ranges(front, front + count, EndOf(m_rolling));
        else
            std::rotate(front, EndOf(m_rolling), EndOf(m_rolling) + count);
        m_passed = {front, count};
        m_rolling = {front + count, m_rolling.size()};
    }

    void DropBlock() {
        T* const split = std::lower_bound(m_passed.data(), EndOf(m_passed), *m_nextTag, m_less);
        const auto remaining = static_cast<size_t>(EndOf(m_passed) - split);
        const std::span<T> block = BringFirstBlockToFront();
        MergeDroppedUpTo(split);

        // What a block leaves behind when it is set aside need not stay in order.
        if (SetAside(block))
            std::swap_ranges(split, split + remaining, EndOf(block) - remaining);
        else
            std::rotate(split, block.data(), EndOf(block));
        m_dropped = {split, m_blockSize};
        m_passed = {EndOf(m_dropped), remaining};
        m_rolling = m_rolling.subspan(m_blockSize);
    }

    std::span<T> BringFirstBlockToFront() {
        const std::span<T> front = m_rolling.first(m_blockSize);
        T* first = front.data();
        for (T* block = EndOf(front); block != EndOf(m_rolling); block += m_blockSize) {
            if (m_less(*block, *first))
                first = block;
        }
        if (first != front.data())
            std::swap_ranges(front.begin(), front.end(), first);
        std::swap(front[0], *m_nextTag++);
        return front;
    }

    /// False when there is no room anywhere.
    bool SetAside(std::span<T> block) {
        if (block.size() <= m_cache.size())
            std::ranges::copy(block, m_cache.begin());
        else if (!m_mergeBuffer.empty())
            std::ranges::swap_ranges(block, m_mergeBuffer);
        else
            return false;
        return true;
    }

    void MergeDroppedUpTo(T* last) {
        const size_t size = m_dropped.size();
        const std::span<T> following(EndOf(m_dropped), last);
        if (size <= m_cache.size())
            MergeIntoGap(m_cache.first(size), following, m_less, [](const T& from, T& to) { to = from; });
        else if (!m_mergeBuffer.empty())
            MergeIntoGap(m_mergeBuffer.first(size), following, m_less, [](T& from, T& to) { std::swap(from, to); });
        else
            MergeInPlace(m_dropped.data(), following.data(), last, m_less);
    }

    std::span<T> m_cache;
    std::span<T> m_tags;
    std::span<T> m_mergeBuffer;
    size_t m_blockSize;
    Less m_less;

    std::span<T> m_dropped; ///< The place of the left block that waits for its merge.
    std::span<T> m_passed;  ///< The items of the right run that the blocks last rolled past.
    std::span<T> m_rolling;
    T* m_nextTag = nullptr; ///< Holds the first item of the block that drops next.
};

} // namespace Quarx::Audio::MIDI::Sorting
