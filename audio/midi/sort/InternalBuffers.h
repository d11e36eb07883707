#pragma once

#include "audio/midi/sort/Runs.h"

#include <iterator>

namespace Quarx::Audio::MIDI::Sorting {

/// The partition point of a range in which about `expectedStops` such searches will stop.
template <class Iterator, class Predicate>
Iterator Gallop(Iterator first, Iterator last, size_t expectedStops, Predicate isBefore) {
    const std::ptrdiff_t skip = std::max<std::ptrdiff_t>((last - first) / expectedStops, 1);
    while (last - first > skip && isBefore(first[skip - 1]))
        first += skip;
    return std::partition_point(first, first + std::min(skip, last - first), isBefore);
}

template <class Iterator, class Less>
Iterator FindNextDistinct(Iterator item, Iterator last, size_t stillWanted, Less less) {
    return Gallop(item + 1, last, stillWanted, [&](const auto& other) { return !less(*item, other); });
}

/// Scratch space for one level of in-place merging, borrowed from the array itself. Distinct items can be shuffled and
/// put back without harm to stability, so some are pulled to the start of a left run or to the end of a right one.
template <class T, class Less>
class TInternalBuffers {
public:
    /// Looks for `size` items as tags and, if wanted, as many for merging; it may find fewer.
    TInternalBuffers(TRunIterator<T> runs, size_t size, bool wantMergeBuffer, Less less) : m_less(less) {
        Find(runs, size, wantMergeBuffer);
        for (const SPull& pull : m_pulls) {
            const std::span<T> buffer = pull.GetBuffer();
            Orient(pull.run, pull.toEnd,
                   [&](auto first, auto last, auto order) { Pull(first, last, pull.count, order); });
            (m_tags.empty() ? m_tags : m_mergeBuffer) = buffer;
        }
        if (m_tags.size() == 2 * size) {
            m_mergeBuffer = m_tags.last(size);
            m_tags = m_tags.first(size);
        }
    }

    /// In order, and never empty.
    std::span<T> GetTags() const { return m_tags; }
    std::span<T> GetMergeBuffer() const { return m_mergeBuffer; }

    /// The run without the items that were pulled out of it.
    std::span<T> Exclude(std::span<T> run) const {
        for (const SPull& pull : m_pulls) {
            if (pull.run.data() == run.data())
                return run.subspan(pull.toEnd ? 0 : pull.count, run.size() - pull.count);
        }
        return run;
    }

    /// Returns the items to their places, once the pairs are merged.
    void Redistribute() {
        for (T* item = m_mergeBuffer.data(); item != EndOf(m_mergeBuffer); ++item)
            std::rotate(std::upper_bound(m_mergeBuffer.data(), item, *item, m_less), item, item + 1);
        if (m_pulls[1].pair.data() == m_pulls[0].pair.data())
            m_pulls[0].pair = m_pulls[0].pair.first(m_pulls[0].pair.size() - m_pulls[1].count);
        for (const SPull& pull : m_pulls)
            Orient(pull.pair, pull.toEnd,
                   [&](auto first, auto last, auto order) { Spread(first, last, pull.count, order); });
    }

private:
    struct SPull {
        std::span<T> GetBuffer() const { return toEnd ? run.last(count) : run.first(count); }

        std::span<T> pair;
        std::span<T> run;
        bool toEnd = false;
        size_t count = 0;
    };

    /// Work at the end of a range is work at the start of its mirror image.
    template <class Work>
    auto Orient(std::span<T> range, bool mirrored, Work work) const {
        if (mirrored)
            return work(range.rbegin(), range.rend(), [this](const T& a, const T& b) { return m_less(b, a); });
        return work(range.begin(), range.end(), m_less);
    }

    void Find(TRunIterator<T> runs, size_t size, bool wantMergeBuffer) {
        size_t wanted = wantMergeBuffer && 2 * size <= runs.GetLength() ? 2 * size : size;
        SPull* open = &m_pulls[0];
        for (runs.First(); !runs.IsEnd();) {
            const std::span<T> a = runs.TakeRun();
            const std::span<T> b = runs.TakeRun();
            for (SPull candidate : {SPull{{a.data(), EndOf(b)}, a, false}, SPull{{a.data(), EndOf(b)}, b, true}}) {
                candidate.count = Orient(candidate.run, candidate.toEnd, [&](auto first, auto last, auto order) {
                    return CountDistinct(first, last, wanted, order);
                });
                const bool isFirst = open == &m_pulls[0];
                if (candidate.count >= size || (isFirst && candidate.count > open->count))
                    *open = candidate;
                if (candidate.count < size)
                    continue;
                if (!isFirst || !wantMergeBuffer || candidate.count == 2 * size)
                    return;
                open = &m_pulls[1];
                wanted = size;
            }
        }
    }

    static size_t CountDistinct(auto item, auto last, size_t wanted, auto less) {
        size_t count = 1;
        while (count < wanted && (item = FindNextDistinct(item, last, wanted - count, less)) != last)
            ++count;
        return count;
    }

    /// Rolls the items found so far up to each next one, and then all of them back to the start.
    static void Pull(auto first, auto last, size_t count, auto less) {
        if (count == 0)
            return;
        auto found = first;
        for (size_t have = 1; have < count; ++have)
            found = std::rotate(found, found + have, FindNextDistinct(found + (have - 1), last, count - have, less));
        std::rotate(first, found, found + count);
    }

    /// Puts each of the first `count` items before the first of the rest that is not less.
    static void Spread(auto first, auto last, size_t count, auto less) {
        for (; count > 0; --count) {
            const auto place =
                Gallop(first + count, last, 2 * count, [&](const T& item) { return less(item, *first); });
            first = std::rotate(first, first + count, place) + 1;
        }
    }

    Less m_less;
    std::array<SPull, 2> m_pulls;
    std::span<T> m_tags;
    std::span<T> m_mergeBuffer;
};

} // namespace Quarx::Audio::MIDI::Sorting
