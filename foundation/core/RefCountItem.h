#pragma once

#include "foundation/core/Ownership.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace Quarx::Core {

/// A shared value, seen as T: a reference, a pointer or `const char*`.
template <class T>
class IRefCountItem {
public:
    virtual ~IRefCountItem() = default;
    virtual void AddRef() = 0;
    /// The last release deletes the item with its value.
    virtual void Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual T Get() const = 0;
};

/// An item on the heap, born with one reference. `Holder` is an `OwnedPtr`, or a `CCharString` for text.
template <class T, class Holder, class Count>
class TCountedItem final : public IRefCountItem<T> {
public:
    template <class Value>
    explicit TCountedItem(Value&& value) : m_holder(std::forward<Value>(value)) {}
    TCountedItem(const TCountedItem&) = delete;
    TCountedItem& operator=(const TCountedItem&) = delete;

    void AddRef() override { ++m_count; }
    int GetRefCount() const override { return m_count; }

    // Kept out of line: once it is inlined twice, the compiler takes the second call for a use after free.
    [[gnu::noinline]] void Release() override {
        if (--m_count == 0)
            delete this;
    }

    T Get() const override {
        if constexpr (std::is_reference_v<T>)
            return *m_holder;
        else if constexpr (std::is_convertible_v<const Holder&, T>)
            return m_holder;
        else
            return m_holder.get();
    }

private:
    Holder m_holder;
    Count m_count = 1;
};

/// [owner] A count of references.
template <class T, class Holder>
using RefCountItem = TCountedItem<T, Holder, int>;

/// [any] The one that releases last deletes the item.
template <class T, class Holder>
using MTRefCountItem = TCountedItem<T, Holder, std::atomic<int>>;

/// Holds one reference to an item, or nothing.
template <class T>
class RefCountItemPtr {
public:
    using Item = IRefCountItem<T>;

    RefCountItemPtr() = default;
    /// Adds a reference.
    RefCountItemPtr(Item* item) : m_item(item) {
        if (m_item)
            m_item->AddRef();
    }
    RefCountItemPtr(Item& item) : RefCountItemPtr(&item) {}
    RefCountItemPtr(const RefCountItemPtr& other) : RefCountItemPtr(other.m_item) {}
    RefCountItemPtr(RefCountItemPtr&& other) noexcept : m_item(std::exchange(other.m_item, nullptr)) {}

    ~RefCountItemPtr() {
        if (m_item)
            m_item->Release();
    }

    RefCountItemPtr& operator=(RefCountItemPtr other) noexcept {
        std::swap(m_item, other.m_item);
        return *this;
    }

    /// Takes over a reference that the caller holds, such as the first one of a new item.
    static RefCountItemPtr Adopt(Item* item) {
        RefCountItemPtr pointer;
        pointer.m_item = item;
        return pointer;
    }

    void Reset() { *this = RefCountItemPtr(); }
    Item* Get() const { return m_item; }
    Item* operator->() const { return m_item; }
    Item& operator*() const { return *m_item; }
    explicit operator bool() const { return m_item != nullptr; }

private:
    Item* m_item = nullptr;
};

} // namespace Quarx::Core
