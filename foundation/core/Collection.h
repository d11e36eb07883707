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
    explicit TDynamicCollection(int count) : m_elements(count) {}

    int GetCount() const override { return m_elements.GetCount(); }
    void SetCount(int count) override { Resize(count); }
    const I& GetConstAt(int index) const override { return m_elements[index]; }
    I& GetAt(int index) override { return m_elements[index]; }

    void Resize(int count, bool allowShrink = true) { m_elements.Resize(count, allowShrink); }
    /// Sets the count to 0 and keeps the storage.
    void Clear() { m_elements.Clear(); }
    C& Append(C element) { return m_elements.Append(std::move(element)); }
    int GetCapacity() const { return m_elements.GetCapacity(); }

    C& operator[](int index) { return m_elements[index]; }
    const C& operator[](int index) const { return m_elements[index]; }
    C* begin() { return m_elements.begin(); }
    C* end() { return m_elements.end(); }
    const C* begin() const { return m_elements.begin(); }
    const C* end() const { return m_elements.end(); }

private:
    Storage m_elements;
};

/// Owns objects of class C by pointer and presents them as a vector of their interface I.
/// Elements never move, so C may be abstract, not copyable, or listened to.
template <class C, class I = C>
class TCollection : public virtual Containers::IVector<I> {
public:
    int GetCount() const override { return static_cast<int>(m_elements.size()); }
    const I& GetConstAt(int index) const override { return (*this)[index]; }
    I& GetAt(int index) override { return (*this)[index]; }

    C& Append(std::unique_ptr<C> element) { return *m_elements.emplace_back(std::move(element)); }
    void RemoveAt(int index) { m_elements.erase(m_elements.begin() + index); }
    void Clear() { m_elements.clear(); }

    /// Destroys surplus elements and default-constructs new ones.
    void Resize(int count) {
        while (GetCount() > std::max(count, 0))
            m_elements.pop_back();
        while (GetCount() < count)
            Append(std::make_unique<C>());
    }

    C& operator[](int index) { return *m_elements[static_cast<std::size_t>(index)]; }
    const C& operator[](int index) const { return *m_elements[static_cast<std::size_t>(index)]; }
    Containers::TIndexCursor<TCollection> begin() { return {this, 0}; }
    Containers::TIndexCursor<TCollection> end() { return {this, GetCount()}; }
    Containers::TIndexCursor<const TCollection> begin() const { return {this, 0}; }
    Containers::TIndexCursor<const TCollection> end() const { return {this, GetCount()}; }

private:
    std::vector<std::unique_ptr<C>> m_elements;
};

} // namespace Quarx::CoreUtilities
