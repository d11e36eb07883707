#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quarx::Core {

/// Grows by half, in multiples of four elements.
struct CExpGrowthStrategy {
    static int GetCapacity(int count, int capacity) {
        if (count > capacity)
            return RoundUp(std::max(count, capacity + capacity / 2));
        return count < 2LL * capacity / 3 ? RoundUp(count) : capacity;
    }

private:
    static int RoundUp(int count) { return (count + 3) / 4 * 4; }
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
    explicit TNCDynamicVector(int count) : data_(Allocate(count)), count_(std::max(count, 0)), capacity_(count_) {}
    TNCDynamicVector(int count, const T* source) : TNCDynamicVector(count) {
        if (source)
            std::copy_n(source, count_, data_.get());
    }
    TNCDynamicVector(const TNCDynamicVector& other) : TNCDynamicVector(other.count_, other.GetData()) {}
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
        ChangeCount(other.count_, allowShrink);
        std::copy_n(other.GetData(), count_, data_.get());
    }

    /// Allocates only to grow, or to give back spare capacity when `allowShrink` is set. A negative count is 0.
    virtual void Resize(int count, bool allowShrink = true) { ChangeCount(count, allowShrink); }

    /// Sets the count to 0 and keeps the storage.
    void Clear() { count_ = 0; }

    /// Takes over a `new[]` block of `count` elements.
    void Adopt(T* block, int count) {
        data_.reset(block);
        count_ = capacity_ = count;
    }

    /// Hands the block to the caller, who frees it with `delete[]`.
    [[nodiscard]] T* Detach() {
        count_ = capacity_ = 0;
        return data_.release();
    }

    int GetCount() const { return count_; }
    int GetCapacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }
    T* GetData() { return data_.get(); }
    const T* GetData() const { return data_.get(); }
    T& operator[](int index) { return GetData()[index]; }
    const T& operator[](int index) const { return GetData()[index]; }
    T* begin() { return GetData(); }
    T* end() { return GetData() + count_; }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + count_; }

protected:
    /// Returns the block that was replaced, if any.
    std::unique_ptr<T[]> ChangeCount(int count, bool allowShrink) {
        count = std::max(count, 0);
        const int target = growth_.GetCapacity(count, capacity_);
        std::unique_ptr<T[]> replaced;
        if (target > capacity_ || (target < capacity_ && allowShrink)) {
            replaced = std::exchange(data_, Allocate(target));
            capacity_ = target;
        }
        count_ = count;
        return replaced;
    }

private:
    static std::unique_ptr<T[]> Allocate(int count) {
        return count > 0 ? std::make_unique<T[]>(static_cast<std::size_t>(count)) : nullptr;
    }

    void Swap(TNCDynamicVector& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    std::unique_ptr<T[]> data_;
    int count_ = 0;
    int capacity_ = 0;
    Growth growth_;
};

/// A growable array whose elements in use survive a reallocation.
template <class T, class Growth = CStepGrowthStrategy, class Copier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, Growth> {
public:
    using TNCDynamicVector<T, Growth>::TNCDynamicVector;

    void Resize(int count, bool allowShrink = true) override {
        const int oldCount = this->GetCount();
        const auto replaced = this->ChangeCount(count, allowShrink);
        if (replaced && this->GetData())
            Copier::Transfer(this->GetData(), replaced.get(), std::min(oldCount, this->GetCapacity()));
    }

    T& Append(T value) {
        const int index = this->GetCount();
        Resize(index + 1, false);
        (*this)[index] = std::move(value);
        return (*this)[index];
    }
};

} // namespace Quarx::Core
