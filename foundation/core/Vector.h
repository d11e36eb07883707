#pragma once

// The interfaces through which indexed collections pass between layers. No access checks its index.

namespace Quarx::Containers {

class IConstCount {
public:
    virtual ~IConstCount() = default;
    virtual int GetCount() const = 0;
};

class ICount : public virtual IConstCount {
public:
    virtual void SetCount(int count) = 0;
};

/// What a range-based loop needs to walk anything with `operator[]`.
template <class Vector>
struct TIndexCursor {
    Vector* vector;
    int index;

    decltype(auto) operator*() const { return (*vector)[index]; }
    void operator++() { ++index; }
    bool operator==(const TIndexCursor&) const = default;
};

/// Elements reached by reference.
template <class T>
class IConstVector : public virtual IConstCount {
public:
    virtual const T& GetConstAt(int index) const = 0;

    const T& operator[](int index) const { return GetConstAt(index); }
    TIndexCursor<const IConstVector> begin() const { return {this, 0}; }
    TIndexCursor<const IConstVector> end() const { return {this, GetCount()}; }
};

template <class T>
class IVector : public virtual IConstVector<T> {
public:
    virtual T& GetAt(int index) = 0;

    using IConstVector<T>::operator[];
    using IConstVector<T>::begin;
    using IConstVector<T>::end;
    T& operator[](int index) { return GetAt(index); }
    TIndexCursor<IVector> begin() { return {this, 0}; }
    TIndexCursor<IVector> end() { return {this, this->GetCount()}; }
};

/// Elements reached by value. T may be a reference.
template <class T>
class IConstValueVector : public virtual IConstCount {
public:
    virtual T GetValue(int index) const = 0;

    T operator[](int index) const { return GetValue(index); }
    TIndexCursor<const IConstValueVector> begin() const { return {this, 0}; }
    TIndexCursor<const IConstValueVector> end() const { return {this, GetCount()}; }
};

template <class T>
class IValueVector : public virtual IConstValueVector<T> {
public:
    virtual void SetValue(int index, T value) = 0;
};

} // namespace Quarx::Containers
