#pragma once

#include <algorithm>
#include <bit>
#include <vector>

namespace Quarx::Core {

/// The last values that were written. The capacity is a power of two, and starts as 1.
template <class T>
class TCircularBuffer {
public:
    int GetCount() const { return static_cast<int>(m_values.size()); }

    /// Makes room for at least that many values. When that changes the capacity, the buffer is cleared.
    void Resize(int count) {
        const std::size_t capacity = count <= 0 ? 1 : std::bit_ceil(static_cast<std::size_t>(std::max(count, 2)));
        if (capacity != m_values.size()) {
            m_values = std::vector<T>(capacity);
            m_next = 0;
        }
    }

    void Clear() { std::ranges::fill(m_values, T()); }

    void Write(T value) { m_values[Wrap(m_next++)] = value; }
    /// An age of 1 is the value written last; the oldest has the capacity as its age.
    T Read(int age) const { return m_values[Wrap(m_next - static_cast<std::size_t>(age))]; }

private:
    std::size_t Wrap(std::size_t position) const { return position & (m_values.size() - 1); }

    std::vector<T> m_values = std::vector<T>(1);
    std::size_t m_next = 0;
};

} // namespace Quarx::Core
