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
    explicit Array(int count) : items_(ToSize(count)) {}
    Array(std::initializer_list<T> items) : items_(items) {}

    void Resize(int count) { items_.resize(ToSize(count)); }
    void Resize(int count, const T& fill) { items_.resize(ToSize(count), fill); }
    void Reserve(int capacity) { items_.reserve(ToSize(capacity)); }
    void Clear() { items_.clear(); }
    T& Append(T value) { return items_.emplace_back(std::move(value)); }

    int GetCount() const { return static_cast<int>(items_.size()); }
    int GetCapacity() const { return static_cast<int>(items_.capacity()); }
    bool IsEmpty() const { return items_.empty(); }
    T* GetData() { return items_.data(); }
    const T* GetData() const { return items_.data(); }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    T* begin() { return GetData(); }
    T* end() { return GetData() + GetCount(); }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + GetCount(); }

    bool operator==(const Array& other) const { return items_ == other.items_; }

private:
    static std::size_t ToSize(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

    std::vector<T> items_;
};

} // namespace Quarx::Core
