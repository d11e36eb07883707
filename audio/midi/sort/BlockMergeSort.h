/*
 * Sorts short runs first and then merges neighbours level by level until one run is left. The run
 * length picks the method for each level: four runs at once through the cache, pairs with the left
 * run cached, or blocks with buffers borrowed from the array. Each method walks the same run
 * iterator from its start, and the outer loop moves it on to the next level.
 */
#pragma once

#include "audio/midi/sort/BlockMerger.h"
#include "audio/midi/sort/InternalBuffers.h"

#include <cmath>

namespace Quarx::Audio::MIDI {
namespace Sorting {

/// Merges two sorted runs into other memory, and answers the result.
template <class T, class Less>
std::span<T> MergeTo(T* out, std::span<T> a, std::span<T> b, Less less) {
    // Only a strict less may put b first; with equal items at the ends, a has to stay in front to
    // keep the sort stable. Neither run may be empty.
    if (less(b.back(), a.front()))
        return {out, std::ranges::copy(a, std::ranges::copy(b, out).out).out};
    if (less(b.front(), a.back()))
        return {out, std::merge(a.begin(), a.end(), b.begin(), b.end(), out, less)};
    return {out, std::ranges::copy(b, std::ranges::copy(a, out).out).out};
}

/// Does two levels at once: four runs go into the cache as two, and come back as one.
template <class T, class Less>
void MergeQuadruples(TRunIterator<T>& runs, std::span<T> cache, Less less) {
    const auto isDescent = [&](std::span<T> a, std::span<T> b) { return less(b.front(), a.back()); };
    for (runs.First(); !runs.IsEnd();) {
        // Braces evaluate their items from left to right, so the runs arrive in array order.
        const std::array group{runs.TakeRun(), runs.TakeRun(), runs.TakeRun(), runs.TakeRun()};
        if (std::ranges::adjacent_find(group, isDescent) == group.end())
            continue;
        const std::span<T> left = MergeTo(cache.data(), group[0], group[1], less);
        const std::span<T> right = MergeTo(EndOf(left), group[2], group[3], less);
        // Writing over the four runs loses nothing, because all their items are in the cache by
        // now.
        MergeTo(group[0].data(), left, right, less);
    }
    // This level is extra; the caller's loop then steps over the second one.
    runs.NextLevel();
}

template <class T, class Less>
void MergePairsThroughCache(TRunIterator<T>& runs, std::span<T> cache, Less less) {
    for (runs.First(); !runs.IsEnd();) {
        const std::span<T> a = runs.TakeRun();
        const std::span<T> b = runs.TakeRun();
        if (OrderWithoutMerging(a, b, less))
            continue;
        // Only the left run has to fit in the cache. Its copies are assigned back, not swapped, as
        // the cache need not keep them.
        std::ranges::copy(a, cache.begin());
        MergeIntoGap(cache.first(a.size()), b, less, [](const T& from, T& to) { to = from; });
    }
}

template <class T, class Less>
void MergePairsByBlocks(TRunIterator<T>& runs, std::span<T> cache, Less less) {
    const size_t length = runs.GetLength();
    const auto idealBlockSize = static_cast<size_t>(std::sqrt(length));
    TInternalBuffers<T, Less> buffers(runs, length / idealBlockSize + 1, idealBlockSize > cache.size(), less);
    // A run must not have more blocks than tags. For a length of 1024, 33 tags are sought and give
    // blocks of 32; if only 4 distinct items turn up, blocks grow to 257.
    const size_t blockSize = length / buffers.GetTags().size() + 1;
    TBlockMerger<T, Less> merger(cache, buffers.GetTags(), buffers.GetMergeBuffer(), blockSize, less);
    for (runs.First(); !runs.IsEnd();) {
        const std::span<T> a = buffers.Exclude(runs.TakeRun());
        const std::span<T> b = buffers.Exclude(runs.TakeRun());
        if (!a.empty() && !b.empty() && !OrderWithoutMerging(a, b, less))
            merger.Merge(a, b);
    }
    // Has to wait for the last pair, since the merges use the pulled items as tags and swap space.
    buffers.Redistribute();
}

} // namespace Sorting

/// A stable sort in O(n log n) whose only extra memory is `CacheSize` items on the stack. `less` is a strict weak
/// order.
template <size_t CacheSize, class T, class Less>
void BlockMergeSort(T* first, T* last, Less less) {
    const std::span<T> items(first, last);
    if (items.size() < Sorting::kMaxFirstRun) {
        Sorting::SortShortRun(items, less);
        return;
    }
    Sorting::TRunIterator<T> runs(items);
    while (!runs.IsEnd())
        Sorting::SortShortRun(runs.TakeRun(), less);

    std::array<T, CacheSize> storage;
    const std::span<T> cache(storage);
    do {
        // The + 1 below leaves room for runs one item longer than this. With a cache of 512, a
        // length of 127 can still go four at a time, but 128 cannot.
        const size_t length = runs.GetLength();
        if (length >= CacheSize)
            Sorting::MergePairsByBlocks(runs, cache, less);
        else if ((length + 1) * 4 <= CacheSize && length * 4 <= items.size())
            Sorting::MergeQuadruples(runs, cache, less);
        else
            Sorting::MergePairsThroughCache(runs, cache, less);
    } while (runs.NextLevel());
}

} // namespace Quarx::Audio::MIDI
