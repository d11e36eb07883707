#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quarx::Core {

/// Grows by half, in multiples of four elements, up to the largest count.
struct CExpGrowthStrategy {
    static int GetCapacity(int count, int capacity) {
        if (count > capacity)
            return RoundUp(std::max<long long>(count, capacity + capacity / 2LL));
        return count < 2LL * capacity / 3 ? RoundUp(count) : capacity;
    }

private:
    static int RoundUp(long long count) {
        return static_cast<int>(std::min<long long>((count + 3) / 4 * 4, std::numeric_limits<int>::max()));
    }
};

/// Follows the count, tolerating `step` spare elements.
struct CStepGrowthStrategy {
    int step = 1;

    int GetCapacity(int count, int capacity) const {
        if (count > capacity)
            return std::max(count, capacity + step);
        return count < capacity - step ? count : capacity;
    }
};

/// Carries elements over to a new block by assignment.
template <class T>
struct TEqualOperatorCopier {
    static void Transfer(T* to, T* from, int count) { std::move(from, from + count, to); }
};

/// Carries elements over with one block copy, which is what assigning a range of plain data comes to.
template <class T>
struct TMemoryCopier : TEqualOperatorCopier<T> {
    static_assert(std::is_trivially_copyable_v<T>);
};

/// A growable array that drops its content when it reallocates, so T need not be assignable.
/// Elements exist for the whole capacity: those beyond the count keep their values until the block is replaced.
template <class T, class Growth = CStepGrowthStrategy>
class TNCDynamicVector {
public:
    using value_type = T;

    TNCDynamicVector() = default;
    explicit TNCDynamicVector(int count) : m_data(Allocate(count)), m_count(std::max(count, 0)), m_capacity(m_count) {}
    TNCDynamicVector(int count, const T* source) : TNCDynamicVector(count) {
        if (source)
            std::copy_n(source, m_count, m_data.get());
    }
    TNCDynamicVector(const TNCDynamicVector& other) : TNCDynamicVector(other.m_count, other.GetData()) {}
    TNCDynamicVector(TNCDynamicVector&& other) noexcept { Swap(other); }
    virtual ~TNCDynamicVector() = default;

    TNCDynamicVector& operator=(const TNCDynamicVector& other) {
        Assign(other);
        return *this;
    }
    TNCDynamicVector& operator=(TNCDynamicVector&& other) noexcept {
        TNCDynamicVector(std::move(other)).Swap(*this);
        return *this;
    }

    void Assign(const TNCDynamicVector& other, bool allowShrink = true) {
        if (this == &other)
            return;
        ChangeCount(other.m_count, allowShrink);
        std::copy_n(other.GetData(), m_count, m_data.get());
    }

    /// Allocates only to grow, or to give back spare capacity when `allowShrink` is set. A negative count is 0.
    virtual void Resize(int count, bool allowShrink = true) { ChangeCount(count, allowShrink); }

    /// Sets the count to 0 and keeps the storage.
    void Clear() { m_count = 0; }

    /// Takes over a `new[]` block of `count` elements.
    void Adopt(T* block, int count) {
        m_data.reset(block);
        m_count = m_capacity = count;
    }

    /// Hands the block to the caller, who frees it with `delete[]`.
    [[nodiscard]] T* Detach() {
        m_count = m_capacity = 0;
        return m_data.release();
    }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    T* GetData() { return m_data.get(); }
    const T* GetData() const { return m_data.get(); }
    T& operator[](int index) { return GetData()[index]; }
    const T& operator[](int index) const { return GetData()[index]; }
    T* begin() { return GetData(); }
    T* end() { return GetData() + m_count; }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + m_count; }

protected:
    /// Returns the block that was replaced, if any.
    std::unique_ptr<T[]> ChangeCount(int count, bool allowShrink) {
        count = std::max(count, 0);
        const int target = m_growth.GetCapacity(count, m_capacity);
        std::unique_ptr<T[]> replaced;
        if (target > m_capacity || (target < m_capacity && allowShrink)) {
            replaced = std::exchange(m_data, Allocate(target));
            m_capacity = target;
        }
        m_count = count;
        return replaced;
    }

private:
    static std::unique_ptr<T[]> Allocate(int count) {
        return count > 0 ? std::make_unique<T[]>(static_cast<std::size_t>(count)) : nullptr;
    }

    void Swap(TNCDynamicVector& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
    }

    std::unique_ptr<T[]> m_data;
    int m_count = 0;
    int m_capacity = 0;
    Growth m_growth;
};

/// A growable array whose elements in use survive a reallocation.
template <class T, class Growth = CStepGrowthStrategy, class Copier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, Growth> {
public:
    using TNCDynamicVector<T, Growth>::TNCDynamicVector;

    void Resize(int count, bool allowShrink = true) override {
        const int oldCount = this->GetCount();
        const auto replaced = this->ChangeCount(count, allowShrink);
        const int kept = std::min(oldCount, this->GetCapacity());
        if (replaced && this->GetData() && kept > 0)
            Copier::Transfer(this->GetData(), replaced.get(), kept);
    }

    T& Append(T value) {
        const int index = this->GetCount();
        Resize(index + 1, false);
        (*this)[index] = std::move(value);
        return (*this)[index];
    }
};

} // namespace Quarx::Core
