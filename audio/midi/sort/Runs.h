#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <numeric>
#include <span>
#include <string_view>

namespace Quarx::Audio::MIDI::Sorting {

constexpr size_t kShortestRun = 4;
constexpr size_t kMaxFirstRun = 8;

/// Cuts an array of at least four items into a power of two of runs whose lengths differ by one at most.
/// The first level's runs hold 4 to 8 items; each further level's are the pairs of the level before.
template <class T>
class TRunIterator {
public:
    explicit TRunIterator(std::span<T> items)
        : m_items(items), m_denominator(std::bit_floor(items.size()) / kShortestRun),
          m_step(items.size() / m_denominator), m_fractionStep(items.size() % m_denominator) {}

    /// Runs are this long, or one longer.
    size_t GetLength() const { return m_step; }

    void First() { m_position = m_fraction = 0; }
    bool IsEnd() const { return m_position >= m_items.size(); }

    std::span<T> TakeRun() {
        const size_t start = m_position;
        Add(m_position, m_fraction);
        return m_items.subspan(start, m_position - start);
    }

    /// False when one run would hold everything.
    bool NextLevel() {
        Add(m_step, m_fractionStep);
        return m_step < m_items.size();
    }

private:
    void Add(size_t& whole, size_t& fraction) const {
        whole += m_step;
        fraction += m_fractionStep;
        whole += fraction / m_denominator;
        fraction %= m_denominator;
    }

    std::span<T> m_items;
    size_t m_denominator;
    size_t m_step;
    size_t m_fractionStep;
    size_t m_position = 0;
    size_t m_fraction = 0;
};

/// Sorting networks by length; each word is a comparator of two positions.
inline constexpr std::string_view kNetworks[kMaxFirstRun + 1] = {
    "",
    "",
    "01",
    "01 12 01",
    "01 23 02 13 12",
    "01 34 24 23 14 03 02 13 12",
    "12 45 02 35 01 34 25 03 14 24 13 23",
    "12 34 56 02 35 46 01 45 26 04 15 03 25 13 24 23",
    "01 23 45 67 02 13 46 57 12 56 04 37 15 26 14 36 24 35 34"};

/// Sorts up to eight items. A network is not stable by itself, so ties are decided by where the items started.
template <class T, class Less>
void SortShortRun(std::span<T> run, Less less) {
    std::array<int, kMaxFirstRun> origins;
    std::iota(origins.begin(), origins.end(), 0);
    const std::string_view network = kNetworks[run.size()];
    for (size_t word = 0; word < network.size(); word += std::size("ij")) {
        const size_t i = network[word] - '0';
        const size_t j = network[word + 1] - '0';
        if (less(run[j], run[i]) || (origins[i] > origins[j] && !less(run[i], run[j]))) {
            std::swap(run[i], run[j]);
            std::swap(origins[i], origins[j]);
        }
    }
}

template <class T>
T* EndOf(std::span<T> run) {
    return run.data() + run.size();
}

/// Puts two neighbouring sorted runs in order when that takes no merge, and answers whether it did.
template <class T, class Less>
bool OrderWithoutMerging(std::span<T> a, std::span<T> b, Less less) {
    if (!less(b.back(), a.front()))
        return !less(b.front(), a.back());
    std::rotate(a.data(), b.data(), EndOf(b));
    return true;
}

/// Merges a run that was set aside with the run `b`, into the gap that it left before `b`.
/// `move(from, to)` carries one item over.
template <class T, class Less, class Move>
void MergeIntoGap(std::span<T> aside, std::span<T> b, Less less, Move move) {
    T* gap = b.data() - aside.size();
    T* nextOfB = b.data();
    for (T& item : aside) {
        while (nextOfB != EndOf(b) && less(*nextOfB, item))
            move(*nextOfB++, *gap++);
        move(item, *gap++);
    }
}

/// Merges [first, middle) with [middle, last) by rotations alone; quick when there are few distinct items.
template <class T, class Less>
void MergeInPlace(T* first, T* middle, T* last, Less less) {
    while (first != middle && middle != last) {
        T* const place = std::lower_bound(middle, last, *first, less);
        first = std::rotate(first, middle, place);
        middle = place;
        first = std::upper_bound(first, middle, *first, less);
    }
}

} // namespace Quarx::Audio::MIDI::Sorting
