/*
 * Puts an int interface over std::vector, with sizes passing through one clamp that turns negative
 * counts into 0. Indexes are not checked, and iteration uses plain pointers, which a reallocation
 * invalidates.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Quarx::Core {

/// A plain array of values. Unlike the dynamic vectors it destroys surplus items and value-initialises new ones.
/// Nothing is allocated while the count stays within the reserved capacity.
template <class T>
class Array {
public:
    using value_type = T;

    Array() = default;
    // Parentheses matter for numbers: Array<int>(3) holds three zeros, while Array<int>{3} picks
    // the list constructor and holds a single 3.
    explicit Array(int count) : m_items(ToSize(count)) {}
    Array(std::initializer_list<T> items) : m_items(items) {}

    void Resize(int count) { m_items.resize(ToSize(count)); }
    // The fill goes only into added items; those already present keep their values.
    void Resize(int count, const T& fill) { m_items.resize(ToSize(count), fill); }
    void Reserve(int capacity) { m_items.reserve(ToSize(capacity)); }
    void Clear() { m_items.clear(); }
    // The returned reference lasts until the storage next moves.
    T& Append(T value) { return m_items.emplace_back(std::move(value)); }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCapacity() const { return static_cast<int>(m_items.capacity()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }
    T& operator[](int index) { return m_items[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }
    T* begin() { return GetData(); }
    T* end() { return GetData() + GetCount(); }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + GetCount(); }

    bool operator==(const Array& other) const { return m_items == other.m_items; }

private:
    // Without the clamp, -1 would convert to a huge unsigned size.
    static std::size_t ToSize(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

    std::vector<T> m_items;
};

} // namespace Quarx::Core
