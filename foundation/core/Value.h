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
    T Get() const { return value_; }

    bool Set(T value) {
        if (value_ == value)
            return false;
        value_ = std::move(value);
        return true;
    }

private:
    T value_{};
};

/// Texts start as null, which differs from the empty text.
template <>
class TValueStorage<const char*> {
public:
    bool HasValue() const { return text_ != nullptr; }
    const char* Get() const { return text_.get(); }

    bool Set(const char* text) {
        if (SafeStrEqual(text_.get(), text))
            return false;
        text_.reset(DuplicateText(text));
        return true;
    }

private:
    std::unique_ptr<char[]> text_;
};

/// Objects are cloned and never compared, so every `Set` is a change. `Get` requires `HasValue`.
template <class T>
class TValueStorage<const T&> {
public:
    bool HasValue() const { return static_cast<bool>(object_); }
    const T& Get() const { return *object_; }

    bool Set(const T& object) {
        object_.Set(CloneOf(object).release(), true);
        return true;
    }

private:
    TOwnershipWithClone<const T> object_;
};

/// A value with its change event; see `TValueStorage` for what counts as a change. The value itself takes no lock.
template <class T, class Provider = CEventProvider>
class TValue : public virtual TIValue<T> {
public:
    TValue() = default;
    explicit TValue(T value) { storage_.Set(value); }

    IEventProvider& GetValueChangedEvent() const override { return valueChanged_; }
    bool HasValue() const { return storage_.HasValue(); }
    T GetValue() const override { return storage_.Get(); }

    void SetValue(T value) override {
        if (storage_.Set(value))
            valueChanged_.Notify();
    }

private:
    TValueStorage<T> storage_;
    mutable Provider valueChanged_;
};

} // namespace Quarx::Core
