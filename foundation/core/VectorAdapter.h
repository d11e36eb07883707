#pragma once

#include "foundation/core/DynamicVector.h"
#include "foundation/core/Vector.h"

namespace Quarx::Containers {

/// The count of a window that reaches to the end of its source, however long that is.
inline constexpr int kUpToEnd = -1;

/// A window over a borrowed source with `GetCount` and `operator[]`: element i is the source's element first + i.
template <class Interface, class Source>
class TVectorWindow : public virtual Interface {
public:
    explicit TVectorWindow(Source& source, int first = 0, int count = kUpToEnd)
        : m_source(&source), m_first(first), m_count(count) {}

    int GetCount() const override {
        return m_count == kUpToEnd ? std::max(m_source->GetCount() - m_first, 0) : m_count;
    }

    void SetWindow(int first, int count) {
        m_first = first;
        m_count = count;
    }

protected:
    decltype(auto) GetSourceElement(int index) const { return (*m_source)[m_first + index]; }

private:
    Source* m_source;
    int m_first;
    int m_count;
};

template <class T, class Source = IConstVector<T>>
class TConstVectorAdapter : public TVectorWindow<IConstVector<T>, const Source> {
public:
    using TVectorWindow<IConstVector<T>, const Source>::TVectorWindow;

    const T& GetConstAt(int index) const override { return this->GetSourceElement(index); }
};

template <class T, class Source = IVector<T>>
class TVectorAdapter : public TVectorWindow<IVector<T>, Source> {
public:
    using TVectorWindow<IVector<T>, Source>::TVectorWindow;

    const T& GetConstAt(int index) const override { return this->GetSourceElement(index); }
    T& GetAt(int index) override { return this->GetSourceElement(index); }
};

template <class T, class Source = IConstValueVector<T>>
class TConstValueVectorAdapter : public TVectorWindow<IConstValueVector<T>, const Source> {
public:
    using TVectorWindow<IConstValueVector<T>, const Source>::TVectorWindow;

    T GetValue(int index) const override { return this->GetSourceElement(index); }
};

/// A vector whose every element is an element of some other, borrowed vector. Map an entry before reading it.
template <class T, class Source = IVector<T>>
class TVectorMapper : public virtual IVector<T> {
public:
    void Resize(int count, bool allowShrink = true) { m_entries.Resize(count, allowShrink); }
    void Map(int index, Source& source, int sourceIndex) { m_entries[index] = {&source, sourceIndex}; }

    int GetCount() const override { return m_entries.GetCount(); }
    const T& GetConstAt(int index) const override { return Resolve(index); }
    T& GetAt(int index) override { return Resolve(index); }

private:
    struct Entry {
        Source* source = nullptr;
        int index = 0;
    };

    T& Resolve(int index) const { return (*m_entries[index].source)[m_entries[index].index]; }

    Core::TDynamicVector<Entry> m_entries;
};

} // namespace Quarx::Containers
