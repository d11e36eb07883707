#pragma once

#include "foundation/core/DynamicVector.h"
#include "foundation/core/Vector.h"

#include <memory>
#include <vector>

namespace Quarx::CoreUtilities {

/// Owns objects of class C by value and presents them as a vector of their interface I.
/// Resizing may move the elements; with a `Core::TNCDynamicVector` as storage it makes fresh ones instead.
template <class C, class I = C, class Storage = Core::TDynamicVector<C>>
class TDynamicCollection : public virtual Containers::IVector<I>, public virtual Containers::ICount {
public:
    TDynamicCollection() = default;
    explicit TDynamicCollection(int count) : elements_(count) {}

    int GetCount() const override { return elements_.GetCount(); }
    void SetCount(int count) override { Resize(count); }
    const I& GetConstAt(int index) const override { return elements_[index]; }
    I& GetAt(int index) override { return elements_[index]; }

    void Resize(int count, bool allowShrink = true) { elements_.Resize(count, allowShrink); }
    /// Sets the count to 0 and keeps the storage.
    void Clear() { elements_.Clear(); }
    C& Append(C element) { return elements_.Append(std::move(element)); }
    int GetCapacity() const { return elements_.GetCapacity(); }

    C& operator[](int index) { return elements_[index]; }
    const C& operator[](int index) const { return elements_[index]; }
    C* begin() { return elements_.begin(); }
    C* end() { return elements_.end(); }
    const C* begin() const { return elements_.begin(); }
    const C* end() const { return elements_.end(); }

private:
    Storage elements_;
};

/// Owns objects of class C by pointer and presents them as a vector of their interface I.
/// Elements never move, so C may be abstract, not copyable, or listened to.
template <class C, class I = C>
class TCollection : public virtual Containers::IVector<I> {
public:
    int GetCount() const override { return static_cast<int>(elements_.size()); }
    const I& GetConstAt(int index) const override { return (*this)[index]; }
    I& GetAt(int index) override { return (*this)[index]; }

    C& Append(std::unique_ptr<C> element) { return *elements_.emplace_back(std::move(element)); }
    void RemoveAt(int index) { elements_.erase(elements_.begin() + index); }
    void Clear() { elements_.clear(); }

    /// Destroys surplus elements and default-constructs new ones.
    void Resize(int count) {
        while (GetCount() > std::max(count, 0))
            elements_.pop_back();
        while (GetCount() < count)
            Append(std::make_unique<C>());
    }

    C& operator[](int index) { return *elements_[static_cast<std::size_t>(index)]; }
    const C& operator[](int index) const { return *elements_[static_cast<std::size_t>(index)]; }
    Containers::TIndexCursor<TCollection> begin() { return {this, 0}; }
    Containers::TIndexCursor<TCollection> end() { return {this, GetCount()}; }
    Containers::TIndexCursor<const TCollection> begin() const { return {this, 0}; }
    Containers::TIndexCursor<const TCollection> end() const { return {this, GetCount()}; }

private:
    std::vector<std::unique_ptr<C>> elements_;
};

} // namespace Quarx::CoreUtilities
