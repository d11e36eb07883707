#pragma once

#include "foundation/core/Iterator.h"

#include <iterator>
#include <utility>

// The iterator interfaces over a standard container, which must outlive the iterator. `Access` is a function object
// that turns an entry of the container into the element that is handed out.

namespace Quarx::Containers {

struct TStdIdentityAccess {
    auto& operator()(auto& entry) const { return entry; }
};

/// For containers of raw or smart pointers.
struct TStdPointeeAccess {
    auto& operator()(auto& entry) const { return *entry; }
};

struct TStdPairFirstValueAccess {
    auto& operator()(auto& entry) const { return entry.first; }
};

struct TStdPairSecondValueAccess {
    auto& operator()(auto& entry) const { return entry.second; }
};

template <class Interface, class Container, class Access>
class TStdIteratorBase : public Interface {
public:
    explicit TStdIteratorBase(Container& container) : m_container(container), m_position(container.end()) {}

    bool IsEnd() const override { return m_position == m_container.end(); }
    void Stop() override { m_position = m_container.end(); }
    void First() override { m_position = m_container.begin(); }

    void Next() override {
        if (!IsEnd())
            ++m_position;
    }

protected:
    decltype(auto) GetElement() const { return Access()(*m_position); }

    /// From the end it goes to the last entry, from the first entry to the end.
    void StepBack() { m_position = m_position == m_container.begin() ? m_container.end() : std::prev(m_position); }

private:
    Container& m_container;
    decltype(std::declval<Container&>().end()) m_position;
};

template <class T, class Container, class Access = TStdIdentityAccess>
class TStdConstValueIterator : public TStdIteratorBase<IConstValueIterator<T>, const Container, Access> {
public:
    using TStdIteratorBase<IConstValueIterator<T>, const Container, Access>::TStdIteratorBase;

    T GetValue() const override { return this->GetElement(); }
};

template <class T, class Container, class Access = TStdIdentityAccess>
class TStdConstIterator : public TStdIteratorBase<IConstIterator<T>, const Container, Access> {
public:
    using TStdIteratorBase<IConstIterator<T>, const Container, Access>::TStdIteratorBase;

    const T& GetConst() const override { return this->GetElement(); }
};

template <class T, class Container, class Access = TStdIdentityAccess, class Interface = IIterator<T>>
class TStdIterator : public TStdIteratorBase<Interface, Container, Access> {
public:
    using TStdIteratorBase<Interface, Container, Access>::TStdIteratorBase;

    const T& GetConst() const override { return this->GetElement(); }
    T& Get() override { return this->GetElement(); }
};

template <class T, class Container, class Access = TStdIdentityAccess>
class TStd2WaysIterator : public TStdIterator<T, Container, Access, I2WaysIterator<T>> {
public:
    using TStdIterator<T, Container, Access, I2WaysIterator<T>>::TStdIterator;

    void Last() override {
        this->Stop();
        this->StepBack();
    }

    void Previous() override {
        if (!this->IsEnd())
            this->StepBack();
    }
};

} // namespace Quarx::Containers
