#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/core/Interfaces.h"
#include "foundation/core/Ownership.h"
#include "foundation/core/TextFunctions.h"

namespace Quarx::Core {

/// An observable value. T is a plain type, `const char*`, or a const reference to an interface with `Clone`.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider {
public:
    /// A text or a reference stays valid until the next change.
    virtual T GetValue() const = 0;
};

template <class T>
class TIValue : public virtual TIConstValue<T> {
public:
    virtual void SetValue(T value) = 0;
};

/// A private copy of a value. `Set` answers whether that was a change.
template <class T>
class TValueStorage {
public:
    bool HasValue() const { return true; }
    T Get() const { return m_value; }

    bool Set(T value) {
        if (m_value == value)
            return false;
        m_value = std::move(value);
        return true;
    }

private:
    T m_value{};
};

/// Texts start as null, which differs from the empty text.
template <>
class TValueStorage<const char*> {
public:
    bool HasValue() const { return m_text != nullptr; }
    const char* Get() const { return m_text.get(); }

    bool Set(const char* text) {
        if (SafeStrEqual(m_text.get(), text))
            return false;
        m_text.reset(DuplicateText(text));
        return true;
    }

private:
    std::unique_ptr<char[]> m_text;
};

/// Objects are cloned and never compared, so every `Set` is a change. `Get` requires `HasValue`. A `Set` takes the
/// values into the copy held where its class can (`CopyFrom`), so that a stream of like objects asks for no memory.
template <class T>
class TValueStorage<const T&> {
public:
    bool HasValue() const { return static_cast<bool>(m_object); }
    const T& Get() const { return *m_object; }

    bool Set(const T& object) {
        if constexpr (requires(T & held) { held.CopyFrom(object); }) {
            if (m_object && m_object->CopyFrom(object))
                return true;
        }
        m_object.Set(CloneOf(object).release(), true);
        return true;
    }

private:
    /// Always a copy of its own.
    TOwnershipWithClone<T> m_object;
};

/// A value with its change event; see `TValueStorage` for what counts as a change. The value itself takes no lock.
template <class T, class Provider = CEventProvider>
class TValue : public virtual TIValue<T> {
public:
    TValue() = default;
    explicit TValue(T value) { m_storage.Set(value); }

    IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    bool HasValue() const { return m_storage.HasValue(); }
    T GetValue() const override { return m_storage.Get(); }

    void SetValue(T value) override {
        if (m_storage.Set(value))
            m_valueChanged.Notify();
    }

private:
    TValueStorage<T> m_storage;
    mutable Provider m_valueChanged;
};

} // namespace Quarx::Core
