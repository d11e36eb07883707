#pragma once

#include "foundation/core/Interfaces.h"

#include <memory>
#include <utility>

namespace Quarx::Core {

template <class T>
using OwnedPtr = std::unique_ptr<T>;

/// A holder of a pointer of unknown type.
class IVoid : public IDestroy {
public:
    const void* GetConst() const { return GetUntyped(); }
    void* Get() const { return const_cast<void*>(GetUntyped()); }

private:
    virtual const void* GetUntyped() const = 0;
};

/// A pointer that is either owned or borrowed. Movable.
template <class T>
class TOwnership : public IVoid {
public:
    TOwnership() = default;
    TOwnership(T* object, bool owned) : m_object(object), m_owned(owned) {}
    template <class U>
    TOwnership(std::unique_ptr<U> object) : m_object(object.release()) {}
    TOwnership(TOwnership&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_owned(other.m_owned) {}
    ~TOwnership() override { Reset(); }

    TOwnership& operator=(TOwnership&& other) noexcept {
        const bool owned = other.m_owned;
        if (this != &other)
            Set(other.Detach(), owned);
        return *this;
    }

    /// Deletes the object held so far if it is owned and is not the new one.
    void Set(T* object, bool owned) {
        T* const previous = std::exchange(m_object, object);
        if (std::exchange(m_owned, owned) && previous != object)
            delete previous;
    }

    void Reset() { Set(nullptr, true); }
    /// Lets go of the object without deleting it.
    T* Detach() { return std::exchange(m_object, nullptr); }

    bool IsOwned() const { return m_owned; }
    T* Get() const { return m_object; }
    const T* GetConst() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    const void* GetUntyped() const override { return m_object; }

    T* m_object = nullptr;
    bool m_owned = true;
};

/// The result of `Clone`, whether that hands out a raw or a smart pointer.
template <class T>
OwnedPtr<T> CloneOf(const T& object) {
    return OwnedPtr<T>(object.Clone());
}

/// A holder whose copy owns a `Clone` of the object, also when the original is borrowed.
template <class T>
class TOwnershipWithClone : public TOwnership<T> {
public:
    using TOwnership<T>::TOwnership;

    TOwnershipWithClone() = default;
    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(other ? CloneOf<T>(*other) : nullptr) {}
    TOwnershipWithClone(TOwnershipWithClone&&) noexcept = default;

    TOwnershipWithClone& operator=(TOwnershipWithClone other) noexcept {
        TOwnership<T>::operator=(std::move(other));
        return *this;
    }

    /// Replaces a borrowed object by a clone of it.
    void MakeOwned() {
        if (!this->IsOwned())
            *this = TOwnershipWithClone(*this);
    }
};

} // namespace Quarx::Core

namespace Quarx::CoreUtilities {

/// Owns an object of any class on behalf of an owner that keeps only `IDestroy` objects.
template <class T>
class TDestroyAdapter : public Core::IDestroy {
public:
    explicit TDestroyAdapter(T* object) : m_object(object) {}
    explicit TDestroyAdapter(std::unique_ptr<T> object) : m_object(std::move(object)) {}

    T* Get() const { return m_object.get(); }

private:
    std::unique_ptr<T> m_object;
};

} // namespace Quarx::CoreUtilities
