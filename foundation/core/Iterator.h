#pragma once

namespace Quarx::Containers {

/// The walk is `First`, then while not `IsEnd`: read the element, `Next`. A new iterator is at its end.
class IIteratorBase {
public:
    virtual ~IIteratorBase() = default;
    /// True while there is no current element.
    virtual bool IsEnd() const = 0;
    /// Drops the current element.
    virtual void Stop() = 0;
    virtual void First() = 0;
    /// At the end it stays there.
    virtual void Next() = 0;
};

template <class T>
class IConstValueIterator : public IIteratorBase {
public:
    virtual T GetValue() const = 0;
};

template <class T>
class IConstIterator : public IIteratorBase {
public:
    virtual const T& GetConst() const = 0;
};

template <class T>
class IIterator : public IConstIterator<T> {
public:
    virtual T& Get() = 0;
};

template <class T>
class I2WaysIterator : public IIterator<T> {
public:
    virtual void Last() = 0;
    /// From the first element it goes to the end.
    virtual void Previous() = 0;
};

} // namespace Quarx::Containers
